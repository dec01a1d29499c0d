#include <gtest/gtest.h>

#include "grid/grid_check_box_item.h"
#include "grid/grid_under_line_item.h"
#include "grid/tab_bar.h"
#include "grid/tree_grid_ctrl.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kHeaderHeight = 30;
constexpr int kColumnWidth = 120;
constexpr char kLongText[] = "一段在这一列里无论如何也放不下的说明文字";

struct TestGrid : CTreeGridCtrl {
    BOOL OnHeaderItemResize(int column, int width) override { return column != 0 || width >= 70; }
};

class GridWindowTest : public testing::Test {
protected:
    void SetUp() override {
        frame.CreateEx(0, nullptr, "grid", WS_POPUP | WS_VISIBLE, {50, 50, 550, 400}, nullptr, 0);
        grid.SetRowHeight(kRowHeight);
        grid.SetHeader(boost::make_shared<CHeaderCtrlEx>());
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 500, 300), &frame, 1));
        for (const char* caption : {"名称", "链接", kLongText}) {
            grid.InsertColumn(grid.GetColumnCount(),
                              {caption, grid.GetColumnCount() == 1 ? LVCFMT_CENTER : LVCFMT_LEFT, kColumnWidth});
            Header().AddItem(std::make_unique<CHeaderItem>(caption, HDF_CENTER));
        }
        Header().SetHeaderHeight(kHeaderHeight);
    }

    CHeaderCtrlEx& Header() { return *grid.GetHeader(); }

    GridRowPtr MakeRow(const CString& name) {
        const auto row = boost::make_shared<CGridRow>();
        row->AddItem(boost::make_shared<CGridCheckBoxItem>(
            name, [this](BOOL on) { checks.push_back(on); }, FALSE));
        row->AddItem(boost::make_shared<CGridUnderLineItem>("依据"));
        row->AddItem(boost::make_shared<CGridItem>(kLongText));
        return row;
    }

    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            grid.AddRow(MakeRow(CString::Formatted("%d", i)));
        grid.RedrawNow();
    }

    CPoint Middle(int row, int column) { return grid.GetCellRect(row, column).CenterPoint(); }
    COLORREF PixelAt(CPoint point) {
        grid.UpdateWindow();
        return GetPixel(CClientDC(&grid), point.x, point.y);
    }
    void ExpectSelected(int row, int column) {
        driver::Expect([&] { return grid.GetSelectedCell() == grid.GetCell(row, column); },
                       CString::Formatted("cell %d, %d selected", row, column));
    }
    static void ExpectTip(const CString& text) {
        driver::Expect(
            [&] {
                HWND tip = nullptr;
                while ((tip = FindWindowExA(nullptr, tip, TOOLTIPS_CLASSA, nullptr)) && !IsWindowVisible(tip)) {
                }
                char shown[MAX_PATH] = "";
                TTTOOLINFOA tool{};
                tool.cbSize = TTTOOLINFOA_V2_SIZE;
                tool.lpszText = shown;
                if (tip)
                    SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
                return text == shown;
            },
            "the tip " + text);
    }

    CWnd frame;
    TestGrid grid;
    std::vector<BOOL> checks;
};

TEST_F(GridWindowTest, InsertedRowsCanBeSelectedAndKnowWhereTheyStand) {
    const GridRowPtr row = MakeRow("b");
    EXPECT_EQ(grid.InsertRow(9, row), 0);
    EXPECT_TRUE(grid.SelectRow(0, 2));
    EXPECT_TRUE(grid.SetHotCell(*grid.GetCell(0, 1)));
    EXPECT_EQ(grid.InsertRow(-1, MakeRow("a")), 0);
    EXPECT_EQ(grid.InsertRow(0, row), -1);
    EXPECT_EQ(grid.GetSelectedCell(), (GridCellId{row->GetItem(2), 1, 2}));
    EXPECT_EQ(grid.GetHotCell(), (GridCellId{row->GetItem(1), 1, 1}));
    EXPECT_EQ(row->GetRect(), CRect(0, kHeaderHeight + kRowHeight, 3 * kColumnWidth, kHeaderHeight + 2 * kRowHeight));
    EXPECT_FALSE(grid.SetSelectedCell({row->GetItem(2), 2, 2}));

    EXPECT_TRUE(grid.DeleteRow(row.get()));
    EXPECT_FALSE(grid.DeleteRow(row.get()));
    EXPECT_FALSE(grid.GetSelectedCell() || grid.GetHotCell() || row->IsSelected());
    EXPECT_EQ(grid.GetItemCount(), 1);
}

TEST_F(GridWindowTest, ClicksAndArrowsMoveTheSelectionWithinTheGrid) {
    Fill(40);
    driver::ClickAt(grid, Middle(1, 1));
    ExpectSelected(1, 1);
    const GridColorScheme scheme;
    EXPECT_EQ(PixelAt({2, Middle(1, 0).y}), scheme.selectedRow);
    EXPECT_EQ(PixelAt({kColumnWidth + 5, Middle(1, 0).y}), scheme.selectedCell);
    EXPECT_EQ(PixelAt({2, Middle(2, 0).y}), scheme.evenRow);
    EXPECT_EQ(PixelAt({3 * kColumnWidth + 5, Middle(2, 0).y}), scheme.oddRow);
    driver::SaveScreenshot(frame, "grid");

    for (const WORD key : {VK_UP, VK_UP, VK_RIGHT, VK_RIGHT, VK_DOWN})
        driver::PressKey(key);
    ExpectSelected(1, 2);
    for (int i = 0; i < 45; ++i)
        driver::PressKey(VK_DOWN);
    driver::PressKey('A');
    driver::PressKey(VK_LEFT);
    ExpectSelected(39, 1);
    EXPECT_TRUE(grid.GetClientRect().PtInRect(Middle(39, 1)));

    grid.ReplaceRows(3, 37, {});
    EXPECT_EQ(grid.HitTest({5, kHeaderHeight}), grid.GetCell(0, 0));
    EXPECT_EQ(PixelAt({2, kHeaderHeight + 4 * kRowHeight + 5}), scheme.oddRow);
}

