/*
 * Checks the wording of the check counts, the search for a category's row, and the two toolbars
 * that show a run and its outcome. The first test works on plain values. The other two create a
 * real toolbar inside a popup window, drive it through its setters and judge what Windows then
 * shows: button state, the effect of a click, or painted pixels. A recording notifier takes the
 * place of the run's owner, so a click is observed through the filter it delivers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "check_windows/main/progress_toolbar.h"
#include "check_windows/main/result_toolbar.h"
#include "check_windows/main/run_rows.h"
#include "resources/main_window.h"
#include "support/pixels.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

// Puts the pieces together so that the wording is compared as a whole, however it is cut into
// segments. Colours are lost here, so the test looks at one by its index.
CString Joined(const std::vector<TLTextSegment>& segments) {
    CString text;
    for (const TLTextSegment& segment : segments)
        text += segment.text;
    return text;
}

TEST(RunRowsTest, CountsReadAsOneLineAndMatchOnlyChosenRows) {
    EXPECT_EQ(Joined(BuildCountSegments(12, 3, 4, 5)), "已查12个项目，发现3个确定错误，4个疑似错误，5个提醒");
    EXPECT_EQ(Joined(BuildLinkSegments(1, 0, 0, 2)), "已查1个项目，发现0个确定错误，0个疑似错误，2个提醒，点击查看");
    EXPECT_EQ(BuildCountSegments(1, 2, 3, 4)[3].color, RGB(255, 0, 0));

    // The first row bears the wanted name but is not chosen, so FindRow must pass over it. The
    // result is compared by address because the names are equal.
    std::vector<RunCategoryState> rows{
        {.state = RunCategoryState::kNotChosen, .name = "设计规范"}, {.name = "设计规范"}, {.name = "建模遗漏"}};
    EXPECT_EQ(FindRow(rows, "设计规范"), &rows[1]);
    EXPECT_EQ(FindRow(rows, "命名与模数"), nullptr);
    EXPECT_FALSE(rows[2].HasFindings());
    // A single reminder is enough to count as a finding, even with no errors among the counts.
    rows[2].TakeCounts({.name = "建模遗漏", .completeCount = 9, .remindErrorCount = 1});
    EXPECT_TRUE(rows[2].HasFindings());
}

struct NoRunNotify : IDlgKelvoraRunNotify {
    void OnPause() override {}
    void OnResume() override {}
    void OnStop(BOOL) override {}
    void OnViewResult() override {}
    void OnRecheck() override {}
    void OnForwardMessage(const MSG*) override {}
    void OnViewResultFiltered(ResultFilter filter) override { viewed = filter; }
    // Empty until a filter arrives, so that no call at all can be told from a call with any
    // filter.
    std::optional<ResultFilter> viewed;
};

TEST(ResultToolbarWindowTest, TheFilterButtonRepeatsWhatTheCountsSuggest) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "bar", WS_POPUP | WS_VISIBLE, {100, 100, 700, 180}, nullptr, 0));
    NoRunNotify notify;
    CDlgCheckResultToolbar bar(notify, &frame);
    ASSERT_TRUE(bar.Create(IDD_RESULT_TOOLBAR, &frame));
    bar.MoveWindow({0, 0, 600, 72});
    bar.ShowWindow(SW_SHOW);
    const HWND button = GetDlgItem(bar, IDC_VIEW_ERRORS);
    // Without certain errors, a suspected one or a reminder leads to the command for all. With
    // certain ones alone, or with nothing, it is the command for certain errors; nothing to show
    // also disables the button but still leaves a command set.
    const struct {
        int errors, suspected, reminders;
        UINT command;
        bool enabled;
    } cases[] = {
        {0, 2, 0, ID_VIEW_ALL_ERRORS, true},
        {5, 0, 0, ID_VIEW_CERTAIN_ERRORS, true},
        {0, 0, 0, ID_VIEW_CERTAIN_ERRORS, false},
        {0, 0, 1, ID_VIEW_ALL_ERRORS, true},
    };
    for (const auto& test : cases) {
        bar.SetFilterMenu(test.errors, test.suspected, test.reminders);
        EXPECT_EQ(bar.GetFilterCommand(), test.command) << test.errors << test.suspected << test.reminders;
        EXPECT_EQ(IsWindowEnabled(button) != FALSE, test.enabled);
    }
    bar.SetSummary(7, 5, 2, 3, 120);
    // Five certain errors outweigh the one suspected, so the click must deliver Confirmed.
    bar.SetFilterMenu(5, 1, 0);
    driver::SaveScreenshot(bar, "result-toolbar");
    CRect main;
    GetClientRect(button, &main);
    driver::ClickAt(button, {10, main.Height() / 2});
    EXPECT_TRUE(WaitUntil([&] { return notify.viewed == ResultFilter::Confirmed; }));
}

// The floor text lies across the bar and its track: each part must read on what lies beneath it, however far the bar
// has come, while the check runs and while it is paused.
TEST(ProgressToolbarWindowTest, TheFloorTextReadsOverTheBarAndItsTrackAtEveryFill) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "bar", WS_POPUP | WS_VISIBLE, {100, 100, 700, 180}, nullptr, 0));
    NoRunNotify notify;
    CDlgCheckProgressToolbar bar(notify, &frame);
    ASSERT_TRUE(bar.Create(IDD_PROGRESS_TOOLBAR, &frame));
    bar.MoveWindow({0, 0, 600, 72});
    bar.ShowWindow(SW_SHOW);
    const HWND progress = GetDlgItem(bar, IDC_PROGRESS_BAR);
    CRect client;
    GetClientRect(progress, &client);
    // UpdateWindow paints at once, so the pixels read next belong to the percentage and text just
    // set.
    const auto paint = [&](int percent, const CString& text) {
        bar.SetProgress(percent, text);
        UpdateWindow(progress);
    };
    for (const bool paused : {false, true}) {
        paused ? bar.ShowPaused() : bar.ShowRunning();
        for (const int percent : {0, 1, 45, 50, 55, 99, 100}) {
            // Two pixels either side of the bar's end may blend the two.
            const int end = client.Width() * percent / 100;
            // In a client 200 pixels wide at 45 percent, end is 90 and the parts run from 0 to 88
            // and from 92 to 200.
            for (const CRect part :
                 {CRect(0, 0, end - 2, client.bottom), CRect(end + 2, 0, client.right, client.bottom)}) {
                // At 0 percent the left part has a width of -2, and at 100 percent the right one
                // has.
                if (part.Width() <= 0)
                    continue;
                // The same fill is painted without and then with the text, so the two readings
                // differ by the text alone.
                paint(percent, "");
                const std::vector<COLORREF> without = PixelsOf(progress, part);
                paint(percent, "第2,4层，共6层");
                const std::optional<double> contrast = TextContrast(PixelsOf(progress, part), without);
                if (contrast) {
                    EXPECT_GE(*contrast, kLegibleContrast)
                        << percent << "% from x " << part.left << (paused ? ", paused" : "");
                }
            }
        }
    }
    // The last round of the loop left the bar paused, so the first picture needs no call to
    // ShowPaused.
    paint(50, "第2,4层，共6层");
    driver::SaveScreenshot(bar, "progress-toolbar-paused");
    bar.ShowRunning();
    driver::SaveScreenshot(bar, "progress-toolbar");
}

}  // namespace
