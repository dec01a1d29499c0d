#include "result_tree/node_sort.h"
#include "tree_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// The grid's window stays hidden.
class ResultTreeTest : public TreeFixture {
protected:
    void Ask(const std::function<void()>& request) {
        owner.busy.clear();
        request();
        ASSERT_TRUE(WaitUntil([&] { return owner.busy == std::vector<WPARAM>{TRUE, FALSE}; }));
        EXPECT_EQ(host.unreleased, 0);
    }
    // A group by its captions from the top, found without making any error.
    CTreeNode& Group(std::initializer_list<const char*> captions) {
        CTreeNode* node = &grid.GetRootNode();
        for (const char* caption : captions) {
            const auto& children = node->GetMadeChildren();
            const auto found = std::ranges::find_if(
                children, [&](const TreeNodePtr& child) { return child->GetHandle()->GetText() == caption; });
            if (found == children.end())
                throw std::runtime_error(std::string("no group ") + caption);
            node = found->get();
        }
        return *node;
    }
    bool Made(std::initializer_list<const char*> captions) { return !Group(captions).HasDeferredChildren(); }
    std::string Highlighted() {
        std::string names;
        for (int index = 0; index < grid.GetRowCount(); ++index)
            names += grid.GetNodeAt(index)->GetHandle()->IsHighlighted() ? Name(*grid.GetNodeAt(index)) : "";
        return names;
    }
};

TEST_F(ResultTreeTest, GroupsAreCountedAndSortedByTheirLevel) {
    Add("x1", "X", "");
    Add("y1", "Y", "");
    items["none"].guid = "none";
    SetCategoryOrder({"B", "A"});
    Build();
    EXPECT_EQ(Shown(), "B [2F] A 2F 10F Y y1 X x1");
    EXPECT_EQ(Node("A").GetItem<CResultTreeHandleItem>(0)->GetCaption(), "A (3)");
    EXPECT_EQ(Node("a1").GetItem<CResultTreeHandleItem>(0)->GetCaption(), "提醒 a1");
    EXPECT_TRUE(FixCell("A").GetActions().canBatchFix);
    EXPECT_FALSE(FixCell("2F").GetActions().canBatchFix);
    EXPECT_FALSE(CompareByCategoryOrder({"A"}, "A", "A") || CompareByCategoryOrder({"A"}, "X", "X"));

    items["a1"].levels.Set(kLevelErrorLevel, {kErrorLevelSuspected});
    items["a2"].levels.Set(kLevelErrorLevel, {kErrorLevelConfirmed});
    grid.BuildTree(items, {kLevelErrorLevel, kLevelBigCategory}, false, false);
    EXPECT_EQ(Shown(), "确定错误 [A] 疑似错误 A 提醒 B A Y X");
    EXPECT_FALSE(FixCell("A").GetActions().canBatchFix);
}

TEST_F(ResultTreeTest, GroupsTakeTheMarksThatAllTheirErrorsHave) {
    items["a1"].fixed = items["a3"].fixed = true;
    items["a1"].trusted = items["b1"].trusted = true;
    Build();
    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A [2F] a1-+ a2 10F+ a3+ B-");
    Build(true);
    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A [2F] a2 10F+ a3+");

    grid.SetTrustMode(true);
    Build();
    EXPECT_EQ(Shown(), "A [2F] 10F+ B 2F");
    EXPECT_TRUE(Toggle("B").IsTrusted());
    Toggle("b1").UntrustError();
    EXPECT_FALSE(Toggle("B").IsTrusted());

    grid.SetTrustMode(false);
    grid.SetFileVersion(ResultFileVersion::V1);
    Build();
    EXPECT_EQ(Node("b1").GetRow()->GetItemCount(), kTrustColumn);
}

