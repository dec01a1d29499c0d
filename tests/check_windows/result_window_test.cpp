/*
 * Works the result window as a user does, with clicks and keys, over the result file of a sample
 * project, and then checks the tree, the files and the host. The fixture opens the window and
 * offers helpers that find a node, bring its cell into view and answer the point to click. Much of
 * the window's work ends after the click that began it, so a test waits for a sign of it before it
 * goes on. Several tests close the window and open another, or drop the trust sets held in memory,
 * so that what they see next has come from disk.
 */
#include "resources/result_window.h"

#include <cstdio>

#include "afx/app.h"
#include "check_windows/result/dlg_check_result.h"
#include "checked_project.h"
#include "foundation/file_util.h"
#include "foundation/text_util.h"
#include "foundation/window_stack.h"
#include "models/trust/trust_error_set.h"
#include "resources/module.h"
#include "resources/trust_list.h"
#include "result_tree/fix_job.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/trust_error_item.h"
#include "skin/hot_button.h"
#include "support/window_driver.h"

namespace {

class ResultWindowTest : public testing::Test {
protected:
    void Open(ResultFilter filter = ResultFilter::All) {
        // A new object for each call, so nothing the earlier window kept in memory carries over; a
        // test may open again once the window has gone. The host, the paths and the recorder are
        // handed over before Create, so that they are there while the window sets itself up.
        window = std::make_unique<CDlgCheckResult>(nullptr);
        window->SetHost(&project.host);
        window->SetResultFile(project.resultPath, {});
        window->SetResultFilter(filter);
        window->SetNotify(&exits);
        window->SetSortConfPath(sortConf);
        const CAutoSetResHandle resources;
        ASSERT_TRUE(window->Create(IDD_CHECK_RESULT, nullptr));
        EXPECT_FALSE(window->IsWindowVisible()) << "the opener places the window before it shows it";
        window->PlaceWindow(nullptr);
        window->ShowWindow(SW_SHOW);
    }
    CResultTreeGrid& Grid() { return window->GetGrid(); }
    HWND Control(int id) { return driver::WaitForControl(*window, id); }
    // Its controls share ids with the window's own.
    HWND SearchBar() { return GetParent(Control(IDC_SEARCH_RESULT)); }
    HWND SearchControl(int id) { return driver::WaitForControl(SearchBar(), id); }

