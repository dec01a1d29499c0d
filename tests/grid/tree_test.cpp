#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "grid/tree_grid_ctrl.h"

namespace {

// Needs no window. A node is named by its path, "a12" being the second child of "a1".
class TreeTest : public testing::Test {
protected:
    void SetUp() override {
        std::istringstream names("a a1 a11 a12 a2 b b1 c");
        for (std::string name; names >> name;) {
            const auto row = boost::make_shared<CTreeGridRow>();
            row->AddItem(boost::make_shared<CGridHandleItem>(name));
            const auto node = boost::make_shared<CTreeNode>();
            node->SetRow(row);
            (name.size() == 1 ? Root() : *nodes[name.substr(0, name.size() - 1)]).AddChild(node);
            nodes[name] = node.get();
        }
        for (const TreeNodePtr& node : Root().GetChildren())
            node->AppendRows();
    }

    CTreeNode& Root() { return grid.GetRootNode(); }
    void Toggle(const char* name) { nodes[name]->GetHandle()->ToggleExpand(); }
    static std::string Name(const CTreeNode* node) {
        return node->IsRoot() ? "/" : node->GetHandle()->GetText().ToStd();
    }

    std::string Shown() {
        std::string names;
        for (int index = 0; index < grid.GetRowCount(); ++index) {
            EXPECT_EQ(grid.GetRow(index)->GetIndex(), index);
            names += (index ? " " : "") + Name(grid.GetNodeAt(index));
        }
        return names;
    }

    CTreeGridCtrl grid;
    std::map<std::string, CTreeNode*> nodes;
};

TEST_F(TreeTest, ExpandingShowsTheSubtreeAsItWas) {
    Toggle("a1");
    EXPECT_EQ(Shown(), "a b c");
    Toggle("b");
    Toggle("a");
    EXPECT_EQ(Shown(), "a a1 a11 a12 a2 b b1 c");
    Toggle("a");
    EXPECT_EQ(Shown(), "a b b1 c");
    EXPECT_EQ(grid.GetRowIndex(nodes["a11"]->GetRow().get()), -1);
    Toggle("a");
    nodes["a1"]->DeleteRows();
    EXPECT_EQ(Shown(), "a a2 b b1 c");
    grid.DeleteAllNodes();
    EXPECT_EQ(Shown(), "");
}

TEST_F(TreeTest, LevelsOpenAndCloseOneAtATime) {
    for (const char* expected : {"a a1 a2 b b1 c", "a a1 a11 a12 a2 b b1 c", "a a1 a11 a12 a2 b b1 c"}) {
        Root().ExpandOneLevel();
        EXPECT_EQ(Shown(), expected);
    }
    Toggle("a11");  // a leaf, which must not hold its parent open
    for (const char* expected : {"a a1 a2 b c", "a b c", "a b c"}) {
        Root().CollapseOneLevel();
        EXPECT_EQ(Shown(), expected);
    }
    nodes["b"]->GetHandle()->SetDisabled(TRUE);
    Root().ExpandOneLevel();
    EXPECT_EQ(Shown(), "a a1 a2 b c");
}

TEST_F(TreeTest, DeletedRowsStayAwayUntilTheyComeBackWithTheirChildren) {
    Toggle("a");
    Toggle("a1");
    for (const char* name : {"a1", "a11", "a12", "c"})
        nodes[name]->GetRow()->SetIgnored(TRUE);
    nodes["a11"]->GetRow()->SetSelected(TRUE);
    nodes["a11"]->GetHandle()->SetSelected(TRUE);
    grid.DeleteRowsIf([](const CGridRow& row) { return static_cast<const CTreeGridRow&>(row).IsIgnored(); });
    EXPECT_EQ(Shown(), "a a2 b");
    EXPECT_FALSE(grid.GetSelectedCell());
    EXPECT_FALSE(nodes["a11"]->GetRow()->GetGrid());
    Root().ExpandOneLevel();
    EXPECT_EQ(Shown(), "a a2 b b1");
    Root().InsertHiddenRows();
    EXPECT_EQ(Shown(), "a a1 a11 a12 a2 b b1 c");
}

TEST_F(TreeTest, TheSelectionFollowsItsRowAndEndsWithIt) {
    const auto select = [&](const char* name) {
        nodes[name]->GetRow()->SetSelected(TRUE);
        nodes[name]->GetHandle()->SetSelected(TRUE);
    };
    select("c");
    Root().ExpandOneLevel();
    EXPECT_EQ(grid.GetSelectedCell(), (GridCellId{nodes["c"]->GetHandle(), 5, 0}));

    select("a11");  // not shown yet
    Toggle("a1");
    EXPECT_EQ(grid.GetSelectedCell(), (GridCellId{nodes["a11"]->GetHandle(), 2, 0}));
    EXPECT_FALSE(nodes["c"]->GetRow()->IsSelected() || nodes["c"]->GetHandle()->IsSelected());

    Toggle("a");
    Toggle("a");
    EXPECT_FALSE(grid.GetSelectedCell());
}

TEST_F(TreeTest, PrevUndoesNext) {
    std::string forward, backward;
    CTreeNodeIterator walk = Root().Begin();
    for (; !walk.IsEnd(); walk.Next()) {
        const CTreeNode* const current = walk.Current();
        forward += Name(current) + " ";
        walk.Next();
        walk.Prev();
        ASSERT_EQ(walk.Current(), current);
    }
    while (walk.Current() != &Root()) {
        walk.Prev();
        backward = Name(walk.Current()) + " " + backward;
    }
    EXPECT_EQ(forward, "/ a a1 a11 a12 a2 b b1 c ");
    EXPECT_EQ(backward, forward);

    EXPECT_EQ(nodes["a"]->CollectLeaves(), (std::vector{nodes["a11"], nodes["a12"], nodes["a2"]}));
    CTreeNodeIterator empty;
    empty.Reset();
    EXPECT_TRUE(empty.IsEnd());
}

TEST_F(TreeTest, SortingSurvivesAComparatorThatIsNoOrder) {
    Root().SortChildren([](const CTreeNode& a, const CTreeNode& b) { return Name(&a) > Name(&b); });
    Root().InsertHiddenRows();
    EXPECT_EQ(Shown(), "c b a");

    for (int i = 0; i < 100; ++i)
        nodes["c"]->AddChild(boost::make_shared<CTreeNode>());
    nodes["c"]->SortChildren([](const CTreeNode&, const CTreeNode&) { return true; });
    EXPECT_EQ(nodes["c"]->CollectLeaves().size(), 100u);
}

TEST_F(TreeTest, ReorderingPutsTheChildrenInTheGivenOrderOrLeavesThemBe) {
    std::vector<TreeNodePtr> spare;
    Root().ReorderChildren({2, 0, 1}, spare);
    Root().InsertHiddenRows();
    EXPECT_EQ(Shown(), "c a b");

    Root().ReorderChildren({0, 1}, spare);
    EXPECT_THROW(Root().ReorderChildren({0, 1, 3}, spare), std::out_of_range);
    Root().InsertHiddenRows();
    EXPECT_EQ(Shown(), "c a b");
}

}  // namespace