// An error's cells are made in one piece with its row: they must go with the row, and not before it.
TEST_F(ResultTreeTest, AnErrorsRowKeepsItsCellsAndGoesWithTheLastHoldOnIt) {
    Build();
    TreeGridRowPtr row = Node("a1").GetRow();
    const boost::weak_ptr<CTreeGridRow> watched = row;
    grid.DeleteAllNodes();
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(row->GetKey(), "a1");
    EXPECT_EQ(row->GetItem<CResultTreeHandleItem>(kCaptionColumn)->GetCaption(), "提醒 a1");
    EXPECT_EQ(row->GetItem<CGridFixItem>(kFixColumn)->GetArgument(), "arg");
    EXPECT_EQ(row->GetItem(kNameColumn)->GetRow(), row.get());
    row.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(ResultTreeTest, TrustClimbsToTheGroupsAndHiddenRowsComeBack) {
    Build();
    grid.ExpandOneLevel();
    Toggle("a3").TrustError();
    EXPECT_EQ(Shown(), "A [2F] a1 a2 10F- B 2F b1");
    grid.SetHideIgnored(TRUE);
    Toggle("a1").TrustError();
    EXPECT_EQ(Shown(), "A [2F] a2 B 2F b1");
    Toggle("2F").TrustError();
    EXPECT_EQ(Shown(), "B 2F b1");
    grid.SetHideIgnored(FALSE);
    EXPECT_EQ(Shown(), "A- B 2F b1");
    Toggle("A").UntrustError();
    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A 2F 10F B 2F b1");
    EXPECT_EQ(owner.recorded, (Texts{"trust a3", "trust a1", "trust a1 a2", "untrust a1 a2 a3"}));
}

TEST_F(ResultTreeTest, AnUntrustedErrorMakesItsGroupsLiveAgain) {
    Build();
    Toggle("A").TrustError();
    EXPECT_EQ(grid.Search("a1"), 0);
    ASSERT_TRUE(grid.SelectError("unknown", "a1"));
    Toggle("a1").UntrustError();
    grid.SetHideIgnored(TRUE);
    EXPECT_EQ(Shown(), "A 2F [a1] B 2F");
    EXPECT_EQ(grid.Search("a1"), 1);
}

TEST_F(ResultTreeTest, SearchWalksTheMatchesInTreeOrder) {
    Add("丂", "B", "2F");  // its second byte is '@'
    Build();
    EXPECT_EQ(grid.Search("@"), 0);
    EXPECT_EQ(grid.Search("A"), 4);
    EXPECT_FALSE(grid.PrevMatch());
    EXPECT_EQ(Highlighted(), "A");
    for (const char* expected : {"a1", "a2", "a3"}) {
        EXPECT_TRUE(grid.NextMatch());
        EXPECT_EQ(Highlighted(), expected);
    }
    EXPECT_FALSE(grid.NextMatch());
    grid.CollapseOneLevel();
    grid.CollapseOneLevel();
    EXPECT_TRUE(grid.PrevMatch());
    EXPECT_EQ(Highlighted(), "a2");

    Build();
    EXPECT_FALSE(grid.NextMatch() || grid.PrevMatch());
    EXPECT_EQ(owner.searchResets, 2);
    EXPECT_FALSE(grid.SelectError("", "b1"));
    EXPECT_TRUE(grid.SelectError("b1", "unknown"));
    EXPECT_EQ(Shown(), "A 2F 10F B 2F [b1] 丂");
    EXPECT_EQ(Highlighted(), "");
}

TEST_F(ResultTreeTest, FixedStatesClimbOnlyOverErrorsThatCannotBeFixed) {
    items["a2"].canFix = false;
    Build();
    grid.ExpandOneLevel();
    Ask([&] { FixCell("a1").FixOrBatchFix(); });
    EXPECT_EQ(host.request, "修复 a1:T:arg");
    EXPECT_EQ(Shown(), "A [2F+] a1+ a2 10F a3 B 2F b1");  // 10F offers no batch fix, yet holds A back
    Ask([&] { FixCell("a1").Locate(); });
    EXPECT_EQ(host.request, "定位 a1:T:arg!");
    Ask([&] { FixCell("a3").FixOrBatchFix(); });
    EXPECT_EQ(Shown(), "A+ [2F+] a1+ a2 10F+ a3+ B 2F b1");
    EXPECT_EQ(owner.recorded, (Texts{"fix a1", "fix a3"}));
}

TEST_F(ResultTreeTest, ABatchFixMarksWhatTheHostFixed) {
    Add("a4", "A", "10F").trusted = true;
    Build();
    grid.ExpandOneLevel();
    host.succeeds = false;
    Ask([&] { FixCell("A").FixOrBatchFix(); });
    EXPECT_EQ(host.request, "批量修复 a1:T:arg a2:T:arg a3:T:arg");
    EXPECT_TRUE(owner.recorded.empty());

    host.succeeds = true;
    host.stubborn = {"a3"};
    Ask([&] { FixCell("A").FixOrBatchFix(); });
    Ask([&] { FixCell("a3").FixOrBatchFix(); });
    Ask([&] { FixCell("B").FixOrBatchFix(); });
    EXPECT_EQ(Shown(), "A [2F+] a1+ a2+ 10F a3 a4- B+ 2F+ b1+");
    EXPECT_EQ(owner.recorded, (Texts{"fix a1 a2", "fix b1"}));
}

TEST_F(ResultTreeTest, AnAnswerMayOutliveTheTreeAndTheGrid) {
    Build();
    host.mayAnswer.ResetEvent();
    Ask([&] {
        FixCell("a1").FixOrBatchFix();
        Build();
        host.mayAnswer.SetEvent();
    });
    EXPECT_EQ(owner.recorded, Texts{"fix a1"});

    host.mayAnswer.ResetEvent();
    FixCell("a2").FixOrBatchFix();
    grid.DestroyWindow();
    host.mayAnswer.SetEvent();
    ASSERT_TRUE(WaitUntil([&] { return host.released == 2; }));
    EXPECT_EQ(owner.recorded.size(), 1u);
}

}  // namespace