    // The first node, in tree order, that passes.
    CTreeNode& Find(const std::function<bool(CTreeNode&)>& passes) {
        // Next is called once before the first look, so passes is not handed the place where Begin
        // stands. The reference answered is good until the tree is rebuilt; after that a test
        // finds the node again by its key.
        CTreeNodeIterator walk = Grid().GetRootNode().Begin();
        for (walk.Next(); !walk.IsEnd(); walk.Next()) {
            if (passes(*walk.Current()))
                return *walk.Current();
        }
        // A throw instead of null lets callers use the node at once. Gtest reports it as a
        // failure, except where a test expects it to show that no such node is there.
        throw std::runtime_error("no such node");
    }
    static CGridFixItem& FixCell(const CTreeNode& node) { return *node.GetItem<CGridFixItem>(kFixColumn); }
    // Opens its groups and shows its row.
    CPoint Show(const CTreeNode& node, int column) {
        // Goes from the node's parent up to the root, which is not touched: for a leaf in B within
        // A it opens B, then A.
        for (CTreeNode* group = node.GetParent(); !group->IsRoot(); group = group->GetParent())
            group->SetCollapsed(FALSE);
        // The index is asked for after the groups are open, because opening them puts rows in and
        // moves the ones below. The cell's place is taken last, after the scrolling.
        Grid().EnsureVisible(node.GetRow()->GetIndex(), FALSE);
        Grid().UpdateWindow();
        return Grid().GetCellRect(node.GetRow()->GetIndex(), column).CenterPoint();
    }
    void ExpectIdle() {
        // The window is disabled while a request is under way, and a click or key meant for it
        // would be lost. Tests wait here before their next input.
        driver::Expect([&] { return window->IsWindowEnabled(); }, "the window idle again");
    }
    void Back() {
        driver::Click(*window, IDC_RESULT_BACK);
        // The object outlives its window, so it can still be asked; its handle is null once the
        // window is destroyed.
        driver::Expect([&] { return !window->GetSafeHwnd(); }, "the window gone");
    }
    // Opens every level, as the user does with the expand button, and answers the rows shown then.
    std::vector<CTreeGridRow*> ExpandAll() {
        // No row count is -1, so the button is pressed at least once, and then until a press adds
        // no row. With 2, 4 and then 10 rows that takes three presses, the last of which changes
        // nothing.
        for (int shown = -1; shown != Grid().GetRowCount();) {
            shown = Grid().GetRowCount();
            window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_EXPAND, BN_CLICKED));
        }
        std::vector<CTreeGridRow*> rows;
        for (int index = 0; index < Grid().GetRowCount(); ++index)
            rows.push_back(Grid().GetRow<CTreeGridRow>(index));
        return rows;
    }
    bool IsHideIgnoredTicked() {
        return SendMessageA(SearchControl(IDC_SEARCH_HIDE_IGNORED), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    CheckedProject project;
    const TempFolder settings;
    // Made from the folder above, and so declared after it. The file is not there until a window
    // saves its order.
    const CString sortConf = settings / "sort_conf.xml";
    ExitRecorder exits;
    // Declared last and so destroyed first, while the host, the settings folder and the recorder
    // it was given still exist.
    std::unique_ptr<CDlgCheckResult> window;
};

TEST_F(ResultWindowTest, ShowsTheCountsAndTheTreeAndGoesBack) {
    Open();
    // The expected counts come from the file, read apart from the window. Each comparison below
    // adds 1 or 0.
    const CheckResultItemMap errors = project.ErrorsOnDisk();
    int confirmed = 0, suspected = 0, remind = 0;
    for (const auto& [key, error] : errors) {
        const CString& level = error.levels.NameOf(kLevelErrorLevel);
        confirmed += level == kErrorLevelConfirmed;
        suspected += level == kErrorLevelSuspected;
        remind += level == kErrorLevelRemind;
    }
    driver::ExpectText(*window, IDC_RESULT_COUNTS,
                       CString::Formatted("确定错误%d个，疑似错误%d个，提醒%d个", confirmed, suspected, remind));
    driver::ExpectText(*window, IDC_RESULT_WARNING, "极有可能给您带来巨大损失");
    // An error is a leaf and a group is not, so the leaves must match the errors one for one.
    EXPECT_EQ(Grid().GetRootNode().CollectLeaves().size(), errors.size());
    EXPECT_TRUE(Grid().GetSelectedCell());
    EXPECT_EQ(WindowStack::Front(), window->GetSafeHwnd());
    driver::SaveScreenshot(*window, "result_window");

    driver::Click(*window, SC_MAXIMIZE);
    driver::Expect([&] { return window->IsZoomed(); }, "a maximised window");
    // A dialog ends on Escape and Enter by default, and a window full of results must not be lost
    // to a stray key.
    driver::PressKey(VK_ESCAPE);
    driver::PressKey(VK_RETURN);
    Grid().ExpandOneLevel();
    driver::SaveScreenshot(*window, "result_window_maximised");
    EXPECT_TRUE(window->IsWindowVisible()) << "neither key ends the window";

    driver::Click(*window, IDC_RESULT_BACK);
    driver::Expect([&] { return !window->GetSafeHwnd(); }, "the window gone");
    // The recorder tells the back button from closing the window, which gives "close" in a later
    // test.
    EXPECT_EQ(exits.exits, std::vector<std::string>{"back"});
    EXPECT_TRUE(WindowStack::IsEmpty());
}

// "下一个" walks to the last match and "上一个" back to the first; each turns off at its end, and on a step away.
TEST_F(ResultWindowTest, TheSearchBarWalksTheMatchesToEitherEnd) {
    Open();
    const HWND box = SearchControl(IDC_SEARCH_BOX);
    // The click gives the box the focus, which the typed keys go to.
    driver::ClickAt(box, {20, 10});
    driver::TypeText("KZ");
    driver::PressKey(VK_RETURN);
    int matches = 0;
    // sscanf answers how many numbers it read, so 1 means that the text starts with "1/" and that
    // the total is now in matches.
    driver::Expect([&] { return std::sscanf(driver::TextOf(SearchControl(IDC_SEARCH_RESULT)), "1/%d", &matches) == 1; },
                   "the first match");
    // With three or more there is a match in the middle, where both buttons must be on.
    ASSERT_GT(matches, 2);
    // Of 5 matches, the first has just the next button on, the third has both, and the fifth has
    // just the previous one.
    const auto expectAt = [&](int match) {
        driver::ExpectText(SearchBar(), IDC_SEARCH_RESULT, CString::Formatted("%d/%d", match, matches));
        EXPECT_EQ(IsWindowEnabled(SearchControl(IDC_SEARCH_PREV)) != FALSE, match > 1) << match;
        EXPECT_EQ(IsWindowEnabled(SearchControl(IDC_SEARCH_NEXT)) != FALSE, match < matches) << match;
    };
    expectAt(1);
    for (int match = 2; match <= matches; ++match) {
        driver::Click(SearchBar(), IDC_SEARCH_NEXT);
        expectAt(match);
    }
    driver::SaveScreenshot(*window, "result_window_search");
    // The walk forward ended on the last match, so with 5 matches the way back shows 4, 3, 2, 1.
    for (int match = matches - 1; match >= 1; --match) {
        driver::Click(SearchBar(), IDC_SEARCH_PREV);
        expectAt(match);
    }

    driver::ClickAt(box, {20, 10});
    // One press for each letter of "KZ". The emptied box clears the result without Enter.
    for (int i = 0; i < 2; ++i)
        driver::PressKey(VK_BACK);
    driver::ExpectText(SearchBar(), IDC_SEARCH_RESULT, "");
    EXPECT_FALSE(IsWindowEnabled(SearchControl(IDC_SEARCH_NEXT)));

    driver::TypeText("没有这种构件");
    driver::PressKey(VK_RETURN);
    driver::ExpectText(SearchBar(), IDC_SEARCH_RESULT, "未找到匹配项!");
    // Escape inside the search box must not close the window either.
    driver::PressKey(VK_ESCAPE);
    EXPECT_TRUE(window->IsWindowVisible());
}

// A new user's round: one error located, one fixed, a group batch-fixed and one trusted; the files say so, and a
// check afterwards no longer finds them.
TEST_F(ResultWindowTest, LocatesFixesBatchFixesAndTrustsForGood) {
    Open();
    // An error that the host can fix and that nobody has fixed yet. The three kinds of error
    // picked below must not overlap, or the final check could not tell their effects apart.
    const auto fixable = [](CTreeNode& node) {
        return node.IsLeaf() && FixCell(node).GetActions().canFix && !FixCell(node).IsFixed();
    };
    CTreeNode& located = Find(fixable);
    // The click selects the row, and the key then acts on the selection.
    driver::ClickAt(Grid(), Show(located, kNameColumn));
    driver::PressKey('A');
    driver::Expect([&] { return project.host.GetCalls().back() == kActionLocate; }, "a locate request");
    ExpectIdle();
    // The error's argument is the id of the component that the host selects: "1" selects 1.
    EXPECT_EQ(project.host.GetView().selectedId, std::stoi(FixCell(located).GetArgument().ToStd()));

    // The located error stays unfixed on purpose, as the check at the end must still find it.
    CTreeNode& fixed = Find([&](CTreeNode& node) { return fixable(node) && &node != &located; });
    const CString fixedKey = fixed.GetRow()->GetKey();
    Show(fixed, kFixColumn);
    const std::vector<CGridFixItem::Part> parts = FixCell(fixed).GetParts();
    // The cell has a part for each action it offers, and the last one is the fix.
    driver::ClickAt(Grid(), parts.back().rect.CenterPoint());
    driver::Expect([&] { return FixCell(fixed).IsFixed(); }, "a fixed error");
    ExpectIdle();

    const auto holds = [](CTreeNode& group, const CTreeNode& node) {
        return std::ranges::count(group.CollectLeaves(), &node) > 0;
    };
    // A group below the top level that may be fixed as a whole and does not hold the located
    // error, which would otherwise be fixed along with it.
    CTreeNode& group = Find([&](CTreeNode& node) {
        return !node.IsLeaf() && !node.GetParent()->IsRoot() && FixCell(node).GetActions().canBatchFix &&
               !FixCell(node).IsFixed() && !holds(node, located);
    });
    // The keys are noted before the click, for afterwards these errors count as fixed and the same
    // condition would pass them over.
    std::set<CString> batch;
    for (const CTreeNode* leaf : group.CollectLeaves()) {
        if (FixCell(*leaf).GetActions().canFix && !FixCell(*leaf).IsFixed())
            batch.insert(leaf->GetRow()->GetKey());
    }
    ASSERT_FALSE(batch.empty());
    driver::ClickAt(Grid(), Show(group, kFixColumn));
    driver::Expect([&] { return FixCell(group).IsFixed(); }, "a fixed group");
    ExpectIdle();

    // The located error is left out here too, since a trusted one is not found again. Errors of
    // the batch are ruled out by key as well as by their fixed mark.
    CTreeNode& trusted = Find([&](CTreeNode& node) {
        return node.IsLeaf() && !FixCell(node).IsFixed() && &node != &located &&
               !batch.contains(node.GetRow()->GetKey());
    });
    const CString trustedKey = trusted.GetRow()->GetKey();
    driver::ClickAt(Grid(), Show(trusted, kCaptionColumn));
    driver::PressKey('D');
    driver::Expect([&] { return trusted.GetItem<CTrustErrorItem>(kTrustColumn)->IsTrusted(); }, "a trusted error");
    driver::SaveScreenshot(*window, "result_window_fixed");

    std::set<CString> onDisk;
    // Read while the window is still open, so the fixes must have been written when they were
    // made, not at the close.
    CCheckResultModel file(project.resultPath);
    ASSERT_TRUE(file.Load() && file.GetFixedItems(onDisk));
    // The file must hold the batch and the single fix, and nothing else.
    batch.insert(fixedKey);
    EXPECT_EQ(onDisk, batch);

    driver::Click(*window, SC_CLOSE);
    driver::Expect([&] { return !window->GetSafeHwnd(); }, "the window gone");
    EXPECT_EQ(exits.exits, std::vector<std::string>{"close"});
    // Drops the sets in memory, so the next call has to read the list that the window left on
    // disk.
    ReleaseTrustErrorSets();
    EXPECT_TRUE(GetTrustErrorSet(project.model->GetTrustListPath())->IsTrusted(trustedKey));

    // A new check is the real proof: fixed and trusted errors are gone, while the located one,
    // which was left alone, turns up again.
    project.Check();
    const std::set<CString> found = project.FindingKeys();
    for (const CString& key : batch)
        EXPECT_FALSE(found.contains(key)) << key;
    EXPECT_FALSE(found.contains(trustedKey));
    EXPECT_TRUE(found.contains(located.GetRow()->GetKey()));
}

TEST_F(ResultWindowTest, GivingUpTheWaitLeavesNoWindowAndNoChange) {
    // Makes the host keep the reader waiting, and so has to come before Open.
    project.host.mayGoOn.ResetEvent();
    const std::string before = ReadBytes(project.resultPath);
    bool cancelled = false;
    // Open does not return while the wait lasts, so the second function works the waiting box
    // meanwhile. Giving up comes out of Open as an exception, which is caught here so that the
    // test can go on.
    driver::WhileBlocked(
        [&] {
            try {
                Open();
            } catch (const CResultLoadCancelled&) {
                cancelled = true;
            }
        },
        [&] {
            // The keys are pressed once the reader is inside the host's wait, or the test could
            // give up too early to prove anything.
            ASSERT_TRUE(project.host.waiting.Wait(kTestDeadlineMs));
            const HWND box = driver::WaitForWindow("");
            driver::SaveScreenshot(box, "result_window_loading");
            driver::PressKey(VK_RETURN);
            EXPECT_TRUE(IsWindowVisible(box)) << "Enter does not end the wait";
            driver::PressKey(VK_ESCAPE);
            driver::WaitUntilGone(box);
        });
    // The reader that was left goes on until the host answers, and must be done with it before the host goes.
    project.host.answered.ResetEvent();
    project.host.mayGoOn.SetEvent();
    // The event was reset before the host was let go, so this waits for the answer to this reader
    // and not for an earlier one.
    ASSERT_TRUE(project.host.answered.Wait(kTestDeadlineMs));
    EXPECT_TRUE(cancelled);
    // The object is still there, but it must have no window and no place in the stack.
    EXPECT_FALSE(window->GetSafeHwnd());
    EXPECT_TRUE(WindowStack::IsEmpty());
    EXPECT_EQ(ReadBytes(project.resultPath), before);
}

TEST_F(ResultWindowTest, AFileThatCannotBeReadGivesAnEmptyWindowAndIsLeftAsItWas) {
    // A well-formed file whose overview claims three errors and which lists none. The window must
    // not show that 3, but zeros.
    const std::string stranger = "<CheckResult Version=\"4.0\"><Overview ErrorCount=\"3\"/></CheckResult>";
    WriteBytes(project.resultPath, stranger);
    Open();
    EXPECT_EQ(Grid().GetRowCount(), 0);
    driver::ExpectText(*window, IDC_RESULT_COUNTS, "确定错误0个，疑似错误0个，提醒0个");
    // Hiding is a setting kept in the result file. Here there is no loaded result to save it with,
    // so the file must stay the same to the byte, while the sort settings are still written.
    window->HideIgnoredItems(TRUE);
    driver::Click(*window, IDC_RESULT_BACK);
    driver::Expect([&] { return !window->GetSafeHwnd(); }, "the window gone");
    EXPECT_EQ(ReadBytes(project.resultPath), stranger);
    EXPECT_TRUE(FileExists(sortConf));
}

// A group's key names its level, so the first name tells what the tree is grouped by at the top.
// Callers take front, which needs at least one group.
std::vector<std::string> TopLevel(CResultTreeGrid& grid) {
    std::vector<std::string> names;
    for (const TreeNodePtr& node : grid.GetRootNode().GetChildren())
        names.push_back(node->GetKey().ToStd());
    return names;
}

// The next window groups by the saved order from the start, offers it as the chosen preset, and saves it again.
TEST_F(ResultWindowTest, ASortPresetRegroupsTheTreeAndHoldsInTheNextWindow) {
    Open();
    EXPECT_EQ(TopLevel(Grid()).front(), kLevelBigCategory);
    // Answers the preset that the dialog came up with.
    const auto runDialog = [&](UINT preset, UINT button) {
        // The dialog holds up the message that opened it until it is closed, so the second
        // function works it meanwhile. The ticked preset is read before another is clicked. A
        // preset of 0 clicks none and leaves the choice as it came up.
        UINT shown = 0;
        driver::WhileBlocked([&] { window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULT_SORT, BN_CLICKED)); },
                             [&] {
                                 const HWND dialog = driver::WaitForWindow("排序设置");
                                 driver::WaitForControl(dialog, button);
                                 for (const CDlgSetsortV2::Preset& each : CDlgSetsortV2::kPresets) {
                                     if (IsDlgButtonChecked(dialog, each.id) == BST_CHECKED)
                                         shown = each.id;
                                 }
                                 if (preset)
                                     driver::Click(dialog, preset);
                                 driver::SaveScreenshot(dialog, "sort_settings");
                                 driver::Click(dialog, button);
                                 driver::WaitUntilGone(dialog);
                             });
        return shown;
    };
    const auto savedLevels = [&] {
        // Reads the order from the file, not from the window, so callers close the window first.
        CSortConf file(sortConf);
        GroupingLevels saved;
        EXPECT_TRUE(file.Load() && file.ReadLevels(saved));
        return saved;
    };
    // The first preset is the default order. Another one is clicked here and then cancelled, so
    // the tree must keep its grouping.
    EXPECT_EQ(runDialog(IDC_SORT_FLOORS_THEN_COMPONENTS, IDC_SORT_CANCEL), CDlgSetsortV2::kPresets[0].id);
    EXPECT_EQ(TopLevel(Grid()).front(), kLevelBigCategory);
    runDialog(IDC_SORT_FLOORS_THEN_ERRORS, IDC_SORT_OK);
    EXPECT_EQ(TopLevel(Grid()).front(), kLevelFloor);
    EXPECT_FALSE(
        Grid().GetRootNode().GetChildren().front()->GetItem<CGridFixItem>(kFixColumn)->GetActions().canBatchFix)
        << "no batch fix out of the default order";
    Back();
    EXPECT_EQ(savedLevels(), CDlgSetsortV2::LevelsOf(IDC_SORT_FLOORS_THEN_ERRORS));

    Open();
    EXPECT_EQ(TopLevel(Grid()).front(), kLevelFloor);
    // No preset is clicked, so the answer is the one that the window took from the saved order.
    // Cancelling must not lose it, as the file read below shows.
    EXPECT_EQ(runDialog(0, IDC_SORT_CANCEL), static_cast<UINT>(IDC_SORT_FLOORS_THEN_ERRORS));
    Back();
    EXPECT_EQ(savedLevels(), CDlgSetsortV2::LevelsOf(IDC_SORT_FLOORS_THEN_ERRORS));
}

