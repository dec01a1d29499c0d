#include <gtest/gtest.h>

#include "skin/scroll_wnd.h"

namespace {

// The frame's bars are its children beside the control.
int ShownBars(HWND frame, HWND control) {
    int shown = 0;
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        shown += child != control && IsWindowVisible(child);
    return shown;
}

// The frame watches what the control does without coming between it and its messages; once both have gone, the next
// control is framed as the first was.
TEST(ScrollFrameWindowTest, BarsFollowWhatTheControlShows) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, {50, 50, 350, 350}, nullptr, 0));
    for (int round = 0; round < 2; ++round) {
        CWnd list;
        ASSERT_TRUE(list.CreateEx(0, "LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                                  {10, 10, 210, 210}, &window, 1));
        auto frame = std::make_unique<CSkinScrollWnd>();
        ASSERT_TRUE(frame->Attach(&list));
        frame->UpdateWindow();
        EXPECT_EQ(ShownBars(*frame, list), 0) << round;

        for (int item = 0; item < 100; ++item)
            list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一行"));
        EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 100);
        frame->UpdateWindow();
        EXPECT_EQ(ShownBars(*frame, list), 1) << round;

        list.SendMessage(LB_RESETCONTENT);
        frame->UpdateWindow();
        EXPECT_EQ(ShownBars(*frame, list), 0) << round;
        frame.reset();
        EXPECT_FALSE(IsWindow(list)) << round;
    }
    window.DestroyWindow();
}

}  // namespace