TEST_F(ResultTreeTest, ErrorsAreMadeOnlyOnceTheirGroupIsOpenedOrSearched) {
    items["a1"].fixed = items["a2"].fixed = true;
    items["b1"].trusted = true;
    Build();
    EXPECT_FALSE(Made({"A", "2F"}) || Made({"A", "10F"}) || Made({"B", "2F"}));
    // Counted and marked before any of their errors is made.
    EXPECT_EQ(Group({"A", "2F"}).GetItem<CResultTreeHandleItem>(0)->GetCaption(), "2F (2)");
    EXPECT_EQ(Group({"A"}).GetItem<CResultTreeHandleItem>(0)->GetCaption(), "A (3)");
    EXPECT_TRUE(Group({"A", "2F"}).GetItem<CGridFixItem>(kFixColumn)->IsFixed());
    EXPECT_FALSE(Group({"A"}).GetItem<CGridFixItem>(kFixColumn)->IsFixed());
    EXPECT_TRUE(Group({"B", "2F"}).GetRow()->IsIgnored());
    EXPECT_EQ(Shown(), "A [2F+] 10F B-");

    Group({"A", "10F"}).SetCollapsed(FALSE);
    EXPECT_TRUE(Made({"A", "10F"}));
    EXPECT_FALSE(Made({"A", "2F"}));
    EXPECT_EQ(Shown(), "A [2F+] 10F a3 B-");

    // The search leaves out what is trusted, and makes what it looks into.
    Build();
    EXPECT_EQ(grid.Search("a2"), 1);
    EXPECT_EQ(Shown(), "A [2F+] a1+ a2+ 10F B-");
    EXPECT_FALSE(Made({"B", "2F"}));
    EXPECT_EQ(grid.Search("b1"), 0);
    EXPECT_TRUE(grid.SelectError("unknown", "b1"));
    EXPECT_EQ(Shown(), "A 2F+ a1+ a2+ 10F B- 2F- [b1-]");
    EXPECT_EQ(grid.GetRootNode().CollectLeaves().size(), items.size());
}

TEST_F(ResultTreeTest, ErrorsMadeLateAreSortedHiddenAndFixedAsThoseMadeAtOnce) {
    items["a1"].fixed = items["a2"].fixed = true;
    Add("a4", "A", "2F").position = "0";  // the last key, the first caption
    Add("a0", "A", "");                   // beside the floors, and so made with them
    Add("a5", "A", "10F").trusted = true;
    Build(true);
    EXPECT_TRUE(Made({"A"}));
    EXPECT_FALSE(Made({"A", "2F"}));
    grid.SetHideIgnored(FALSE);
    grid.SetHideIgnored(TRUE);
    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A [10F] a3 2F a4 a1+ a2+ a0 B 2F b1");
    grid.SetHideIgnored(FALSE);
    EXPECT_EQ(Shown(), "A [10F] a3 a5- 2F a4 a1+ a2+ a0 B 2F b1");
    Ask([&] { FixCell("a4").FixOrBatchFix(); });
    EXPECT_EQ(Shown(), "A [10F] a3 a5- 2F+ a4+ a1+ a2+ a0 B 2F b1");
    EXPECT_EQ(owner.recorded, (Texts{"fix a4"}));

    // A tree half made gives way to one of other levels.
    Build();
    Group({"B", "2F"}).SetCollapsed(FALSE);
    grid.BuildTree(items, {kLevelFloor, kLevelBigCategory}, false, false);
    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A [a0] 2F A a4 a1+ a2+ B b1 10F A a3 a5-");
}

TEST_F(ResultTreeTest, GroupsBelowTheFirstLevelsShownAreMadeLaterWithTheirCountsAndMarks) {
    const auto addBelow = [&](const char* key, const char* floor) -> CheckResultItem& {
        CheckResultItem& item = Add(key, "C", floor);
        item.levels.Set(kLevelSubCategory, {"s1", true});
        return item;
    };
    addBelow("c1", "2F").fixed = true;
    addBelow("c2", "10F").trusted = true;
    addBelow("c3", "2F").position = "0";
    Build(true);
    EXPECT_FALSE(Made({"C", "s1"}));
    EXPECT_EQ(Group({"C", "s1"}).GetItem<CResultTreeHandleItem>(0)->GetCaption(), "s1 (3)");
    EXPECT_EQ(Shown(), "A [2F] 10F B 2F C s1");

    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A [2F] a1 a2 10F a3 B 2F b1 C s1 2F");
    EXPECT_EQ(Group({"C", "s1", "2F"}).GetItem<CResultTreeHandleItem>(0)->GetCaption(), "2F (2)");
    EXPECT_FALSE(Group({"C", "s1", "2F"}).GetItem<CGridFixItem>(kFixColumn)->IsFixed());
    EXPECT_FALSE(Made({"C", "s1", "2F"}));
    grid.ExpandOneLevel();
    EXPECT_EQ(Shown(), "A [2F] a1 a2 10F a3 B 2F b1 C s1 2F c3 c1+");
    grid.SetHideIgnored(FALSE);
    EXPECT_EQ(Shown(), "A [2F] a1 a2 10F a3 B 2F b1 C s1 2F c3 c1+ 10F-");
    EXPECT_EQ(grid.Search("c2"), 0);
    EXPECT_EQ(grid.Search("c"), 2);  // C and c1: c3 shows its position
    EXPECT_EQ(grid.GetRootNode().CollectLeaves().size(), items.size());
}