TEST_F(ResultWindowTest, HiddenIgnoredErrorsStayHiddenTheNextTime) {
    Open();
    CTreeNode& error = Find([](CTreeNode& node) { return node.IsLeaf(); });
    Show(error, kCaptionColumn);
    error.GetItem<CTrustErrorItem>(kTrustColumn)->TrustError();
    // Counted after Show has opened the error's groups. If its row were not on show, hiding it
    // would not make the count smaller.
    const size_t rows = Grid().GetRowCount();
    driver::Click(SearchBar(), IDC_SEARCH_HIDE_IGNORED);
    driver::Expect([&] { return static_cast<size_t>(Grid().GetRowCount()) < rows; }, "fewer rows");
    driver::SaveScreenshot(*window, "result_window_hidden_ignored");
    // A hidden error must not be a match that the search bar walks to.
    EXPECT_EQ(Grid().Search(error.GetRow()->GetKey()), 0);

    CheckResultOverview overview;
    // The window is still open, so the setting must have reached the file with the click.
    CCheckResultModel file(project.resultPath);
    ASSERT_TRUE(file.Load() && file.GetOverview(overview));
    EXPECT_TRUE(overview.hideIgnoredItems);
    driver::Click(*window, IDC_RESULT_BACK);
    driver::Expect([&] { return !window->GetSafeHwnd(); }, "the window gone");

    Open();
    EXPECT_TRUE(Grid().IsHideIgnored());
    EXPECT_EQ(SendMessageA(SearchControl(IDC_SEARCH_HIDE_IGNORED), BM_GETCHECK, 0, 0), BST_CHECKED);
    // A hidden row stays in the tree but belongs to no grid. Looking for an ignored row that has
    // one must therefore end in the throw.
    EXPECT_THROW(Find([&](CTreeNode& node) { return node.GetRow()->IsIgnored() && node.GetRow()->GetGrid(); }),
                 std::runtime_error);
}

