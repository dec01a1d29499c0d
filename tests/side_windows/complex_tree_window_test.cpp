#include <gtest/gtest.h>

#include "resources/templates.h"
#include "side_windows/templates/rule_tree/complex_tree.h"
#include "skin/gdi_tool_box.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

using enum TemplParamKind;

constexpr int kItemHeight = 28;
constexpr int kIndent = 10;

TemplRuleItem ScopedRule() {
    TemplRuleItem rule;
    rule.ruleId = 11;
    rule.isChecked = TRUE;
    rule.isNewAdded = TRUE;
    rule.ruleName = "梁的纵向受力钢筋配筋率";
    rule.according = "《混凝土结构设计规范》9.5.1";
    rule.urlType = "HYPERLINK";
    rule.url = "http://example.com/gb50010";
    rule.conditionDescription = "纵向受力钢筋的配筋率不应小于最小配筋率，且不宜大于2.5%。";
    rule.params = {{{1, Custom, TRUE, "200"}, "最小配筋率(‰)", TRUE},
                   {{2, Expression, FALSE, "2.5"}, "最大配筋率(%)", FALSE}};
    rule.components = {{"梁", {{"框架梁", TRUE}, {"次梁", FALSE}}}, {"板", {{"楼板", TRUE}}}};
    return rule;
}

std::vector<TemplBigCategoryItem> Categories() {
    TemplRuleItem plain;
    plain.ruleId = 12;
    plain.isChecked = FALSE;
    plain.ruleName = "柱截面尺寸";
    return {{"强制性条文", {ScopedRule(), plain}}, {"构造要求", {}}};
}

// A frame round the tree, as the template manager's right pane is; it counts the tree's complaints.
class Frame : public CWnd {
public:
    int refusals = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
    AFX_HANDLE(WM_RULE_TREE_READ_ONLY, ++self.refusals)
END_MESSAGE_MAP()

struct ComplexTreeWindowTest : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "规则树", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {80, 80, 780, 620},
                                   nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, {0, 0, 700, 540}, &frame, 15235));
        tree.SetBackgroundColor(0xF5F5F5);
        tree.SetItemHeight(kItemHeight);
        tree.SetLeftOffest(kIndent);
        tree.EnableToolTip(TRUE, 300, 300);
        tree.SetOwnerWnd(frame);
        tree.LoadCategories(Categories());
    }

    // The middle of a row's box, by its level and index among the visible rows.
    CPoint BoxOf(int row, int level) const { return {(level + 1) * kIndent + 7, row * kItemHeight + kItemHeight / 2}; }
    // As the user sees it: rows are hit where they were painted.
    void Click(CPoint point) {
        tree.UpdateWindow();
        driver::ClickAt(tree, point);
        PumpMessages();
    }
    // Opens the first category and the table of its first rule, the scoped one.
    HTREEITEM OpenScopedRule() {
        dynamic_cast<QvCTRootItem&>(*tree.GetQvItem(tree.GetRootItem())).LoadChildren();
        tree.Expand(tree.GetRootItem(), TVE_EXPAND);
        const HTREEITEM rule = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
        dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(rule)).LoadTable();
        tree.Expand(rule, TVE_EXPAND);
        tree.UpdateWindow();
        return rule;
    }
    // The table's rows, the header first.
    std::vector<QvCTBaseItem*> TableOf(HTREEITEM rule) {
        std::vector<QvCTBaseItem*> rows;
        for (const HTREEITEM row : tree.GetChildItems(rule))
            rows.push_back(dynamic_cast<QvCTBaseItem*>(tree.GetQvItem(row)));
        return rows;
    }
    std::vector<TemplRuleChange> Changes() {
        std::vector<TemplRuleChange> changes;
        tree.GetChanges(changes);
        return changes;
    }

    Frame frame;
    CQvComplexTree tree;
};

}  // namespace