TEST_F(GridWindowTest, CellsAreHitWhereScrollingPutThem) {
    Fill(40);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    const auto* const box = grid.GetRow(5)->GetItem<CGridCheckBoxItem>(0);
    driver::ClickAt(grid, Middle(5, 0));
    driver::ClickAt(grid, box->GetBoxRect().CenterPoint());
    driver::Expect([&] { return box->GetCheck(); }, "a tick");
    EXPECT_EQ(checks, std::vector<BOOL>{TRUE});

    const auto* const link = grid.GetRow(5)->GetItem<CGridUnderLineItem>(1);
    driver::MoveMouse(grid, Middle(5, 1));
    driver::Expect([&] { return link->IsTextHot() && GetCursor() == LoadCursorA(nullptr, IDC_HAND); }, "a hot link");
    driver::MoveMouse(grid, {kColumnWidth + 5, Middle(5, 1).y});
    driver::Expect([&] { return link->IsHot() && !link->IsTextHot(); }, "only the cell hot");
}

TEST_F(GridWindowTest, RestingShowsCutTextsAndEndsTheHotCellBelowTheRows) {
    Fill(3);
    EXPECT_FALSE(grid.OnToolHitTest(Middle(0, 1)));
    driver::MoveMouse(grid, Middle(0, 2));
    ExpectTip(kLongText);
    EXPECT_EQ(grid.GetHotCell(), grid.GetCell(0, 2));
    driver::MoveMouse(grid, {10, 250});
    ExpectTip("");
    driver::Expect([&] { return !grid.GetHotCell(); }, "no hot cell");

    EXPECT_FALSE(Header().OnToolHitTest({60, 10}));
    driver::MoveMouse(Header(), {300, 10});
    ExpectTip(kLongText);
}

TEST_F(GridWindowTest, ColumnsAreDraggedAsFarAsTheGridAllows) {
    Fill(3);
    const auto drag = [&](int from, std::initializer_list<int> stops) {
        Header().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 10));
        for (const int x : stops)
            Header().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 10));
        Header().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 10));
    };
    drag(60, {90});
    EXPECT_EQ(grid.GetColumnWidth(0), kColumnWidth);
    drag(kColumnWidth - 8, {80, 69});
    EXPECT_EQ(grid.GetColumnWidth(0), 80);
    drag(80 + kColumnWidth - 1, {91, 90});
    EXPECT_EQ(grid.GetColumnWidth(1), 11);

    driver::Drag(Header(), {78, 10}, {150, 10});
    driver::Expect([&] { return grid.GetCellRect(0, 1).left == 150; }, "a wider column");
}

TEST_F(GridWindowTest, AClickInAHandleTogglesItsNodeUnlessTheBoxIsDisabled) {
    CTreeNode* parent = &grid.GetRootNode();
    for (const char* name : {"土建", "柱", "首层", "KZ-1"}) {
        const auto node = boost::make_shared<CTreeNode>();
        node->SetRow(boost::make_shared<CTreeGridRow>());
        node->GetRow()->AddItem(boost::make_shared<CGridHandleItem>(name));
        parent->AddChild(node);
        parent = node.get();
    }
    grid.GetRootNode().GetChildren()[0]->AppendRows();
    for (const int row : {0, 1}) {
        driver::ClickAt(grid, Middle(row, 0));
        driver::Expect([&] { return grid.GetRowCount() == row + 2; }, "one more row");
    }
    driver::SaveScreenshot(frame, "tree_grid");

    CGridHandleItem* const handle = grid.GetNodeAt(2)->GetHandle();
    EXPECT_EQ(handle->GetBoxRect().left, 1 + 33);
    EXPECT_EQ(handle->GetTextRect().left, 1 + 46);
    handle->SetBoxDisabled(TRUE);
    driver::ClickAt(grid, Middle(2, 0));
    ExpectSelected(2, 0);
    EXPECT_EQ(grid.GetRowCount(), 3);
}

TEST_F(GridWindowTest, TabsShareTheBarAndReportEveryClick) {
    struct Owner : ITabBarNotify {
        void OnTabChanged(int index) override { heard.push_back(index); }
        std::vector<int> heard;
    } owner;
    CTabBar bar;
    bar.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 310, 100, 338), &frame, 2);
    bar.SetNotify(&owner);
    for (const char* caption : {"一", "二", "三"})
        bar.AddItem(boost::make_shared<CTabBarItem>(caption));
    EXPECT_EQ(bar.GetItemRect(2), CRect(66, 0, 100, 28));
    EXPECT_TRUE(bar.SetCurSel(0));
    EXPECT_FALSE(bar.SetCurSel(3));

    driver::ClickAt(bar, {5, 5});
    driver::ClickAt(bar, {99, 5});
    driver::Expect([&] { return owner.heard == std::vector{0, 2}; }, "two notifications");
    EXPECT_FALSE(bar.GetItem(0)->IsSelected());
    EXPECT_NE(GetPixel(CClientDC(&bar), 3, 3), GetPixel(CClientDC(&bar), 70, 3));

    // Two quick clicks, which the system makes a double click, are two clicks.
    driver::DoubleClickAt(bar, {50, 5});
    driver::ClickAt(bar, {5, 5});
    driver::Expect([&] { return owner.heard == std::vector{0, 2, 1, 1, 0}; }, "a notification for each click");
}

}  // namespace