// Two rules of three errors, e1 and e2 in one component, whose rule and inner groups carry different batch-fix tags.
std::string SmallResult(const std::string& version) {
    // Version 1 keeps the key in an attribute, <Item GUID="e1" .../>, while later versions use it
    // as the element's name, <e1 .../>.
    const auto error = [&](const char* key) {
        const std::string attributes = R"( ErrorName="过小" FixPlan="定位/修复" Type="t" Argument="1")";
        return version == kResultVersion1 ? R"(<Item GUID=")" + std::string(key) + '"' + attributes + "/>"
                                          : "<" + std::string(key) + attributes + "/>";
    };
    std::string text = R"(<CheckResult Version=")" + version + R"("><Overview ErrorCount="3"/>
        <ErrorItems RuleKey="r1" BigCategory="构造" SubCategory="截面" BatchFixTag="1">
          <Floor Name="首层" BatchFixTag="0"><BigComponent Name="梁" BatchFixTag="1">
            <SubComponent Name="框架梁" BatchFixTag="1"><Component Name="KL1" BatchFixTag="0">)" +
                       error("e1") + error("e2") + R"(</Component></SubComponent></BigComponent></Floor>
        </ErrorItems>
        <ErrorItems RuleKey="r2" BigCategory="配筋" SubCategory="锚固" BatchFixTag="0">
          <Floor Name="二层" BatchFixTag="1"><BigComponent Name="柱" BatchFixTag="0">
            <SubComponent Name="框架柱" BatchFixTag="0"><Component Name="KZ1" BatchFixTag="1">)" +
                       error("e3") + R"(</Component></SubComponent></BigComponent></Floor>
        </ErrorItems></CheckResult>)";
    // XML that names no encoding is read as UTF-8, so the finished text is converted as a whole,
    // the Chinese names included.
    AnsiToUtf8(text);
    return text;
}