TEST_F(ComplexTreeWindowTest, OpensARuleAndTracksTicksValuesAndScope) {
    EXPECT_FALSE(tree.IsModified());
    Click(BoxOf(0, 0));  // ticks the whole category, loading its rules
    EXPECT_TRUE(tree.IsModified());
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].ruleId, 12);
    // A second click on the same spot would be a double click.
    Click(BoxOf(0, 0) + CSize(5, 0));  // and unticks it all
    Click({60, kItemHeight / 2});      // the name opens the category
    ASSERT_TRUE(tree.IsExpanded(tree.GetRootItem()));
    Click(BoxOf(1, 1));  // the scoped rule back on, the plain one stays off as loaded
    EXPECT_FALSE(tree.IsModified());
    auto* category = dynamic_cast<QvCTRootItem*>(tree.GetQvItem(tree.GetRootItem()));
    EXPECT_EQ(category->GetCheckState(), CheckImage::Some);

    // Opens the table by the rule's button, right of its texts.
    const HTREEITEM rule = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
    tree.Expand(rule, TVE_EXPAND);
    tree.UpdateWindow();
    auto* owner = dynamic_cast<QvCTTableOwnerItem*>(tree.GetQvItem(rule));
    ASSERT_NE(owner, nullptr);
    owner->LoadTable();
    tree.Expand(rule, TVE_EXPAND);
    tree.Invalidate();
    tree.UpdateWindow();
    ASSERT_TRUE(
        WaitUntil([&] { return owner->GetScopeTree() && owner->GetScopeTree()->GetPlacedWindow().IsWindowVisible(); }));
    driver::SaveScreenshot(frame, "rule-tree-opened");

    // Row 0 of the table holds the first parameter, in the second column.
    const HTREEITEM header = TreeView_GetChild(tree.GetSafeHwnd(), rule);
    auto* row = dynamic_cast<QvCTListRowItem*>(tree.GetQvItem(TreeView_GetNextSibling(tree.GetSafeHwnd(), header)));
    ASSERT_NE(row, nullptr);
    // A second click into the value that is being edited keeps what was typed before it and after it.
    const CPoint value = row->GetCells().at(1).valueRect.CenterPoint();
    Click(value);
    driver::TypeText("5");
    Click({row->GetCells().at(1).valueRect.left + 2, value.y});  // outside the edit, which is smaller
    driver::TypeText("7");
    PumpMessages();
    EXPECT_TRUE(tree.IsModified());
    std::vector<TemplRuleChange> changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].params.size(), 1u);
    EXPECT_EQ(changes[0].params[0], (TemplParamValue{1, Custom, TRUE, "20057"}));

    // Unticks 框架梁 in the scope tree.
    QVCTInnerTree& scope = *owner->GetScopeTree();
    const HTREEITEM beams = scope.GetChildItems(scope.GetRootItem()).at(0);
    const HTREEITEM frameBeam = scope.GetChildItems(beams).at(0);
    scope.SetCheck(frameBeam, false);
    changes = Changes();
    ASSERT_EQ(changes.at(0).components.size(), 1u);
    EXPECT_EQ(changes[0].components[0].subclass, "框架梁");
    EXPECT_FALSE(changes[0].components[0].checked);

    tree.CommitChanges(changes);
    EXPECT_FALSE(tree.IsModified());
    scope.SetCheck(frameBeam, true);
    row->StartValueEdit(1);
    driver::TypeText("9");
    PumpMessages();
    EXPECT_TRUE(tree.IsModified());
    tree.RevertChanges();
    EXPECT_FALSE(tree.IsModified());
    EXPECT_FALSE(scope.GetCheck(frameBeam));
    EXPECT_EQ(scope.GetCheckState(beams), TreeCheck::None) << "the class follows its subclasses";
}

TEST_F(ComplexTreeWindowTest, ADoubleClickOnARuleOpensItsTable) {
    Click({60, kItemHeight / 2});
    tree.UpdateWindow();
    driver::DoubleClickAt(tree, {120, kItemHeight + kItemHeight / 2});
    const HTREEITEM rule = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
    ASSERT_TRUE(WaitUntil([&] { return tree.IsExpanded(rule); }));
    EXPECT_TRUE(dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(rule)).GetScopeTree());
}

