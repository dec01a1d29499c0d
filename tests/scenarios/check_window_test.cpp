#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "models/results/result_model.h"
#include "net/guide_mgr.h"
#include "resources/main_window.h"
#include "resources/result_window.h"
#include "support/installation.h"
#include "support/pixels.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

bool Called(RunningApp& app, const std::string& call) {
    return std::ranges::count(app.Host().GetCalls(), call) > 0;
}

// On a thread that holds no posted message: until one arrives, serving the messages sent to the thread meanwhile.
bool WaitForPostedMessage() {
    constexpr DWORD kLongestMs = 10'000, kStepMs = 10;
    const auto posted = [] { return (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) != 0; };
    if (posted())
        return false;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kLongestMs;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kStepMs, QS_SENDMESSAGE | QS_POSTMESSAGE);
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (posted())
            return true;
    }
    return false;
}

// A user at the sample application, with the real library and the sample rule service.
struct CheckWindowTest : testing::Test {
    void TearDown() override { EXPECT_EQ(app.Quit(), 0); }

    // Opens the check window from the host's menu.
    HWND Open() {
        const HWND window = app.OpenCheckWindow();
        EXPECT_FALSE(IsWindowEnabled(app.Window()));
        return window;
    }
    static bool IsShown(HWND window, int id) { return driver::FindControl(window, id) != nullptr; }
    void WaitForSummary(HWND window) {
        driver::Expect([&] { return IsShown(window, IDC_RECHECK); }, "the summary");
    }
    void ExpectClosed(HWND window) {
        driver::Expect([&] { return !IsWindow(window); }, "the check window to end");
        driver::Expect([&] { return IsWindowEnabled(app.Window()) != FALSE; }, "the host's window to take input");
    }
    // Checks the whole project and opens the result window on its errors.
    HWND OpenResult(HWND window) {
        driver::Click(window, IDC_WHOLE_PROJECT);
        WaitForSummary(window);
        driver::Click(window, IDC_VIEW_ERRORS);
        return driver::WaitForWindow("Kelvora结果");
    }
    // Goes back from the result window and closes the check window.
    void CloseResult(HWND window, HWND result) {
        driver::Click(result, IDC_RESULT_BACK);
        driver::WaitUntilGone(result);
        driver::Click(window, SC_CLOSE);
        ExpectClosed(window);
    }
    CheckResultOverview SavedOverview() {
        CCheckResultModel file(app.Host().GetResultPath());
        CheckResultOverview overview;
        EXPECT_TRUE(file.Load() && file.GetOverview(overview));
        return overview;
    }

    ConnectedService service;
    SampleProject folder;
    RunningApp app{folder.Path()};
};

TEST_F(CheckWindowTest, AWholeProjectCheckRunsToItsSummary) {
    const HWND window = Open();
    driver::SaveScreenshot(window, "main-start-page");
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::Expect([&] { return IsShown(window, IDC_PAUSE_CHECK); }, "the progress tool bar");
    WaitForSummary(window);
    driver::SaveScreenshot(window, "main-summary");

    const CheckResultOverview overview = SavedOverview();
    EXPECT_EQ(overview.errorCount + overview.suspectedErr + overview.remindErr, std::ssize(app.Host().GetFindings()));
    EXPECT_GT(overview.categories.size(), 0u);
    EXPECT_FALSE(IsShown(window, IDC_WHOLE_PROJECT));

    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
    EXPECT_TRUE(Called(app, "Quit"));

    // A new check starts, on the start page.
    const HWND again = Open();
    driver::Click(again, IDC_CURRENT_FLOOR);
    WaitForSummary(again);
    EXPECT_EQ(SavedOverview().floorCount, 1);
    driver::PressKey(VK_ESCAPE);
    ExpectClosed(again);
}

// The root's text, in the tree's client area.
CPoint RootItemText(HWND tree) {
    CRect rect;
    *reinterpret_cast<HTREEITEM*>(&rect) = TreeView_GetRoot(tree);
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
    return rect.CenterPoint();
}

