/*
 * Opens real windows with the check lists and looks at what the user would see: cut texts and
 * their tips, links under the mouse, the running animation and the placing of icons and texts. The
 * fixture fills two rows, with an icon in column 0 and a text in column 1. Rectangles and the cut
 * state are read only after UpdateWindow, because they come from laying out and drawing the rows.
 */
#include <gtest/gtest.h>

#include "check_windows/lists/kelvora_sort_set_list.h"
#include "check_windows/lists/kelvora_type_list.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

constexpr CSize kIconSize{64, 64};

// A list of two rows, each an icon and a title with its row of pieces, in a window of its own.
struct CheckListWindowTest : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, {100, 100, 600, 400}, nullptr, 0));
        list.SetItemHeight(92);
        ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL, {0, 0, 500, 300}, &frame, IDC_CHECK_LIST));
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(list.InsertItem(i), i);
            list.ReplaceSubItemWithIcon(i, 0, GetOwnModuleHandle(), IDI_CATEGORY_WAITING, kIconSize);
            list.ReplaceSubItemWithTLText(i, 1, CString::Formatted("类别%d", i), "等待检查", false, RGB(68, 68, 68),
                                          RGB(68, 68, 68));
        }
        list.UpdateWindow();
    }
    CQVTLTextCtrl& Text(int index) { return *list.GetTLText(index, 1); }
    UINT IconOf(int index) {
        const auto* icon = list.GetSubItem<CQVIconCtrl>(index, 0);
        // 0 means that the cell holds no plain icon.
        return icon ? icon->GetIconId() : 0;
    }

    CWnd frame;
    // Declared after its parent frame, so it is destroyed first.
    KelvoraItemList list{nullptr};
};

TEST_F(CheckListWindowTest, ARowThatDoesNotFitIsCutAndShownWholeInItsTip) {
    CQVTLTextCtrl& text = Text(0);
    const CString whole = "已查12个项目，发现3个确定错误，4个疑似错误，5个提醒，点击查看";
    std::vector<TLTextSegment> pieces;
    // Twelve long sentences, alternating between two sizes and weights, are far wider than the
    // list of 500 pixels, so the row has to be cut.
    for (int i = 0; i < 12; ++i)
        pieces.push_back({whole, RGB(68, 68, 68), i % 2 ? 14 : 12, i % 2 ? FW_BOLD : FW_NORMAL});
    text.SetSegments(pieces);
    text.UpdateLinkState();
    list.UpdateWindow();
    EXPECT_TRUE(text.IsTruncated());
    EXPECT_LE(text.GetLinkRect().right, list.GetClientRect().right);
    CString all;
    for (int i = 0; i < 12; ++i)
        all += whole;
    // The tip joins the full texts of all pieces, not just the part that is cut off.
    EXPECT_EQ(text.OnShowToolTip(text.GetLinkRect().CenterPoint()), all);
    // One pixel outside the corner of the text there is no tip, even though the text is cut.
    EXPECT_EQ(text.OnShowToolTip(CPoint(text.GetLinkRect().left - 1, text.GetLinkRect().top - 1)), "");

    // Replaces all twelve pieces by one that fits. With nothing hidden there is nothing to show in
    // a tip.
    text.SetSegment(RGB(68, 68, 68), "共查5个项目", 12, FW_NORMAL);
    text.UpdateLinkState();
    list.UpdateWindow();
    EXPECT_FALSE(text.IsTruncated());
    EXPECT_EQ(text.OnShowToolTip(text.GetLinkRect().CenterPoint()), "");
}

TEST_F(CheckListWindowTest, AnEnabledLinkTurnsHotUnderTheMouse) {
    for (const bool enabled : {false, true}) {
        CQVTLTextCtrl& text = Text(1);
        text.SetLinkEnabled(enabled);
        text.UpdateLinkState();
        list.UpdateWindow();
        driver::MoveMouse(list, text.GetLinkRect().CenterPoint());
        // For the disabled link the wait has to run its full second without the text turning hot;
        // for the enabled one it ends as soon as it does.
        EXPECT_EQ(WaitUntil([&] { return text.IsHot(); }, 1000), enabled);
        EXPECT_EQ(text.ShowsHandCursor(text.GetLinkRect().CenterPoint()), enabled);
        // Two rows of 92 end at 184 and the list at 300, so this point is still in the list but
        // below its rows. The link has to cool down without the mouse leaving the list.
        driver::MoveMouse(frame, {10, 295});
        EXPECT_TRUE(WaitUntil([&] { return !text.IsHot(); }));
    }
}