TEST_F(ComplexTreeWindowTest, AReadOnlyTemplateRefusesEditsAndTellsItsOwner) {
    tree.SetEditable(FALSE);
    Click(BoxOf(0, 0));
    ASSERT_TRUE(WaitUntil([&] { return frame.refusals == 1; }));
    EXPECT_FALSE(tree.IsModified());
    EXPECT_TRUE(tree.GetChildItems(tree.GetRootItem()).empty()) << "a refused tick loads nothing";

    // Opening still works; the scope tree's boxes refuse the mouse and the space bar.
    Click({60, kItemHeight / 2});
    const HTREEITEM rule = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
    ASSERT_TRUE(rule);
    tree.UpdateWindow();
    Click(dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(rule)).GetExpandBoxRect().CenterPoint());
    ASSERT_TRUE(tree.IsExpanded(rule));
    QVCTInnerTree& scope = *dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(rule)).GetScopeTree();
    const HTREEITEM beams = scope.GetChildItems(scope.GetRootItem()).at(0);
    scope.Expand(beams, TVE_EXPAND);
    const HTREEITEM frameBeam = scope.GetChildItems(beams).at(0);
    scope.UpdateWindow();
    CRect text;
    TreeView_GetItemRect(scope.GetSafeHwnd(), frameBeam, &text, TRUE);
    driver::ClickAt(scope, {text.left - 9, text.CenterPoint().y});
    ASSERT_TRUE(WaitUntil([&] { return frame.refusals == 2; }));
    driver::ClickAt(scope, text.CenterPoint());  // selects the item, which is allowed
    driver::PressKey(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return frame.refusals == 3; }));
    EXPECT_TRUE(scope.GetCheck(frameBeam));
    EXPECT_FALSE(tree.IsModified());
}

TEST_F(ComplexTreeWindowTest, AnEmptiedValueIsReportedAndEditedAgain) {
    dynamic_cast<QvCTRootItem&>(*tree.GetQvItem(tree.GetRootItem())).LoadChildren();
    tree.Expand(tree.GetRootItem(), TVE_EXPAND);
    const HTREEITEM first = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
    auto& owner = dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(first));
    owner.LoadTable();
    tree.Expand(first, TVE_EXPAND);
    tree.UpdateWindow();
    const HTREEITEM header = TreeView_GetChild(tree.GetSafeHwnd(), first);
    auto& row = dynamic_cast<QvCTListRowItem&>(*tree.GetQvItem(TreeView_GetNextSibling(tree.GetSafeHwnd(), header)));
    Click(row.GetCells().at(1).valueRect.CenterPoint());
    for (int i = 0; i < 3; ++i)
        driver::PressKey(VK_BACK);
    PumpMessages();

    BOOL valid = TRUE;
    driver::WhileBlocked([&] { valid = tree.ValidateValues(); },
                         [] { driver::AnswerMessageBox("最小配筋率(‰)值 不能为空！", IDOK); });
    EXPECT_FALSE(valid);
    const HWND edit = GetDlgItem(tree, IDC_RULE_VALUE_EDIT);
    EXPECT_TRUE(IsWindowVisible(edit)) << "the edit is open on the emptied value";
    EXPECT_EQ(GetFocus(), edit);
    driver::TypeText("180");
    PumpMessages();
    EXPECT_TRUE(tree.ValidateValues());
    std::vector<TemplRuleChange> changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].params.at(0).value, "180");
}

// Typing goes on into the edit after a click beside the value box, within the cell: on the parameter's name, or between
// the name and the box.
TEST_F(ComplexTreeWindowTest, AClickInTheEditedCellLeavesTheTypingInTheEdit) {
    auto& row = dynamic_cast<QvCTListRowItem&>(*TableOf(OpenScopedRule()).at(1));
    const CTCellInfo& cell = row.GetCells().at(1);
    const int middle = cell.valueRect.CenterPoint().y;
    Click(cell.valueRect.CenterPoint());
    driver::TypeText("5");
    const HWND edit = GetDlgItem(tree, IDC_RULE_VALUE_EDIT);
    for (const CPoint point :
         {CPoint(cell.textRect.right + 2, middle), CPoint(cell.textRect.CenterPoint().x, middle)}) {
        ASSERT_TRUE(cell.cellRect.PtInRect(point) && !cell.valueRect.PtInRect(point));
        Click(point);
        EXPECT_TRUE(IsWindowVisible(edit)) << point.x;
        EXPECT_EQ(GetFocus(), edit) << point.x;
        driver::TypeText("7");
    }
    PumpMessages();
    const std::vector<TemplRuleChange> changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].params.at(0).value, "200577");
}