// Files before 3.0 know no error levels, and so take their groups' tags from their own elements all the same.
TEST_F(ResultWindowTest, BatchFixIsOfferedOnTheGroupsOfOlderFilesThatAllowIt) {
    for (const char* version : {kResultVersion1, kResultVersion2}) {
        SCOPED_TRACE(version);
        // Written while no window is open, since Open reads it and a window that closes may write
        // it.
        WriteBytes(project.resultPath, SmallResult(version));
        Open();
        std::set<CString> offered, groups;
        for (const CTreeGridRow* row : ExpandAll()) {
            if (row->GetKey().Left(1) == "e")
                continue;  // an error's own row: the file's are e1 to e3
            const CString caption = row->GetItem(kCaptionColumn)->GetText();
            // A set, so neither the order of the rows nor a repeated caption matters.
            groups.insert(caption);
            const std::vector<CGridFixItem::Part> parts = row->GetItem<CGridFixItem>(kFixColumn)->GetParts();
            if (std::ranges::any_of(parts, [](const auto& part) { return part.link == CGridFixItem::Link::BatchFix; }))
                offered.insert(caption);
        }
        // Compares the texts; two char pointers would compare as addresses.
        if (version == std::string(kResultVersion2))
            driver::SaveScreenshot(*window, "result_window_older_batch_fix");
        EXPECT_EQ(groups, (std::set<CString>{"构造", "截面", "首层", "框架梁", "KL1", "配筋", "锚固", "二层", "框架柱",
                                             "KZ1"}));
        // The rule's tag holds for both its category and its sub-category: r1 has 1, so 构造 and 截面
        // are offered, while r2 has 0, so 配筋 and 锚固 are not. Below them each group goes by its own
        // tag: 首层 0, 框架梁 1, KL1 0, then 二层 1, 框架柱 0, KZ1 1. 梁 and 柱 have no row, so their tags do
        // not show.
        EXPECT_EQ(offered, (std::set<CString>{"构造", "截面", "框架梁", "二层", "KZ1"}));
        Back();
    }
}