TEST_F(CheckListWindowTest, TheAnimationIsInOneRowAtATimeAndGoesWithTheList) {
    constexpr CSize kSize = kIconSize;
    ASSERT_TRUE(list.ReplaceSubItemWithSharedGIF(0, 0, IDG_CATEGORY_RUNNING, kSize, IDI_CATEGORY_WAITING));
    EXPECT_EQ(list.GetAnimatedItem(), 0);
    // Starting the animation in row 1 takes it from row 0, which falls back to the icon named in
    // the last argument of its own call.
    ASSERT_TRUE(list.ReplaceSubItemWithSharedGIF(1, 0, IDG_CATEGORY_RUNNING, kSize, IDI_CATEGORY_WAITING));
    EXPECT_EQ(list.GetAnimatedItem(), 1);
    EXPECT_EQ(IconOf(0), static_cast<UINT>(IDI_CATEGORY_WAITING));
    list.UpdateWindow();
    driver::SaveScreenshot(frame, "check-list-running");

    // A failed call must leave the running animation where it is.
    EXPECT_FALSE(list.ReplaceSubItemWithSharedGIF(1, 0, 1, kSize, IDI_CATEGORY_WAITING));  // no such picture
    EXPECT_EQ(list.GetAnimatedItem(), 1);
    EXPECT_FALSE(list.ReplaceSubItemWithSharedGIF(5, 0, IDG_CATEGORY_RUNNING, kSize, IDI_CATEGORY_WAITING));

    // A plain icon put in the animated cell ends the animation, and -1 stands for no animated row.
    list.ReplaceSubItemWithIcon(1, 0, GetOwnModuleHandle(), IDI_CATEGORY_CLEAN, kSize);
    EXPECT_EQ(list.GetAnimatedItem(), -1);
    ASSERT_TRUE(list.ReplaceSubItemWithSharedGIF(0, 0, IDG_CATEGORY_RUNNING, kSize, IDI_CATEGORY_WAITING));
    // The animation must go together with its row. The heap check afterwards would show damage
    // done by the clearing.
    list.ClearAllItem();
    EXPECT_EQ(list.GetAnimatedItem(), -1);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}

TEST_F(CheckListWindowTest, RowsOfAnotherShapeAreNotLaidOut) {
    ASSERT_EQ(list.InsertItem(2), 2);
    // This row has an icon but no text beside it, so the layout passes it over and its icon keeps
    // an empty rectangle. The complete rows still get the fixed icon width, with the text starting
    // where the icon ends.
    list.ReplaceSubItemWithIcon(2, 0, GetOwnModuleHandle(), IDI_CATEGORY_CLEAN, kIconSize);
    list.UpdateWindow();
    EXPECT_TRUE(list.GetSubItem(2, 0)->GetRect().IsRectEmpty());
    const CRect icon = list.GetSubItem(0, 0)->GetRect();
    EXPECT_EQ(icon.Width(), KelvoraItemList::kIconWidth);
    EXPECT_EQ(list.GetSubItem(0, 1)->GetRect().left, icon.right);
}

TEST(CheckSortListWindowTest, AnOffsetTextStartsItsIconAtItsLevel) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "sort", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}, nullptr, 0));
    KelvoraSortSetList list(nullptr);
    ASSERT_TRUE(list.Create(WS_VISIBLE, {0, 0, 300, 200}, &frame, IDC_CHECK_LIST));
    for (const int indent : {0, 20}) {
        const int index = list.InsertItem(list.GetCount());
        ASSERT_TRUE(list.ReplaceSubItemWithOffsetText(index, 0, IDI_CATEGORY_CLEAN, "楼层", indent));
    }
    // Column 2 does not exist in this list, so the call is refused.
    EXPECT_FALSE(list.ReplaceSubItemWithOffsetText(0, 2, IDI_CATEGORY_CLEAN, "楼层", 0));
    list.UpdateWindow();
    // The icon starts 15 pixels into the cell plus the indent: 0 gives 15 and 20 gives 35.
    for (const auto& [index, left] : {std::pair{0, 15}, {1, 35}}) {
        const auto* text = list.GetSubItem<CQVOffsetText>(index, 0);
        EXPECT_EQ(text->GetIconRect().left - text->GetRect().left, left);
        EXPECT_EQ(text->GetIconRect().Height(), KelvoraSortSetList::kIconSize.cy);
    }
}

}  // namespace