TEST_F(CheckWindowTest, ACustomCheckCoversTheChosenFloors) {
    const HWND window = Open();
    driver::Click(window, IDC_CUSTOM_CHECK);
    const HWND range = driver::WaitForWindow("检查范围");
    const HWND start = driver::WaitForControl(range, IDC_START_RANGE);
    EXPECT_TRUE(IsWindowEnabled(start));  // the current floor and every component
    driver::SaveScreenshot(range, "check-range");

    const HWND tree = driver::WaitForControl(range, IDC_COMPONENT_TREE);
    driver::ClickAt(tree, RootItemText(tree));
    driver::PressKey(VK_SPACE);
    driver::Expect([&] { return !IsWindowEnabled(start); }, "start to need a component");
    driver::PressKey(VK_SPACE);
    driver::Expect([&] { return IsWindowEnabled(start) != FALSE; }, "start to be possible again");
    driver::Click(range, IDC_SELECT_ALL_FLOORS);
    driver::Click(range, IDC_START_RANGE);
    WaitForSummary(window);
    EXPECT_EQ(SavedOverview().floorCount, 6);

    // A re-check of the same project comes back to the start page; a range left with Escape starts nothing.
    driver::Click(window, IDC_RECHECK);
    driver::Click(window, IDC_CUSTOM_CHECK);
    const HWND again = driver::WaitForWindow("检查范围");
    driver::WaitForControl(again, IDC_START_RANGE);
    driver::PressKey(VK_ESCAPE);
    driver::WaitUntilGone(again);
    EXPECT_TRUE(IsShown(window, IDC_WHOLE_PROJECT));
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

// Floors are ticked and cleared one at a time by clicks on their boxes.
TEST_F(CheckWindowTest, ACustomCheckCoversFloorsTickedOneByOne) {
    constexpr int kBoxMiddle = 15;  // of the column of the floors' boxes
    const HWND window = Open();
    driver::Click(window, IDC_CUSTOM_CHECK);
    const HWND range = driver::WaitForWindow("检查范围");
    const HWND start = driver::WaitForControl(range, IDC_START_RANGE);
    const HWND floors = driver::WaitForControl(range, IDC_CHECK_LIST);
    const auto clickBox = [&](int floor) {
        CRect item;
        SendMessageA(floors, LB_GETITEMRECT, floor, reinterpret_cast<LPARAM>(&item));
        driver::ClickAt(floors, {item.left + kBoxMiddle, item.CenterPoint().y});
    };

    clickBox(0);  // the current floor
    driver::Expect([&] { return !IsWindowEnabled(start); }, "start to need a floor");
    clickBox(2);
    driver::Expect([&] { return IsWindowEnabled(start) != FALSE; }, "start with another floor");
    driver::SaveScreenshot(range, "check-range-floor");
    driver::Click(range, IDC_START_RANGE);
    WaitForSummary(window);
    EXPECT_EQ(SavedOverview().floorCount, 3) << "the floor \"3,5\" alone";
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

// A button's tip goes when the mouse leaves the button for the grid, and when the button is pressed: also when the
// press came before the tip was due, while the mouse rests there.
TEST_F(CheckWindowTest, AResultButtonsTipGoesWhenTheMouseLeavesAndWithAPress) {
    const HWND window = Open();
    const HWND result = OpenResult(window);
    const HWND expand = driver::WaitForControl(result, IDC_RESULT_EXPAND);
    const HWND grid = driver::WaitForControl(result, IDC_RESULT_GRID);
    CRect button, rows;
    GetClientRect(expand, &button);
    GetClientRect(grid, &rows);
    const auto tipShown = [] { return driver::ShownTip() == "展开"; };

    driver::MoveMouse(expand, button.CenterPoint());
    driver::Expect(tipShown, "the button's tip");
    driver::MoveMouse(grid, rows.CenterPoint());
    driver::Expect([&] { return !tipShown(); }, "no tip once the mouse has left");

    const int shown = ListView_GetItemCount(grid);
    driver::ClickAt(expand, button.CenterPoint());
    driver::Expect([&] { return ListView_GetItemCount(grid) > shown; }, "a level more");
    EXPECT_FALSE(WaitUntil(tipShown, 1500)) << "a tip after the press";
    driver::SaveScreenshot(result, "result-expanded");

    CloseResult(window, result);
}

// Nothing lies over the sort settings' preview where its placeholder was.
TEST_F(CheckWindowTest, TheSortPreviewTakesTheMouse) {
    const HWND window = Open();
    const HWND result = OpenResult(window);
    driver::Click(result, IDC_RESULT_SORT);
    const HWND sort = driver::WaitForWindow("排序设置");
    const HWND preview = driver::WaitForControl(sort, IDC_SORT_PREVIEW);
    CRect list;
    GetClientRect(preview, &list);
    driver::MoveMouse(preview, list.CenterPoint());
    driver::SaveScreenshot(sort, "sort-settings");
    driver::Click(sort, IDC_SORT_CANCEL);
    driver::WaitUntilGone(sort);

    CloseResult(window, result);
}

// A file that the library keeps beside itself, taken away for the test and put back as it was when the test ends.
class SetAsideFile {
public:
    explicit SetAsideFile(CString path)
        : m_path(std::move(path)),
          m_bytes(ReadBytes(m_path)),
          m_existed(GetFileAttributesA(m_path) != INVALID_FILE_ATTRIBUTES) {
        DeleteFileA(m_path);
    }
    ~SetAsideFile() {
        if (m_existed)
            WriteBytes(m_path, m_bytes);
        else
            DeleteFileA(m_path);
    }

private:
    const CString m_path;
    const std::string m_bytes;
    const bool m_existed;
};

// Runs the sort settings of the result window: clicks the preset, if any, and then the button. Answers the preset
// that the settings came up with.
UINT RunSortSettings(HWND result, UINT preset, UINT button) {
    driver::Click(result, IDC_RESULT_SORT);
    const HWND sort = driver::WaitForWindow("排序设置");
    driver::WaitForControl(sort, button);
    UINT shown = 0;
    for (const UINT each : {IDC_SORT_ERRORS_FIRST, IDC_SORT_FLOORS_THEN_ERRORS, IDC_SORT_COMPONENTS_FIRST,
                            IDC_SORT_FLOORS_THEN_COMPONENTS}) {
        if (IsDlgButtonChecked(sort, each) == BST_CHECKED)
            shown = each;
    }
    if (preset)
        driver::Click(sort, preset);
    driver::Click(sort, button);
    driver::WaitUntilGone(sort);
    return shown;
}

// What the user set in the result window holds when it opens again from the summary: the sort order, kept beside the
// library, and the hidden ignored errors, kept in the result file.
TEST_F(CheckWindowTest, TheResultWindowOpensAgainAsItWasLeft) {
    const CString library = LibraryLogPath();
    const SetAsideFile sortConf(library.Left(library.ReverseFind('\\') + 1) + "sort_conf.xml");
    const HWND window = Open();
    HWND result = OpenResult(window);
    const auto hideIgnoredBox = [&] {
        const HWND searchBar = GetParent(driver::WaitForControl(result, IDC_SEARCH_RESULT));
        return driver::WaitForControl(searchBar, IDC_SEARCH_HIDE_IGNORED);
    };
    const auto isTicked = [&] { return SendMessageA(hideIgnoredBox(), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    EXPECT_EQ(RunSortSettings(result, IDC_SORT_FLOORS_THEN_ERRORS, IDC_SORT_OK),
              static_cast<UINT>(IDC_SORT_ERRORS_FIRST));
    driver::Click(GetParent(hideIgnoredBox()), IDC_SEARCH_HIDE_IGNORED);
    driver::Expect(isTicked, "a ticked box");
    driver::Click(result, IDC_RESULT_BACK);
    driver::WaitUntilGone(result);

    driver::Click(window, IDC_VIEW_ERRORS);
    result = driver::WaitForWindow("Kelvora结果");
    EXPECT_TRUE(isTicked());
    EXPECT_EQ(RunSortSettings(result, 0, IDC_SORT_CANCEL), static_cast<UINT>(IDC_SORT_FLOORS_THEN_ERRORS));
    driver::SaveScreenshot(result, "result-again");
    CloseResult(window, result);
    EXPECT_TRUE(SavedOverview().hideIgnoredItems);
}

TEST_F(CheckWindowTest, ACheckPausesContinuesAndIsCancelled) {
    app.Host().SetOptions({.stepDelayMs = 30});
    app.Host().Hold(HostPoint::SecondFloor);
    const HWND window = Open();
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::Click(window, IDC_PAUSE_CHECK);
    driver::WaitForControl(window, IDC_CONTINUE_CHECK);
    EXPECT_FALSE(IsShown(window, IDC_PAUSE_CHECK));
    EXPECT_TRUE(Called(app, "Pause"));
    driver::SaveScreenshot(window, "main-paused");
    driver::Click(window, IDC_CONTINUE_CHECK);
    driver::Expect([&] { return Called(app, "Continue"); }, "the check to continue");
    driver::WaitForControl(window, IDC_PAUSE_CHECK);
    driver::Expect([&] { return app.Host().IsHeldAt(HostPoint::SecondFloor); }, "the second floor");

    driver::Click(window, IDC_CANCEL_CHECK);
    driver::AnswerMessageBox("您确定取消吗", IDCANCEL);
    EXPECT_TRUE(IsShown(window, IDC_PAUSE_CHECK));
    EXPECT_FALSE(Called(app, "Cancel"));
    driver::Click(window, IDC_CANCEL_CHECK);
    driver::AnswerMessageBox("您确定取消吗", IDOK);
    driver::WaitForControl(window, IDC_WHOLE_PROJECT);
    EXPECT_TRUE(Called(app, "Cancel"));
    app.Host().Release(HostPoint::SecondFloor);

    // The run's counts were written, and the next check runs through.
    EXPECT_GT(SavedOverview().categories.size(), 0u);
    driver::Click(window, IDC_WHOLE_PROJECT);
    WaitForSummary(window);
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

// While a check runs, the template button in the title bar is disabled: greyed, unlike its enabled look, and legible.
TEST_F(CheckWindowTest, TheDisabledTemplateButtonStillReads) {
    app.Host().Hold(HostPoint::SecondFloor);
    const HWND window = Open();
    const HWND button = driver::WaitForControl(window, IDC_TEMPLATE_BUTTON);
    const CString name = driver::TextOf(button);
    ASSERT_FALSE(name.IsEmpty());
    CRect client;
    GetClientRect(button, &client);
    // The window has a thread of its own, which may paint what it is asked for from here only later: it is made to
    // paint the button before it answers.
    const auto look = [&](const CString& text) {
        SendMessageA(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
        InvalidateRect(button, nullptr, TRUE);
        SendMessageA(button, WM_PAINT, 0, 0);
        return PixelsOf(button, client);
    };
    const std::vector<COLORREF> enabled = look(name);
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::Expect([&] { return app.Host().IsHeldAt(HostPoint::SecondFloor); }, "the check held on a floor");
    ASSERT_FALSE(IsWindowEnabled(button));
    const std::vector<COLORREF> face = look("");
    const std::vector<COLORREF> disabled = look(name);
    const std::optional<double> contrast = TextContrast(disabled, face);
    driver::SaveScreenshot(window, "main-running");
    ASSERT_TRUE(contrast);
    EXPECT_GE(*contrast, kLegibleContrast);
    EXPECT_NE(disabled, enabled);

    app.Host().Release(HostPoint::SecondFloor);
    WaitForSummary(window);
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

TEST_F(CheckWindowTest, ClosingDuringACheckAsksAndIsRefusedDuringAFloorSwitch) {
    app.Host().Hold(HostPoint::FloorSwitch);
    const HWND window = Open();
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::Expect([&] { return app.Host().IsHeldAt(HostPoint::FloorSwitch); }, "a floor switch");
    EXPECT_TRUE(IsWindowEnabled(app.Window()));  // the host has its window during the switch
    driver::Click(window, SC_CLOSE);
    EXPECT_FALSE(WaitUntil([] { return driver::FindMessageBox("退出") != nullptr; }, 500));
    // Held next on a floor, so that no floor switch refuses the close; held before the switch ends, since the rest of
    // the check may run in no time.
    app.Host().Hold(HostPoint::SecondFloor);
    app.Host().Release(HostPoint::FloorSwitch);
    driver::Expect([&] { return app.Host().IsHeldAt(HostPoint::SecondFloor); }, "a later floor");
    driver::Expect([&] { return !IsWindowEnabled(app.Window()); }, "the host's window to be disabled again");

    driver::Click(window, SC_CLOSE);
    driver::AnswerMessageBox("您确定退出吗", IDCANCEL);
    driver::Expect([&] { return IsWindowEnabled(window) != FALSE; }, "the check window to take input again");
    EXPECT_FALSE(Called(app, "Cancel"));
    driver::Click(window, SC_CLOSE);
    driver::AnswerMessageBox("您确定退出吗", IDOK);
    ExpectClosed(window);
    app.Host().Release(HostPoint::SecondFloor);
    EXPECT_TRUE(Called(app, "Cancel"));
    EXPECT_TRUE(Called(app, "Quit"));

    const HWND again = Open();
    driver::Click(again, IDC_WHOLE_PROJECT);
    WaitForSummary(again);
    driver::Click(again, SC_CLOSE);
    ExpectClosed(again);
}

TEST_F(CheckWindowTest, AFailedRuleDownloadReturnsToTheStartPageWithoutABox) {
    service.Script("getKelvoraRuleList", {.misSign = true}, CRuleService::kAlways);
    const HWND window = Open();
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::Expect([&] { return Called(app, "Start"); }, "the check to start");
    driver::WaitForControl(window, IDC_WHOLE_PROJECT);
    EXPECT_EQ(driver::FindMessageBox(""), nullptr);
    EXPECT_FALSE(IsShown(window, IDC_RECHECK));
    service.Resume();

    driver::Click(window, IDC_WHOLE_PROJECT);
    WaitForSummary(window);
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

TEST_F(CheckWindowTest, AStartWhileTheWindowIsOpenBringsItBackAndRebuildsNothing) {
    // The window shows before the host's first start has returned; a second start while that one is at work would be
    // refused, and there would be nothing to remind of.
    auto first = app.OnMainThread([](CSampleApp& sample) {
        sample.GetService();
        return sample.GetHost().OpenCheckWindow();
    });
    HWND window = nullptr;
    driver::Expect([&] { return (window = RunningApp::FindCheckWindow()) != nullptr; }, "the check window");
    EXPECT_TRUE(first.get());
    ShowWindow(window, SW_MINIMIZE);
    auto started = app.OnMainThread([](CSampleApp& sample) { return sample.GetHost().OpenCheckWindow(); });
    const HWND box = driver::WaitForMessageBox("Kelvora正在运行！");
    driver::SaveScreenshot(box, "main-already-running");
    driver::AnswerMessageBox("Kelvora正在运行！", IDOK);
    EXPECT_TRUE(started.get());
    EXPECT_EQ(RunningApp::FindCheckWindow(), window);
    EXPECT_FALSE(IsIconic(window));
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

TEST_F(CheckWindowTest, TheTipsLinkOpensTheGuidesResultAndNoGuideCheckRunsMeanwhile) {
    const auto guideChecks = [&] { return std::ranges::count(app.Host().GetCalls(), "Guide"); };
    const auto guideCheck = [&] {
        return app.OnMainThread([](CSampleApp& sample) {
            const std::string trigger = CSampleApp::kGuideTrigger;
            return sample.GetService().GuideCheck(&trigger, kTestDeadlineMs, false, false);
        });
    };
    ASSERT_TRUE(guideCheck().get());
    const HWND panel = NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator::GetTavrunGuideMgr()->GetGuideWnd();
    const HWND items = driver::WaitForControl(panel, NS_TAVRUN_GUIDE::IDC_GUIDE_ITEMS);
    driver::Click(panel, NS_TAVRUN_GUIDE::IDC_GUIDE_LINK);
    const HWND result = driver::WaitForWindow("Kelvora结果");
    driver::WaitForControl(result, IDC_RESULT_COUNTS);
    driver::WaitUntilGone(items);

    const auto checked = guideChecks();
    EXPECT_FALSE(guideCheck().get());
    EXPECT_EQ(guideChecks(), checked);

    driver::Click(result, IDC_RESULT_BACK);
    driver::WaitUntilGone(result);
    HWND window = nullptr;
    driver::Expect([&] { return (window = RunningApp::FindCheckWindow()) != nullptr; }, "the check window");
    driver::Click(window, SC_CLOSE);
    ExpectClosed(window);
}

TEST_F(CheckWindowTest, DeletingTheServiceInMidCheckEndsTheWindow) {
    app.Host().Hold(HostPoint::SecondFloor);
    const HWND window = Open();
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::Expect([&] { return app.Host().IsHeldAt(HostPoint::SecondFloor); }, "the second floor");
    app.OnMainThread([](CSampleApp& sample) { sample.DeleteService(); }).get();
    ExpectClosed(window);
    app.Host().Release(HostPoint::SecondFloor);

    const HWND again = Open();
    driver::Click(again, SC_CLOSE);
    ExpectClosed(again);
}

// The user asks for the trust list while the host's thread is busy, and the host deletes the service before it comes
// to making the list: the check window ends, and the list is never made for the window that has gone.
TEST_F(CheckWindowTest, DeletingTheServiceBeforeASideWindowIsMadeMakesNone) {
    const size_t logStart = ReadBytes(LibraryLogPath()).size();
    const HWND window = Open();
    driver::WaitForControl(window, IDC_TRUST_LINK);
    std::atomic<bool> held = false;
    auto deleted = app.OnMainThread([&](CSampleApp& sample) {
        held = true;
        // The link's request to this thread comes as a posted message, and waits behind this call.
        const bool requested = WaitForPostedMessage();
        sample.DeleteService();
        return requested;
    });
    driver::Expect([&] { return held.load(); }, "the host's thread to be held");
    driver::Click(window, IDC_TRUST_LINK);
    EXPECT_TRUE(deleted.get());
    ExpectClosed(window);
    app.OnMainThread([](CSampleApp&) {}).get();  // the request has been served
    EXPECT_EQ(driver::FindTopWindow("信任列表"), nullptr);
    // The window's thread was not left waiting for the host, and so was not ended by force.
    EXPECT_EQ(LogSince(logStart).find("Terminate it"), std::string::npos);
}

// The window system may take its time over destroying a window: Wine waits for the window manager when it hides one.
// Meanwhile the window still exists, on a thread that is busy. Holding the check window's thread so, as it destroys the
// window, the host starts the check again: the start waits for the old window and opens a new one, and does not take
// the old one for an open window.
class SlowDestroy {
public:
    SlowDestroy(HWND window, std::function<void()> meanwhile) {
        s_window = window;
        s_meanwhile = std::move(meanwhile);
        m_hook = SetWindowsHookExA(WH_CALLWNDPROC, Hold, nullptr, GetWindowThreadProcessId(window, nullptr));
    }
    ~SlowDestroy() { UnhookWindowsHookEx(m_hook); }

private:
    static constexpr DWORD kHoldMs = 1500;

    static LRESULT CALLBACK Hold(int code, WPARAM wParam, LPARAM lParam) {
        const auto* const call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_DESTROY && call->hwnd == s_window) {
            s_meanwhile();
            Sleep(kHoldMs);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND s_window = nullptr;
    static inline std::function<void()> s_meanwhile;
    HHOOK m_hook;
};

TEST_F(CheckWindowTest, ACheckStartsAtOnceAgainWhileItsLastWindowIsStillEnding) {
    const HWND window = Open();
    driver::WaitForControl(window, IDC_WHOLE_PROJECT);
    {
        const SlowDestroy slow(window, [&] { app.PostCommand(ID_HOST_CHECK); });
        driver::Click(window, SC_CLOSE);
        driver::Expect([&] { return !IsWindow(window); }, "the check window to end");
    }
    HWND again = nullptr;
    driver::Expect([&] { return (again = RunningApp::FindCheckWindow()) != nullptr; }, "a new check window");
    EXPECT_NE(again, window);
    EXPECT_EQ(driver::FindMessageBox("Kelvora正在运行！"), nullptr);
    driver::WaitForControl(again, IDC_WHOLE_PROJECT);
    driver::Click(again, SC_CLOSE);
    ExpectClosed(again);
}

}  // namespace