// The table is closed all round: its sides run unbroken past every row's joint, and the last row's bottom line runs
// under the cells that span the rows as well as under the others.
TEST_F(ComplexTreeWindowTest, ATablesFrameIsUnbroken) {
    const HTREEITEM rule = OpenScopedRule();
    ASSERT_TRUE(WaitUntil([&] {
        return dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(rule))
            .GetScopeTree()
            ->GetPlacedWindow()
            .IsWindowVisible();
    }));
    const std::vector<QvCTBaseItem*> table = TableOf(rule);
    ASSERT_EQ(table.size(), 5u);  // the header and the scope's four rows
    // Hovered, a row is drawn again alone, which must leave the frame as it was.
    driver::MoveMouse(tree, table[2]->GetItemRect().CenterPoint());
    tree.UpdateWindow();
    driver::SaveScreenshot(frame, "rule-tree-table");
    const CRect top = table.front()->GetContentRect(), bottom = table.back()->GetContentRect();
    const CClientDC dc(&tree);
    std::vector<std::pair<int, int>> breaks;
    for (int y = top.top; y < bottom.bottom; ++y) {
        for (const int x : {top.left, top.right - 1}) {
            if (GetPixel(dc, x, y) != kRuleTreeGrid)
                breaks.emplace_back(x, y);
        }
    }
    EXPECT_TRUE(breaks.empty()) << "the sides break at " << testing::PrintToString(breaks);
    std::vector<int> gaps;
    for (int x = bottom.left; x < bottom.right; ++x) {
        if (GetPixel(dc, x, bottom.bottom - 1) != kRuleTreeGrid)
            gaps.push_back(x);
    }
    EXPECT_TRUE(gaps.empty()) << "the bottom line breaks at " << testing::PrintToString(gaps);
}

// The pixels of a text, written by `write` in black on white.
std::vector<COLORREF> Pixels(const std::function<void(CDC&)>& write) {
    constexpr CSize kSize(120, 20);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CClientDC screen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(screen, kSize.cx, kSize.cy);
    const CGdiSelection useBitmap(dc, bitmap), useFont(dc, CGdiToolBox::GetFont(13));
    dc.FillSolidRect(CRect({0, 0}, kSize), RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    write(dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSize.cy; ++y) {
        for (int x = 0; x < kSize.cx; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    }
    return pixels;
}

TEST(DrawWrappedTextTest, WritesACharacterWhoseSecondByteIsBelow0x80Whole) {
    // The second byte of 丂 in this code page is '@'.
    const CString text = "丂丂";
    ASSERT_EQ(text.GetLength(), 4);
    ASSERT_EQ(text.GetAt(1), '@');
    const std::vector<COLORREF> whole = Pixels([&](CDC& dc) { dc.TextOut(0, 0, text); });
    EXPECT_NE(whole, Pixels([](CDC&) {}));
    EXPECT_EQ(Pixels([&](CDC& dc) { EXPECT_FALSE(DrawWrappedText(dc, {0, 0, 120, 40}, 16, text)); }), whole);
}

TEST(DrawWrappedTextTest, EndsInAnEllipsisWhereTheRectangleEnds) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CGdiSelection useFont(dc, CGdiToolBox::GetFont(13));
    EXPECT_TRUE(DrawWrappedText(dc, {0, 0, 60, 16}, 16, "纵向受力钢筋的配筋率不应小于最小配筋率"));
    EXPECT_FALSE(DrawWrappedText(dc, {0, 0, 60, 200}, 16, "纵向受力钢筋的配筋率\r\n不应小于最小配筋率"));
    EXPECT_TRUE(DrawWrappedText(dc, {0, 0, 600, 16}, 16, "一行\r\n两行\r\n三行"));
}