// Every version whose errors can be trusted offers the box, and its file remembers it for the next window. A
// trusted error is what the box hides; its sibling keeps their group open.
TEST_F(ResultWindowTest, HidingIgnoredErrorsHoldsInTheNextWindowForEveryVersionThatOffersIt) {
    // Version 1 is in the list for the opposite case: its errors cannot be trusted, so the box
    // must be missing.
    for (const auto& [version, offered] :
         {std::pair{kResultVersion1, false}, {kResultVersion2, true}, {kResultVersion3, true}}) {
        SCOPED_TRACE(version);
        WriteBytes(project.resultPath, SmallResult(version));
        // The set for a path is shared in memory, so the window finds e2 trusted without the list
        // being saved first.
        GetTrustErrorSet(project.model->GetTrustListPath())->AddError(project.ErrorsOnDisk().at("e2"));
        Open();
        // Counted with all groups open, so that one hidden error means one row less. A version 2
        // file shows 10 groups and 3 errors, 13 rows, and 12 once e2 is hidden.
        const size_t all = ExpandAll().size();
        EXPECT_EQ(driver::FindControl(SearchBar(), IDC_SEARCH_HIDE_IGNORED) != nullptr, offered);
        if (!offered) {
            Back();
            continue;
        }
        EXPECT_FALSE(IsHideIgnoredTicked());
        driver::Click(SearchBar(), IDC_SEARCH_HIDE_IGNORED);
        driver::Expect([&] { return static_cast<size_t>(Grid().GetRowCount()) == all - 1; },
                       "the ignored error hidden");
        Back();

        Open();
        EXPECT_TRUE(IsHideIgnoredTicked());
        const std::vector<CTreeGridRow*> rows = ExpandAll();
        EXPECT_EQ(rows.size(), all - 1);
        EXPECT_TRUE(std::ranges::none_of(rows, [](const CTreeGridRow* row) { return row->GetKey() == "e2"; }));
        Back();
    }
}

