// Runs a check in the sample application as a user would, with real input, and says what it found and where the
// picture of each window is. Answers 1 when a step fails.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "models/results/result_model.h"
#include "net/guide_mgr.h"
#include "resources/history.h"
#include "resources/main_window.h"
#include "resources/result_window.h"
#include "resources/templates.h"
#include "resources/trust_list.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

// The trust-list window's tabs and errors, and the history's list, which have no ids of the resources.
constexpr int kTrustTabBarId = 20001, kTrustErrorGridId = 20002, kHistoryListId = 6542;

// The terminal reads UTF-8; the library's texts are in the system's code page.
std::string Utf8(const CString& text) {
    // Goes by way of UTF-16, since the conversion from the code page to UTF-8 takes two steps.
    const std::wstring wide = text.ToWide();
    // One UTF-16 unit needs at most three bytes: the two units of 修复 get room for six and use six,
    // while a surrogate pair gets six and uses four.
    std::string utf8(wide.size() * 3, '\0');
    // The length is passed, so no terminator is counted, and the result shrinks to the bytes
    // written. An empty text converts to 0 bytes and stays empty.
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

// The steps share `m_window` and the page it shows: each starts where the one before it ended, so
// moving or leaving out a step can break those after it.
class Tour {
public:
    Tour() : m_app(m_folder.Path()) {}

    // Runs the steps in order and stops at the first that throws, because the next would start
    // from the wrong page. The result becomes the exit code of the program.
    int Run() {
        const std::pair<const char*, void (Tour::*)()> steps[] = {
            {"open the check window", &Tour::Open},
            {"check the whole project", &Tour::CheckWholeProject},
            {"read, search, locate, fix and trust the errors", &Tour::ReadTheErrors},
            {"check the current floor", &Tour::CheckCurrentFloor},
            {"check a custom range", &Tour::CheckCustomRange},
            {"make a personal template without the first category, and check with it", &Tour::ManageTemplates},
            {"pause, continue and cancel a check", &Tour::PauseAndCancel},
            {"look back at the history", &Tour::LookBackAtTheHistory},
            {"review the trust list", &Tour::ReviewTheTrustList},
            {"close the check window", &Tour::Close},
            {"follow a tip of the assistant panel", &Tour::FollowGuideTip},
            {"answer the two tips", &Tour::AnswerTips},
        };
        for (const auto& [name, step] : steps) {
            try {
                (this->*step)();
                std::printf("ok      %s\n", name);
            } catch (const std::exception& error) {
                std::printf("FAILED  %s: %s\n", name, Utf8(error.what()).c_str());
                return 1;
            }
            // A piped stdout is buffered in blocks; without this the finished steps would not show
            // while a later one runs or hangs.
            std::fflush(stdout);
        }
        // Reached when every step has passed. A result of Quit other than 0 still fails the tour:
        // the comma expression prints the reason and yields 1.
        return m_app.Quit() == 0 ? 0 : (std::puts("FAILED  the host got back less than it handed out"), 1);
    }

private:
    // Wine shows the Linux root as drive Z:, where the user finds the picture.
    void Shoot(HWND window, const char* name) {
        // Waits for the window to be painted first, and throws when the picture cannot be written,
        // which fails the step.
        std::string path = Utf8(driver::SaveScreenshot(window, name));
        // Z:\home\a\screenshots\tour-summary.png is printed as
        // /home/a/screenshots/tour-summary.png. A path on another drive keeps its letter and just
        // gets its slashes turned.
        if (path.starts_with("Z:"))
            path.erase(0, 2);
        std::ranges::replace(path, '\\', '/');
        std::printf("        picture of %s: %s\n", name, path.c_str());
    }
    // Looks once, without waiting, and counts visible controls alone; wrap it in Expect where the
    // page may still be changing.
    bool IsShown(int id) const { return driver::FindControl(m_window, id) != nullptr; }
    // The button for checking again stands for the summary page: once it is visible, the check has
    // ended and its result can be read.
    void WaitForSummary() {
        driver::Expect([&] { return IsShown(IDC_RECHECK); }, "the summary");
    }
    // Needs the summary page, where the button is. Waiting for the start page's button here lets
    // the callers click on that page at once.
    void BackToStart() {
        driver::Click(m_window, IDC_RECHECK);
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
    }
    // Reads the result file anew at each call, so the numbers are those of the latest result. Call
    // it when the summary shows, and keep the value if a later check is to be compared with it.
    CheckResultOverview Overview() {
        CCheckResultModel file(m_app.Host().GetResultPath());
        CheckResultOverview overview;
        if (!file.Load() || !file.GetOverview(overview))
            throw std::runtime_error("the result file has no overview");
        return overview;
    }
    // The findings of the last check in its first category.
    int FirstCategoryFindings() {
        const CheckResultOverview overview = Overview();
        if (overview.categories.empty())
            throw std::runtime_error("the result file has no categories");
        const CheckResultCategory& first = overview.categories.front();
        // Adds up the three severities: 3 errors, 2 suspected and 1 reminder make 6.
        return first.errorCount + first.suspectedErr + first.remindErr;
    }
    void Report() {
        const CheckResultOverview overview = Overview();
        std::printf("        %d floors, %d items: %d certain errors, %d suspected errors, %d reminders; by category:\n",
                    overview.floorCount, overview.itemCount, overview.errorCount, overview.suspectedErr,
                    overview.remindErr);
        for (const CheckResultCategory& category : overview.categories)
            std::printf("          %s: %d, %d, %d\n", Utf8(category.name).c_str(), category.errorCount,
                        category.suspectedErr, category.remindErr);
    }

    void Open() {
        m_window = m_app.OpenCheckWindow();
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
        Shoot(m_window, "tour-start-page");
    }

    void CheckWholeProject() {
        driver::Click(m_window, IDC_WHOLE_PROJECT);
        WaitForSummary();
        Shoot(m_window, "tour-summary");
        Report();
    }

    // The host's calls since `before` that were that action.
    int CallsOf(const char* action, size_t before) {
        // Works on one list taken at the start, so that the begin and end below belong together
        // while the host goes on adding calls.
        const std::vector<std::string> calls = m_app.Host().GetCalls();
        // The limit keeps the start inside the list: with `before` 12 and 10 calls it begins at
        // the end and counts 0. Whole texts are compared, so a 批量修复 is not counted as a 修复.
        return static_cast<int>(std::count(calls.begin() + std::min(before, calls.size()), calls.end(), action));
    }
    // Steps down the tree, pressing `key` on each row, until the host has been asked for the action.
    void PressUntilAsked(HWND result, WORD key, const char* action, int rows = 30) {
        constexpr DWORD kKeyMs = 400;
        // Taken before the first key, so that earlier calls of the same action do not count. It
        // stays fixed over the rows: an answer later than `kKeyMs` is still noticed at the next
        // row.
        const size_t before = m_app.Host().GetCalls().size();
        for (int row = 0; row < rows; ++row) {
            // With a single row the key goes to the row that is already selected.
            if (rows > 1)
                driver::PressKey(VK_DOWN);
            driver::PressKey(key);
            // Running out of time is no failure here, it means that this row has nothing to offer.
            // Thirty such rows cost about 12 seconds.
            if (WaitUntil([&] { return CallsOf(action, before) > 0; }, kKeyMs)) {
                // The host may be asked while the result window is still disabled, and keys
                // pressed then would be lost to the next step.
                driver::Expect([&] { return IsWindowEnabled(result) != FALSE; }, "the result window idle");
                return;
            }
        }
        Shoot(result, "tour-result-no-answer");
        throw std::runtime_error(std::string("no row was ") + action);
    }

    void ReadTheErrors() {
        driver::Click(m_window, IDC_VIEW_ERRORS);
        const HWND result = driver::WaitForWindow("Kelvora结果");
        driver::WaitForControl(result, IDC_RESULT_COUNTS);
        Shoot(result, "tour-result");
        std::printf("        %s\n", Utf8(driver::TextOf(driver::FindControl(result, IDC_RESULT_COUNTS))).c_str());

        const HWND searchBox = driver::WaitForControl(result, IDC_SEARCH_BOX);
        // The click gives the box the focus; typed text goes wherever the focus is.
        driver::ClickAt(searchBox, {20, 10});
        driver::TypeText("KZ");
        driver::PressKey(VK_RETURN);
        const HWND matches = driver::WaitForControl(GetParent(searchBox), IDC_SEARCH_RESULT);
        // The slash must have something before it: "1/5" finds it at 1 and passes, while an empty
        // text gives a negative position and goes on waiting.
        driver::Expect([&] { return driver::TextOf(matches).Find('/') > 0; }, "the matches");
        std::printf("        matches of KZ: %s\n", Utf8(driver::TextOf(matches)).c_str());

        for (int level = 0; level < 5; ++level)
            driver::Click(result, IDC_RESULT_EXPAND);
        // Takes the focus from the search box to the grid, so that the letters below act as keys
        // on a row and are not typed as a search.
        driver::ClickAt(driver::WaitForControl(result, IDC_RESULT_GRID), {250, 45});
        PressUntilAsked(result, 'A', "定位");
        PressUntilAsked(result, 'S', "修复", 1);  // the error that was located
        // The caption buttons are found as controls whose ids are the system commands, so Click
        // works on them too.
        driver::Click(result, SC_MAXIMIZE);
        driver::Expect([&] { return IsZoomed(result) != FALSE; }, "the result window maximised");
        Shoot(result, "tour-result-maximised");
        // The search for a row to locate went down 30 rows at most, so 40 steps up more than undo
        // it and the next search starts above that row.
        for (int row = 0; row < 40; ++row)
            driver::PressKey(VK_UP);
        // The same key as for the single fix: which action the host is asked for depends on the
        // row, so this walks until a row brings the batch one.
        PressUntilAsked(result, 'S', "批量修复");
        driver::PressKey(VK_DOWN);
        // Nothing is waited for here; the effect is seen below, when the saved trust list differs
        // from before.
        driver::PressKey('D');
        const CString trustFile = m_folder / "trust_list.xml";
        // Must be read before the click that saves, or there would be nothing to compare with.
        const std::string untrusted = ReadBytes(trustFile);
        driver::Click(result, IDC_RESULT_TRUST_LIST);  // which saves the trust list, and opens it over the window
        // Read once the list is up: a reader that holds the file while it is replaced makes the save fail.
        const HWND trustList = driver::WaitForWindow("信任列表");
        driver::Expect([&] { return ReadBytes(trustFile) != untrusted; }, "the trust list saved");
        driver::WaitForControl(trustList, kTrustErrorGridId);
        Shoot(trustList, "tour-result-trust-list");
        driver::Click(trustList, IDC_TRUST_CANCEL);
        driver::WaitUntilGone(trustList);
        driver::Expect([&] { return IsWindowVisible(result) != FALSE; }, "the result window back");
        Shoot(result, "tour-result-trusted");
        driver::Click(result, IDC_RESULT_BACK);
        driver::WaitUntilGone(result);
        // The next step begins with BackToStart, which needs this page.
        WaitForSummary();
        // From 0, so these are the totals since the host began to record.
        std::printf("        asked the host: %d located, %d fixed, %d batch-fixed\n", CallsOf("定位", 0),
                    CallsOf("修复", 0), CallsOf("批量修复", 0));
    }

    void CheckCurrentFloor() {
        BackToStart();
        driver::Click(m_window, IDC_CURRENT_FLOOR);
        WaitForSummary();
        Report();
    }

    void CheckCustomRange() {
        BackToStart();
        driver::Click(m_window, IDC_CUSTOM_CHECK);
        const HWND range = driver::WaitForWindow("检查范围");
        driver::WaitForControl(range, IDC_START_RANGE);
        Shoot(range, "tour-check-range");
        // With every floor chosen, the result also serves ManageTemplates as its number to compare
        // with.
        driver::Click(range, IDC_SELECT_ALL_FLOORS);
        driver::Click(range, IDC_START_RANGE);
        WaitForSummary();
        Report();
    }

    void ManageTemplates() {
        // Taken from the result of the step before, and before the check below replaces it.
        const int before = FirstCategoryFindings();
        BackToStart();
        driver::Click(m_window, IDC_TEMPLATE_BUTTON);
        const HWND manager = driver::WaitForWindow("检查模板");
        const HWND tree = driver::WaitForControl(manager, IDC_RULE_TREE);
        // The first category opens by its name, and its first rule's table by a double click on the rule.
        constexpr int kRow = 28;
        // Rows answer where they were painted, as the user saw them.
        const auto click = [tree](CPoint point) { driver::ClickAt(tree, point); };
        // Half a row down is the middle of a row: y is 14 for the first and 28 + 14 = 42 for the
        // second.
        click({60, kRow / 2});
        driver::DoubleClickAt(tree, {120, kRow + kRow / 2});
        driver::Expect([&] { return driver::FindControl(tree, IDC_FIRST_SCOPE_TREE) != nullptr; }, "the rule's table");
        Shoot(manager, "tour-template-manager");

        // The built-in template refuses the edit and is saved as a personal one, which then loses its first category.
        click({17, kRow / 2});
        driver::AnswerMessageBox("不支持用户修改", 100);
        const HWND saveAs = driver::WaitForWindow("另存模板");
        Shoot(saveAs, "tour-template-save-as");
        // No click comes first: the name goes to the control that has the focus when the dialog
        // opens.
        driver::TypeText("Tour");
        driver::PressKey(VK_RETURN);
        driver::WaitUntilGone(saveAs);
        // The title shows that the manager has changed to the personal template; before that, the
        // next click would be refused again.
        driver::ExpectText(manager, IDC_TEMPLATE_TITLE, "Tour");
        click({22, kRow / 2});
        driver::Click(manager, IDC_TEMPLATE_SAVE);
        // Exactly one request: a second save would make this wait run out as well.
        driver::Expect([&] { return m_service.GetRequests("modifyKelvoraTemplate").size() == 1; }, "the save");
        // The service sees the request before the manager has dealt with the answer, and a
        // disabled window takes no click.
        driver::Expect([&] { return IsWindowEnabled(manager) != FALSE; }, "the manager after the save");
        Shoot(manager, "tour-template-edited");
        driver::Click(manager, IDC_TEMPLATE_APPLY);
        driver::WaitUntilGone(manager);

        driver::Click(m_window, IDC_WHOLE_PROJECT);
        WaitForSummary();
        Report();
        const int after = FirstCategoryFindings();
        std::printf("        the first category found %d before and %d with the personal template\n", before, after);
        // Having 0 before also fails, since 0 after would then prove nothing: 7 and 0 pass, 7 and
        // 2 fail, 0 and 0 fail.
        if (before == 0 || after != 0)
            throw std::runtime_error("the unticked category still has findings");
    }

    void PauseAndCancel() {
        BackToStart();
        // Set before the check starts, so that the check cannot run past the second floor before
        // it is paused or cancelled.
        m_app.Host().Hold(HostPoint::SecondFloor);
        driver::Click(m_window, IDC_WHOLE_PROJECT);
        driver::Click(m_window, IDC_PAUSE_CHECK);
        driver::WaitForControl(m_window, IDC_CONTINUE_CHECK);
        Shoot(m_window, "tour-paused");
        driver::Click(m_window, IDC_CONTINUE_CHECK);
        // Not during the floor switch, which holds back a cancel.
        driver::Expect([&] { return m_app.Host().IsHeldAt(HostPoint::SecondFloor); }, "the second floor");
        // An empty text means that the floor has not been shown yet.
        driver::Expect([&] { return driver::TextOf(driver::FindControl(m_window, IDC_PROGRESS_BAR)) != ""; },
                       "the floor on the progress bar");
        Shoot(m_window, "tour-running");
        driver::Click(m_window, IDC_CANCEL_CHECK);
        const HWND question = driver::WaitForMessageBox("您确定取消吗");
        Shoot(question, "tour-cancel-question");
        driver::AnswerMessageBox("您确定取消吗", IDOK);
        // A cancelled check leads to the start page and not to the summary, so the history step
        // can click there directly.
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
        // Let go after the cancel has taken effect; released sooner, the check could go on while
        // the question is open.
        m_app.Host().Release(HostPoint::SecondFloor);
    }

    void LookBackAtTheHistory() {
        driver::Click(m_window, IDC_HISTORY);
        const HWND history = driver::WaitForWindow("查看历史");
        const HWND list = driver::WaitForControl(history, kHistoryListId);
        std::printf("        %d results of the user\n", ListView_GetItemCount(list));
        Shoot(history, "tour-history");
        driver::Click(history, IDC_HISTORY_OPEN);  // the newest, which is checked
        driver::WaitUntilGone(history);
        WaitForSummary();
        BackToStart();
    }

    // From the main window's link: the error trusted in the result window, and the rules of the newest result.
    void ReviewTheTrustList() {
        driver::Click(m_window, IDC_TRUST_LINK);
        const HWND trustList = driver::WaitForWindow("信任列表");
        driver::WaitForControl(trustList, kTrustErrorGridId);
        Shoot(trustList, "tour-trust-list-errors");
        const HWND tabs = driver::WaitForControl(trustList, kTrustTabBarId);
        CRect bar;
        GetClientRect(tabs, &bar);
        // Three quarters across is the middle of the right half: x is 300 on a bar 400 wide.
        driver::ClickAt(tabs, {bar.right * 3 / 4, bar.CenterPoint().y});
        // The search passes over hidden controls, so the error grid counts as gone whether it was
        // hidden or destroyed.
        driver::Expect([&] { return driver::FindControl(trustList, kTrustErrorGridId) == nullptr; }, "the rules tab");
        driver::PressKey(VK_RIGHT);  // opens the first rule
        Shoot(trustList, "tour-trust-list-rules");
        driver::Click(trustList, IDC_TRUST_CANCEL);
        driver::WaitUntilGone(trustList);
        driver::Expect([&] { return IsWindowVisible(m_window) != FALSE; }, "the check window back");
        std::printf("        trust link: %s\n",
                    Utf8(driver::TextOf(driver::FindControl(m_window, IDC_TRUST_LINK))).c_str());
    }

    void Close() {
        driver::Click(m_window, SC_CLOSE);
        // Hidden is not enough: the window must be destroyed, and the host enabled again.
        // `m_window` is a dead handle from here until it is set anew.
        driver::Expect([&] { return !IsWindow(m_window) && IsWindowEnabled(m_app.Window()); },
                       "the host's window to take input again");
        Shoot(m_app.Window(), "tour-host");
    }

    // The quick check of the assistant panel, and the first of its findings chosen.
    void FollowGuideTip() {
        m_app.PostCommand(ID_HOST_GUIDE_CHECK);
        HWND items = nullptr;
        driver::Expect(
            [&] {
                // Asked again on every pass, because the panel may not exist yet; `items` keeps
                // the list box of the pass that succeeded.
                const HWND panel = NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator::GetTavrunGuideMgr()->GetGuideWnd();
                items = panel ? GetDlgItem(panel, NS_TAVRUN_GUIDE::IDC_GUIDE_ITEMS) : nullptr;
                return items && SendMessageA(items, LB_GETCOUNT, 0, 0) > 0;
            },
            "the tip's findings");
        Shoot(m_app.Window(), "tour-guide-tip");
        RECT first{};
        // The rectangle is in the list box's client area, which is what ClickAt expects, so it
        // needs no conversion.
        SendMessageA(items, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        driver::ClickAt(items, CRect(first).CenterPoint());
        const HWND result = driver::WaitForWindow("Kelvora结果");
        driver::WaitForControl(result, IDC_RESULT_COUNTS);
        Shoot(result, "tour-guide-result");
        driver::Click(result, IDC_RESULT_BACK);
        driver::WaitUntilGone(result);
        // Close left the old handle behind, so the new check window is looked up before the
        // picture and the second Close use it.
        driver::Expect([&] { return (m_window = RunningApp::FindCheckWindow()) != nullptr; }, "the check window");
        Shoot(m_window, "tour-guide-outcome");
        Close();
    }

    void AnswerTip(KelvoraTipKind kind, int button, const char* name) {
        // ShowTip answers when the tip has been closed, so it runs on the application's main
        // thread while this thread clicks. The answer is collected at the end; asking for it
        // before the click would wait for ever.
        auto answer = m_app.OnMainThread([kind](CSampleApp& sample) { return sample.ShowTip(kind); });
        HWND tip = nullptr;
        // The title alone could match another window of that name, so the button must be there
        // too.
        driver::Expect([&] { return (tip = driver::FindTopWindow("Varekio")) && driver::FindControl(tip, button); },
                       "the tip");
        Shoot(tip, name);
        driver::Click(tip, button);
        driver::WaitUntilGone(tip);
        if (answer.get() != kTipSecondChoice)
            throw std::runtime_error("the tip did not answer the second choice");
    }

    void AnswerTips() {
        // Each tip has its own button for the second choice, and both must give the same answer.
        AnswerTip(kTipKelvora, IDC_CALCULATE, "tour-tip");
        AnswerTip(kTipLocalKelvora, IDC_LOCAL_CHECK, "tour-local-tip");
    }

    // The order of these members matters: `m_app` is built from the path of `m_folder`, so it
    // comes after it. They are destroyed in reverse, which ends the application before its folder
    // and the service go.
    ConnectedService m_service;
    SampleProject m_folder;
    RunningApp m_app;
    // The check window: set by Open, and again by FollowGuideTip after the first Close.
    HWND m_window = nullptr;
};

}  // namespace

// Run reports a failed step itself. This handler takes what is thrown outside the steps, such as
// while the members of Tour are built.
int main() try { return Tour().Run(); } catch (const std::exception& error) {
    std::printf("FAILED  to start: %s\n", error.what());
    return 1;
}
