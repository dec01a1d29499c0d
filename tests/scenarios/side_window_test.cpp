/*
 * Drives the check window, the trust list and the history as a user would, with real clicks and
 * keys, and compares what the sample host reports with what lands on disk. The fixture brings up
 * the rule service, a project folder and the running application, and its helpers move between
 * windows, waiting after a step until the next window or control is there. The tests lean on two
 * files: the result file of the latest check, whose path the host gives, and the trust list in the
 * project folder. Both are also read or written directly, while no check is running.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "models/results/result_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_set.h"
#include "resources/history.h"
#include "resources/main_window.h"
#include "resources/result_window.h"
#include "resources/trust_list.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

constexpr int kTabBarId = 20001, kErrorGridId = 20002, kHistoryListId = 6542;
// Counted from zero, as list view subitems are, so 4 is the fifth column. UntrustTheError clicks
// the middle of this cell.
constexpr int kTrustColumn = 4;

using Findings = std::vector<sample::Finding>;

// A list view's cell, in its client area.
CRect CellRect(HWND list, int row, int column) {
    CRect rect;
    // LVM_GETSUBITEMRECT reads its request from the rectangle that it then fills: the subitem's
    // index from top, the wanted part from left. Both must be set before the message is sent. For
    // subitem 0, LVIR_BOUNDS gives the whole row and not one cell; the callers here ask for 1 and
    // 4.
    rect.top = column;
    rect.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

bool Holds(const Findings& findings, const CString& guid) {
    return std::ranges::count(findings, guid.ToStd(), &sample::Finding::guid) > 0;
}

// Sorted, so that two checks compare equal whatever order they found things in. Duplicates stay,
// so an error reported twice still differs from one reported once.
std::vector<std::string> Guids(const Findings& findings) {
    std::vector<std::string> guids;
    std::ranges::transform(findings, std::back_inserter(guids), &sample::Finding::guid);
    std::ranges::sort(guids);
    return guids;
}

// A user of the sample application, with the real library, at its trust list and its history.
struct SideWindowTest : testing::Test {
    // Runs before the fixture's members are destroyed, so the application quits while its project
    // folder and the service still exist.
    void TearDown() override { EXPECT_EQ(app.Quit(), 0); }

    HWND Open() {
        const HWND window = app.OpenCheckWindow();
        driver::WaitForControl(window, IDC_WHOLE_PROJECT);
        return window;
    }
    void Close(HWND window) {
        driver::Click(window, SC_CLOSE);
        // Both conditions are needed before a test goes on: the window's end, and the host's
        // window taking input again, from which the next check window is opened.
        driver::Expect([&] { return !IsWindow(window) && IsWindowEnabled(app.Window()); }, "the check window gone");
    }
    // Checks the whole project and comes back to the start page. Answers what the host found.
    Findings CheckWholeProject(HWND window) {
        // Needs the start page and ends on it, so calls can follow one another. The re-check
        // button marks the summary, and the findings are copied there, before the window goes
        // back.
        driver::Click(window, IDC_WHOLE_PROJECT);
        driver::WaitForControl(window, IDC_RECHECK);
        const Findings findings = app.Host().GetFindings();
        driver::Click(window, IDC_RECHECK);
        driver::WaitForControl(window, IDC_WHOLE_PROJECT);
        return findings;
    }

    // Opens the trust list from the main window's link; the main window makes way for it.
    HWND OpenTrustList(HWND window) {
        driver::Click(window, IDC_TRUST_LINK);
        const HWND trustList = driver::WaitForWindow("信任列表");
        driver::WaitForControl(trustList, kErrorGridId);
        // The check window is hidden and not destroyed: its handle stays good, and CloseTrustList
        // waits for the same window to show again.
        driver::Expect([&] { return !IsWindowVisible(window); }, "the check window to make way");
        return trustList;
    }
    void CloseTrustList(HWND window, HWND trustList, int button) {
        driver::Click(trustList, button);
        driver::WaitUntilGone(trustList);
        driver::Expect([&] { return IsWindowVisible(window) != FALSE; }, "the check window back");
    }
    // The top group holds the one trusted error.
    static void UntrustTheError(HWND trustList) {
        const HWND errors = driver::WaitForControl(trustList, kErrorGridId);
        // The grid can exist before it has rows, and a click on row 0 needs one.
        driver::Expect([&] { return ListView_GetItemCount(errors) > 0; }, "the trusted error");
        driver::ClickAt(errors, CellRect(errors, 0, kTrustColumn).CenterPoint());
    }
    static void ShowRules(HWND trustList) {
        const HWND tabs = driver::WaitForControl(trustList, kTabBarId);
        CRect bar;
        GetClientRect(tabs, &bar);
        // The client area starts at 0, so a bar 400 wide is clicked at x = 300, in its right half.
        // The error grid's disappearance is the sign that the tab has changed.
        driver::ClickAt(tabs, {bar.right * 3 / 4, bar.CenterPoint().y});
        driver::Expect([&] { return driver::FindControl(trustList, kErrorGridId) == nullptr; }, "the rules tab");
    }

    // As if the user had trusted the error in an earlier session.
    void TrustOnDisk(const sample::Finding& error) {
        // Needs a finished check, since the error is looked up by its guid in the latest result
        // file. The ASSERT macros require a function that returns void, and they leave this
        // function alone: the calling test carries on after a failure.
        CCheckResultModel file(app.Host().GetResultPath());
        CheckResultItemMap errors;
        ASSERT_TRUE(file.Load() && file.GetAllErrorItems(errors));
        GetTrustErrorSet(trustPath)->AddError(errors.at(error.guid));
        ASSERT_TRUE(GetTrustErrorSet(trustPath)->Commit());
        ReleaseCaches();
    }
    static void ReleaseCaches() {
        ReleaseTrustRuleSets();
        ReleaseTrustErrorSets();
        ReleaseTrustListModels();
    }

    // Members are built from top to bottom and destroyed in reverse. The folder must come before
    // app and trustPath, which are both made from it.
    ConnectedService service;
    SampleProject folder;
    RunningApp app{folder.Path()};
    const CString trustPath = folder / "trust_list.xml";
};

// The steps build on one another through the trust list on disk: an error trusted, kept by Cancel,
// released by OK, then a floor of a rule trusted. The first check is the baseline for the later
// ones.
TEST_F(SideWindowTest, TheTrustListChangesTheNextChecks) {
    HWND window = Open();
    const Findings first = CheckWholeProject(window);
    ASSERT_GT(first.size(), 1u);
    Close(window);
    const sample::Finding& error = first.front();
    TrustOnDisk(error);

    window = Open();
    driver::ExpectText(window, IDC_TRUST_LINK, "已信任(1)");
    EXPECT_FALSE(Holds(CheckWholeProject(window), error.guid));

    // Taken off the list and cancelled: still trusted.
    HWND trustList = OpenTrustList(window);
    UntrustTheError(trustList);
    CloseTrustList(window, trustList, IDC_TRUST_CANCEL);
    driver::ExpectText(window, IDC_TRUST_LINK, "已信任(1)");
    EXPECT_FALSE(Holds(CheckWholeProject(window), error.guid));

    // And with OK: reported again.
    trustList = OpenTrustList(window);
    driver::SaveScreenshot(trustList, "scenario-trust-list-errors");
    UntrustTheError(trustList);
    CloseTrustList(window, trustList, IDC_TRUST_OK);
    // With nothing trusted the link shows no count at all, rather than a zero.
    driver::ExpectText(window, IDC_TRUST_LINK, "已信任");
    const Findings untrusted = CheckWholeProject(window);
    EXPECT_TRUE(Holds(untrusted, error.guid));
    // Guids stay the same from check to check, so equal sorted lists mean that the first check's
    // findings are all back, with nothing added.
    EXPECT_EQ(Guids(untrusted), Guids(first));

    // The first floor of the fourth rule of the tree, which the sample project breaks on two floors. The first rule
    // is selected when the tab opens.
    trustList = OpenTrustList(window);
    ShowRules(trustList);
    // Three steps down lead from the first rule to the fourth; Right then opens it, Down moves to
    // its first floor, and D trusts that floor, as the tree read back below confirms.
    for (int rule = 0; rule < 3; ++rule)
        driver::PressKey(VK_DOWN);
    driver::PressKey(VK_RIGHT);
    driver::PressKey(VK_DOWN);
    driver::PressKey('D');
    driver::SaveScreenshot(trustList, "scenario-trust-list-rules");
    CloseTrustList(window, trustList, IDC_TRUST_OK);
    driver::ExpectText(window, IDC_TRUST_LINK, "已信任(1)");

    // The saved tree has three levels here: category, rule, floor. One node on each means that the
    // keys trusted a single floor and left no other entry behind.
    const TrustRuleTree rules = GetTrustRuleSet(trustPath)->GetRules();
    ReleaseCaches();
    ASSERT_EQ(rules.size(), 1u);
    const TrustRuleNode& category = rules.begin()->second;
    ASSERT_EQ(category.children.size(), 1u);
    const TrustRuleNode& rule = category.children.begin()->second;
    ASSERT_EQ(rule.children.size(), 1u);
    const TrustRuleNode& floor = rule.children.begin()->second;
    // The trust sits on the floor itself, with nothing listed beneath it.
    EXPECT_TRUE(floor.trusted && floor.children.empty());

    const auto onTrustedFloor = [&](const sample::Finding& finding) {
        return finding.rule.bigCategoryName == category.name.ToStd() &&
               finding.rule.subCategoryName == rule.name.ToStd() && finding.floor == floor.name.ToStd();
    };
    const auto ofTrustedRule = [&](const sample::Finding& finding) {
        return finding.rule.bigCategoryName == category.name.ToStd() &&
               finding.rule.subCategoryName == rule.name.ToStd();
    };
    // Guards against an empty proof. With 2 findings on the trusted floor and 5 of the rule in
    // all, 3 must survive the next check, so dropping the whole rule would fail as surely as
    // dropping nothing.
    ASSERT_GT(std::ranges::count_if(untrusted, onTrustedFloor), 0);
    ASSERT_GT(std::ranges::count_if(untrusted, ofTrustedRule), std::ranges::count_if(untrusted, onTrustedFloor))
        << "the rule is found on other floors too";
    Findings expected = untrusted;
    std::erase_if(expected, onTrustedFloor);
    EXPECT_EQ(Guids(CheckWholeProject(window)), Guids(expected));
    Close(window);
}

TEST_F(SideWindowTest, TheHistoryListsTheUsersOwnResultsAndOpensOne) {
    HWND window = Open();
    driver::Click(window, IDC_CURRENT_FLOOR);
    driver::WaitForControl(window, IDC_RECHECK);
    const std::string own = app.Host().GetResultPath();
    Close(window);

    // Somebody else's result of the project, newer than the user's.
    const std::filesystem::path ownPath = CString(own).ToWide();
    const std::filesystem::path foreign = ownPath.parent_path() / L"check_29991231_235959_1.xml";
    std::filesystem::copy_file(ownPath, foreign);
    {
        // Turns the copy into another user's result: the time agrees with the file's name, the
        // path points at the copy, and the key differs from the user's. The block ends the model's
        // life before the window opens again.
        CCheckResultModel file(CString(foreign.wstring()));
        CheckingParamInfo param;
        ASSERT_TRUE(file.Load() && file.GetCheckingParam(param));
        param.time = "2999-12-31 23:59:59";
        param.privateKey = "bob's key";
        param.path = CString(foreign.wstring()).ToStd();
        ASSERT_TRUE(file.SetCheckingParam(param));
    }

    window = Open();
    EXPECT_TRUE(IsWindowEnabled(driver::WaitForControl(window, IDC_HISTORY)));
    driver::Click(window, IDC_HISTORY);
    const HWND history = driver::WaitForWindow("查看历史");
    const HWND list = driver::WaitForControl(history, kHistoryListId);
    // Two result files lie in the folder, and one row means that the foreign one was left out
    // although it is newer.
    EXPECT_EQ(ListView_GetItemCount(list), 1);
    driver::SaveScreenshot(history, "scenario-history");
    driver::DoubleClickAt(list, CellRect(list, 0, 1).CenterPoint());
    driver::WaitUntilGone(history);
    driver::WaitForControl(window, IDC_RECHECK);
    EXPECT_FALSE(driver::FindControl(window, IDC_WHOLE_PROJECT));
    // Being left out of the list must not cost a file its place on disk.
    EXPECT_TRUE(std::filesystem::exists(ownPath));
    EXPECT_TRUE(std::filesystem::exists(foreign));
    Close(window);
}

// The user deletes a result file while its window is open. Going back does not make the file again, and the history
// lets that result go and keeps the earlier one.
TEST_F(SideWindowTest, AResultDeletedWhileItsWindowIsOpenStaysDeleted) {
    const HWND window = Open();
    CheckWholeProject(window);
    // Taken now, because the host gives the path of its latest check and the next one replaces it.
    const std::filesystem::path kept = CString(app.Host().GetResultPath()).ToWide();
    driver::Click(window, IDC_WHOLE_PROJECT);
    driver::WaitForControl(window, IDC_RECHECK);
    const std::filesystem::path deleted = CString(app.Host().GetResultPath()).ToWide();
    ASSERT_NE(kept, deleted);

    driver::Click(window, IDC_VIEW_ERRORS);
    const HWND result = driver::WaitForWindow("Kelvora结果");
    // The counts show that the result window is up before its file is removed.
    driver::WaitForControl(result, IDC_RESULT_COUNTS);
    ASSERT_TRUE(std::filesystem::remove(deleted));
    // Marks the end of the log, so that the search below sees just what going back adds.
    const size_t logStart = ReadBytes(LibraryLogPath()).size();
    driver::Click(result, IDC_RESULT_BACK);
    driver::WaitUntilGone(result);
    driver::WaitForControl(window, IDC_RECHECK);
    EXPECT_FALSE(std::filesystem::exists(deleted));
    EXPECT_NE(LogSince(logStart).find("Save result file"), std::string::npos);

    driver::Click(window, IDC_RECHECK);
    EXPECT_TRUE(IsWindowEnabled(driver::WaitForControl(window, IDC_HISTORY)));
    driver::Click(window, IDC_HISTORY);
    const HWND history = driver::WaitForWindow("查看历史");
    // Two checks were made; the deleted result is gone from the list and the earlier one remains.
    EXPECT_EQ(ListView_GetItemCount(driver::WaitForControl(history, kHistoryListId)), 1);
    driver::Click(history, IDC_HISTORY_CANCEL);
    driver::WaitUntilGone(history);
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(deleted));
    Close(window);
}

}  // namespace