// The host hears of it at once, and from the file once the window has gone. The error has a sibling, so that its
// group is not trusted as a whole and opens.
TEST_F(ResultWindowTest, AnErrorUntrustedHereIsNoLongerTrustedForTheHost) {
    const CheckResultItemMap errors = project.ErrorsOnDisk();
    // Errors with the same names on all the default levels are leaves of the same group, so equal
    // paths mean siblings.
    const auto componentOf = [](const CheckResultItem& error) {
        CString path;
        for (const CString& level : DefaultGroupingLevels())
            path += error.levels.NameOf(level) + "/";
        return path;
    };
    std::map<CString, int> perComponent;
    for (const auto& [key, error] : errors)
        ++perComponent[componentOf(error)];
    const auto chosen =
        std::ranges::find_if(errors, [&](const auto& entry) { return perComponent[componentOf(entry.second)] > 1; });
    ASSERT_NE(chosen, errors.end());
    const auto& [key, error] = *chosen;
    const CString trustList = project.model->GetTrustListPath();
    // Saved and then dropped from memory, so the library, asked next, must get its answer from the
    // file.
    GetTrustErrorSet(trustList)->AddError(error);
    ASSERT_TRUE(GetTrustErrorSet(trustList)->Commit());
    ReleaseTrustErrorSets();
    const std::string guid = key.ToStd();
    ASSERT_TRUE(project.library.IsErrorTrusted(&guid));

    Open();
    const std::vector<CTreeGridRow*> rows = ExpandAll();
    const auto row = std::ranges::find_if(rows, [&](const CTreeGridRow* each) { return each->GetKey() == key; });
    ASSERT_NE(row, rows.end());
    // A reference to the row's own item, so the later checks see the state that the click changed.
    const auto& toggle = *(*row)->GetItem<CTrustErrorItem>(kTrustColumn);
    ASSERT_TRUE(toggle.IsTrusted());
    Grid().EnsureVisible((*row)->GetIndex(), FALSE);
    Grid().UpdateWindow();
    driver::ClickAt(Grid(), toggle.GetIconRect().CenterPoint());
    driver::Expect([&] { return !toggle.IsTrusted(); }, "the error off the list");
    EXPECT_FALSE(project.library.IsErrorTrusted(&guid)) << "while the window is open";
    Back();

    // The earlier answer could come from the set in memory. With that dropped, this one depends on
    // what the closed window saved.
    ReleaseTrustErrorSets();
    EXPECT_FALSE(project.library.IsErrorTrusted(&guid)) << "from the file";
    project.Check();
    EXPECT_TRUE(project.FindingKeys().contains(key));
}

// The trust list opens over the window, which waits hidden; an error taken off the list there is live here again.
TEST_F(ResultWindowTest, ItsTrustListTakesItsPlaceAndItsChangesShowAfterwards) {
    Open();
    CTreeNode& error = Find([](CTreeNode& node) { return node.IsLeaf(); });
    // A copy, because the tree is rebuilt before the key is used again.
    const CString key = error.GetRow()->GetKey();
    Show(error, kCaptionColumn);
    error.GetItem<CTrustErrorItem>(kTrustColumn)->TrustError();
    // The button carries the number of trusted errors, and no text at all when there are none. A
    // cast to a reference throws if the control is of another class.
    const auto& button = dynamic_cast<const CQVHotButton&>(*CWnd::FromHandlePermanent(Control(IDC_RESULT_TRUST_LIST)));
    EXPECT_EQ(button.GetTextNumber(), "1");

    driver::Click(*window, IDC_RESULT_TRUST_LIST);
    const HWND trustList = driver::WaitForWindow("信任列表");
    EXPECT_FALSE(window->IsWindowVisible());
    auto& errors = dynamic_cast<CResultTreeGrid&>(*CWnd::FromHandlePermanent(driver::WaitForControl(trustList, 20002)));
    driver::Expect([&] { return errors.GetRowCount() > 0; }, "the trusted error");
    driver::SaveScreenshot(trustList, "result_window_trust_list");
    // The top group stands for what it holds, so its icon takes the one trusted error off the list
    // without opening the levels below.
    auto& group = *errors.GetRootNode().GetChildren().front()->GetItem<CTrustErrorItem>(kTrustColumn);
    driver::ClickAt(errors, group.GetIconRect().CenterPoint());
    driver::Expect([&] { return !group.IsTrusted(); }, "the error taken off the list");
    driver::Click(trustList, IDC_TRUST_OK);

    driver::Expect([&] { return window->IsWindowVisible() != FALSE; }, "the window back");
    EXPECT_EQ(button.GetTextNumber(), "");
    // Found again by its key, since the node from before the trust list opened belongs to the old
    // tree.
    const CTreeNode& rebuilt = Find([&](CTreeNode& node) { return node.GetRow()->GetKey() == key; });
    EXPECT_FALSE(rebuilt.GetItem<CTrustErrorItem>(kTrustColumn)->IsTrusted());
    EXPECT_FALSE(rebuilt.GetItem(kCaptionColumn)->IsDisabled());
    EXPECT_FALSE(GetTrustErrorSet(window->GetTrustListPath())->IsTrusted(key));
}

// The system takes a quick second press for a double click, which the toggle must count all the same. The error has
// a sibling, so that its group stays open when it is trusted.
TEST_F(ResultWindowTest, ATrustToggleCountsAPressThatCameAsADoubleClick) {
    Open();
    CTreeNode& error =
        Find([](CTreeNode& node) { return node.IsLeaf() && node.GetParent()->GetChildren().size() > 1; });
    const auto& toggle = *error.GetItem<CTrustErrorItem>(kTrustColumn);
    const CPoint icon = Show(error, kTrustColumn);
    const LPARAM at = MAKELPARAM(icon.x, icon.y);
    // Sent straight to the grid, so the result does not hang on the system's double-click time.
    // The first press turns the trust on and the second turns it off again, which is why the
    // caption must be enabled at the end.
    for (const UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        const BOOL before = toggle.IsTrusted();
        Grid().SendMessage(press, MK_LBUTTON, at);
        Grid().SendMessage(WM_LBUTTONUP, 0, at);
        EXPECT_NE(toggle.IsTrusted(), before) << press;
    }
    EXPECT_FALSE(error.GetItem(kCaptionColumn)->IsDisabled());
}

// The main window asks from its own thread.
TEST_F(ResultWindowTest, AnotherThreadSelectsAnErrorOnTheWindowsThread) {
    Open();
    // Deep enough that its groups start closed; the selection has to open them for the row to get
    // its grid.
    CTreeNode& error = Find([](CTreeNode& node) { return node.IsLeaf() && node.GetLevel() > 3; });
    const CString position = error.GetHandle()->GetText();
    BOOL selected = FALSE;
    // The key matches no error, so the selection must go by the position text. The call is carried
    // out on this thread, which therefore waits in WaitUntil and does not join before the answer
    // is there: a join would block the thread that the call needs.
    std::thread other([&] { selected = window->SelectError("没有的", position); });
    ASSERT_TRUE(WaitUntil([&] { return selected; }));
    other.join();
    EXPECT_TRUE(error.GetRow()->IsSelected());
    EXPECT_TRUE(error.GetRow()->GetGrid());
}

// The host shows a dialog of its own: this window waits, and does not wake up a request under way.
TEST_F(ResultWindowTest, TheHostsDisablingIsMirroredAndUndoneOnlyByItsEnd) {
    CWnd hostWindow;
    ASSERT_TRUE(hostWindow.CreateEx(0, nullptr, "主窗口", WS_POPUP, {0, 0, 100, 100}, nullptr, 0));
    // Open is not told of the host's window. The app object names it as the main window, and this
    // has to be done before the result window opens.
    CWinApp app("主机");
    app.SetMainWnd(&hostWindow);
    Open();
    hostWindow.EnableWindow(FALSE);
    driver::Expect([&] { return !window->IsWindowEnabled(); }, "a disabled window");
    // Now there are two reasons to be disabled, the host's dialog and a request. The end of the
    // first must leave the second in force, and the window wakes when both are over.
    window->SendMessage(WM_FIX_BUSY, TRUE);
    hostWindow.EnableWindow(TRUE);
    // This wait is meant to run out. It gives the window time to notice that the host is enabled
    // again and to wake wrongly.
    EXPECT_FALSE(WaitUntil([&] { return window->IsWindowEnabled(); }, 1200)) << "still busy";
    window->SendMessage(WM_FIX_BUSY, FALSE);
    // Checked without a wait, because the message has been handled when SendMessage returns.
    EXPECT_TRUE(window->IsWindowEnabled());
}

}  // namespace
