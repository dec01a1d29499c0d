/*
 * Tests the trust list window with a written result file and a trust list that are read back from
 * disk. The fixture fills both lists, drops the caches and leaves it to each test to open the
 * window. Tests read a grid as one line of text, which shows its rows, marks and selection
 * together, and wait until that line is as expected. Edits stay in the window until OK or a
 * confirmed close, so tests compare the shared sets before and after. Helper classes hold up the
 * host's answer, record the close notification and supply a separate UI thread.
 */
#include <gtest/gtest.h>

#include "check/check_state.h"
#include "foundation/call_thread.h"
#include "foundation/text_util.h"
#include "models/results/result_model.h"
#include "models/templates/template_categories.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_set.h"
#include "resources/trust_list.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/trust_error_item.h"
#include "side_windows/trust_list/dlg_trust_list.h"
#include "side_windows/trust_list/trust_rule_item.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

// A grid's id also tells which tab is shown, since the rules grid cannot be found until its tab
// has been chosen.
constexpr int kTabBarId = 20001, kErrorGridId = 20002, kRuleGridId = 20003;

// Rule 截面 on floors 1, 2 and 10, rule 锚固 on floor 1.
constexpr char kResult[] = R"(<CheckResult Version="3.0">
<ErrorItems RuleKey="r1" BigCategory="构造" SubCategory="截面" According="规范" ErrLevel="ERR_REMIND">
  <Floor Name="10"><BigComponent Name="梁"><SubComponent Name="框架梁"><Component Name="KL3">
    <e5 Position="轴5" ErrorName="过小"/>
  </Component></SubComponent></BigComponent></Floor>
  <Floor Name="1"><BigComponent Name="梁">
    <SubComponent Name="框架梁"><Component Name="KL1"><e1 Position="轴1" ErrorName="过小" FixPlan="定位"/></Component></SubComponent>
    <SubComponent Name="次梁"><Component Name="L1"><e2 Position="轴2" ErrorName="过小"/></Component></SubComponent>
    <SubComponent Name="位置"><Component Name="A"><e6 ErrorName="过近"/></Component></SubComponent>
  </BigComponent></Floor>
  <Floor Name="2"><BigComponent Name="梁"><SubComponent Name="框架梁"><Component Name="KL2">
    <e3 Position="轴3" ErrorName="过小"/>
  </Component></SubComponent></BigComponent></Floor>
</ErrorItems>
<ErrorItems RuleKey="r2" BigCategory="配筋" SubCategory="锚固" ErrLevel="ERR_ERROR">
  <Floor Name="1"><BigComponent Name="柱"><SubComponent Name="框架柱"><Component Name="KZ1">
    <e4 Position="轴4" ErrorName="不足" FixPlan="定位/修复"/>
  </Component></SubComponent></BigComponent></Floor>
</ErrorItems>
</CheckResult>)";

// Answers the requests to locate or fix errors only when it may.
struct HoldingHost : CSampleHost {
    using CSampleHost::CSampleHost;

    bool DoErrorAction(const std::string* action, const CDataArray<ErrorLocatorItem>* targets,
                       CDataArray<std::string>** fixed) override {
        // Set before the wait, so that a test knows the call has arrived and is being held.
        asked = true;
        mayAnswer.Wait();
        return CSampleHost::DoErrorAction(action, targets, fixed);
    }

    // Starts set, so calls pass straight through unless a test resets it. As a manual-reset event
    // it then lets all later calls through once it is set again.
    CEvent mayAnswer{CEvent::Reset::Manual, true};
    // Written by the thread that makes the call and read by the test, hence atomic.
    std::atomic<bool> asked = false;
};

// Tells whether the window was still there when it said that it had gone.
struct CloseNotify : ITrustListCloseNotify {
    void OnTrustListClosed() override {
        ++calls;
        thread = GetCurrentThreadId();
        // Uses the window during the notification, which therefore has to come while the window
        // object still exists.
        listChanged = window->IsListChanged();
    }

    CDlgTrustList* window = nullptr;
    int calls = 0;
    DWORD thread = 0;
    BOOL listChanged = FALSE;
};

// Runs the calls for the UI thread on a thread of that kind.
struct UIThreadService : ICheckService {
    BOOL RunOnUIThread(std::function<void()> call, BOOL wait) override {
        // Shared with the posted call, because that call may still run after a wait that has given
        // up and returned.
        const auto done = std::make_shared<std::atomic<bool>>(false);
        if (!thread.PostCall([call = std::move(call), done] { call(), *done = true; }))
            return FALSE;
        // Without waiting, a posted call counts as success; otherwise the result tells whether the
        // call finished in time.
        return !wait || WaitUntil([&] { return done->load(); });
    }
    void SetGuideOpenParam(GuideOpenParam) override {}

    CUIService thread;
};

// The sample project with a result and a trust list that holds the error e1 and the rule 命名, read back from its file.
class TrustListWindowTest : public testing::Test {
protected:
    TrustListWindowTest() {
        std::string result = kResult;
        // The file declares no encoding, so an XML reader takes it for UTF-8 and the text has to
        // be converted before it is written.
        AnsiToUtf8(result);
        WriteBytes(resultPath, result);
        CheckResultItemMap errors;
        CCheckResultModel file(resultPath);
        EXPECT_TRUE(file.Load() && file.GetAllErrorItems(errors));
        GetTrustErrorSet(trustPath)->AddError(errors.at("e1"));
        EXPECT_TRUE(GetTrustErrorSet(trustPath)->Commit());
        TrustRuleTree rules;
        // Only the rule is trusted, not its category, and it names no floors. The result has no
        // error for it, so it can reach the window only by way of the trust list.
        rules["属性"] = {"属性", false, {{"命名", {"命名", true, {}}}}};
        EXPECT_TRUE(GetTrustRuleSet(trustPath)->SetRules(rules) && GetTrustRuleSet(trustPath)->Save());
        // Without this the window would get the sets that were just filled in memory, and the
        // files would not be tested.
        ReleaseCaches();
        std::vector<KelvoraBigCategoryInfo> categories(3);
        categories[0].bigCategoryName = "构造";
        categories[1].bigCategoryName = "配筋";
        categories[2].bigCategoryName = "属性";
        g_TemplateCategories.Replace(categories);
    }
    ~TrustListWindowTest() override {
        // The dialog pointer is not cleared when the window goes by itself, so it may be used only
        // while the watched lifetime lasts.
        if (!life.expired())
            dialog->DestroyWindow();
        // Tests register a service that is a local of their own body, so the pointer to it must
        // not stay behind for the next test.
        SetKelvoraService(nullptr);
        ReleaseCaches();
    }

    static void ReleaseCaches() {
        ReleaseTrustRuleSets();
        ReleaseTrustErrorSets();
        ReleaseTrustListModels();
    }

    void Open() {
        // Nothing here deletes the object: it goes with its window. This is why a test can open
        // one after another and why the lifetime is watched instead of the pointer.
        dialog = new CDlgTrustList(nullptr);
        life = dialog->WatchLifetime();
        dialog->SetResultFilePath(resultPath);
        dialog->SetTrustListPath(trustPath);
        dialog->SetTrustListVersion(kTrustListVersion);
        dialog->SetCallback(&host);
        dialog->SetCloseNotify(&notify);
        notify.window = dialog;
        // The paths, the host and the close notification are handed over before the window is
        // created.
        ASSERT_TRUE(dialog->Create(IDD_TRUST_LIST, nullptr));
        dialog->ShowWindow(SW_SHOW);
        window = *dialog;
    }
    // Asks for the C++ object and not for the window handle, so a wait for this to turn false
    // covers the whole destruction.
    bool IsOpen() const { return !life.expired(); }

    CTrustTreeGrid& RuleGrid() {
        return dynamic_cast<CTrustTreeGrid&>(*CWnd::FromHandlePermanent(driver::WaitForControl(window, kRuleGridId)));
    }
    CResultTreeGrid& ErrorGrid() {
        return dynamic_cast<CResultTreeGrid&>(*CWnd::FromHandlePermanent(driver::WaitForControl(window, kErrorGridId)));
    }
    void ShowRules() {
        const HWND tabs = driver::WaitForControl(window, kTabBarId);
        // Three quarters of the width is the middle of the right half, which is the second of two
        // equal tabs: at a width of 400 the click is at x = 300.
        driver::ClickAt(tabs, {CWnd::FromHandle(tabs)->GetClientRect().right * 3 / 4, 10});
        driver::Expect([&] { return driver::FindControl(window, kRuleGridId) != nullptr; }, "the rules tab");
    }
    void ChooseFilter(int steps) {
        const HWND filter = driver::WaitForControl(window, IDC_TRUST_FILTER);
        ::SetFocus(filter);
        // The sign gives the direction and the size the number of steps. From the first entry,
        // which shows all, +1 shows the trusted entries, another +1 the untrusted ones, and -2
        // leads back.
        for (int step = 0; step < std::abs(steps); ++step)
            driver::PressKey(steps > 0 ? VK_DOWN : VK_UP);
    }

    // The rows from the top: "*" marks a trusted entry, "#" one whose box is disabled, and the selected one is in
    // brackets.
    static std::string Shown(const CTreeGridCtrl& grid) {
        // The toggle stands in different columns of the two grids, so the type of the grid decides
        // where to look.
        const int toggleColumn =
            dynamic_cast<const CResultTreeGrid*>(&grid) ? int{kTrustColumn} : int{kTrustRuleColumn};
        std::string rows;
        for (int index = 0; index < grid.GetRowCount(); ++index) {
            const CTreeNode& node = *grid.GetNodeAt(index);
            // Rows without a toggle, such as the categories of the rules grid, give null here and
            // get no star.
            const auto* toggle = node.GetItem<CTrustToggleItem>(toggleColumn);
            std::string row = node.GetItem(0)->GetText().ToStd();
            row += toggle && toggle->IsTrusted() ? "*" : "";
            row += node.GetHandle()->IsBoxDisabled() ? "#" : "";
            // The marks go inside the brackets: a selected, trusted floor 2 with a disabled box
            // reads [2*#].
            rows += (index ? " " : "") + (node.GetRow()->IsSelected() ? "[" + row + "]" : row);
        }
        return rows;
    }
    // Follows the captions down from the root, so it also finds entries inside closed parents,
    // which have no row. A missing name throws, which ends the test with the name in the message.
    static CTreeNode& Node(CTreeGridCtrl& grid, const TrustRulePath& path) {
        CTreeNode* node = &grid.GetRootNode();
        for (const CString& name : path) {
            const auto& children = node->GetChildren();
            const auto found = std::ranges::find_if(
                children, [&](const TreeNodePtr& child) { return child->GetItem(0)->GetText() == name; });
            if (found == children.end())
                throw std::runtime_error("no entry " + name.ToStd());
            node = found->get();
        }
        return *node;
    }
    CTrustRuleItem& RuleToggle(const TrustRulePath& path) {
        return *Node(RuleGrid(), path).GetItem<CTrustRuleItem>(kTrustRuleColumn);
    }
    void ClickToggle(CGridCtrl& grid, CTrustToggleItem& toggle) {
        // The icon has a useful place only while its row is shown, so the parents have to be open
        // before the click.
        driver::ClickAt(grid, toggle.GetIconRect().CenterPoint());
    }
    // A click on the caption would also open or close the entry.
    void Select(CTrustTreeGrid& grid, const TrustRulePath& path) {
        const CRect cell = Node(grid, path).GetItem(kTrustRuleColumn)->GetRect();
        // Aims near the right end of the trust column, away from the caption, at half the height
        // of the row.
        driver::ClickAt(grid, {cell.right - 20, cell.CenterPoint().y});
    }
    void Press(WORD key, CGridCtrl& grid, const std::string& expected) {
        // The key goes to whatever has the focus, so a test first clicks into the grid. The
        // comparison covers the whole grid, which also catches a key that changed other rows.
        driver::PressKey(key);
        driver::Expect([&] { return Shown(dynamic_cast<CTreeGridCtrl&>(grid)) == expected; }, expected.c_str());
    }

    // Closes the window by its title bar and answers the question.
    void CloseAnswering(int answer) {
        std::atomic<bool> answered = false;
        driver::WhileBlocked(
            [&] {
                // The click may return before the question has been answered, so the function goes
                // on waiting until the other one has reported its answer.
                driver::Click(window, SC_CLOSE);
                (void)WaitUntil([&] { return answered.load(); });
            },
            [&] {
                driver::AnswerMessageBox("是否保存对信任列表的修改?", answer);
                answered = true;
            });
    }

    SampleProject project;
    HoldingHost host{project.Path().ToWide()};
    const CString resultPath = project / "result.xml";
    const CString trustPath = project / "trust_list.xml";
    CDlgTrustList* dialog = nullptr;
    // Expires with the dialog object and does not keep it alive.
    std::weak_ptr<const void> life;
    HWND window = nullptr;
    CloseNotify notify;
};

TEST_F(TrustListWindowTest, ARuleTrustedOnOneFloorReachesTheHostAfterOK) {
    Open();
    ShowRules();
    CTrustTreeGrid& grid = RuleGrid();
    // 命名 appears without any error in the result, because the trust list names it. 截面 is selected
    // from the start, as the first rule.
    EXPECT_EQ(Shown(grid), "构造 [截面] 配筋 锚固 属性 命名*#");
    Select(grid, {"构造", "截面"});
    // The result file lists the floors as 10, 1, 2. The grid orders them by number; an order by
    // text would put 10 before 2.
    Press(VK_RIGHT, grid, "构造 [截面] 1 2 10 配筋 锚固 属性 命名*#");
    ClickToggle(grid, RuleToggle({"构造", "截面", "2"}));
    driver::Expect([&] { return Shown(grid) == "构造 截面 1 [2*#] 10 配筋 锚固 属性 命名*#"; }, "2 trusted");
    EXPECT_EQ(RuleToggle({"构造", "截面", "2"}).GetText(), "2将不再检查截面");
    EXPECT_EQ(grid.OnToolHitTest(RuleToggle({"构造", "截面", "2"}).GetIconRect().CenterPoint())->text,
              "从信任列表移除规则");
    driver::SaveScreenshot(window, "trust_list_rules");
    // The click changed only the window. The shared set must not know the rule before OK.
    EXPECT_EQ(GetTrustRuleSet(trustPath)->QueryRule("构造", "截面"), kRuleNotListed);

    driver::Click(window, IDC_TRUST_OK);
    driver::Expect([&] { return !IsOpen(); }, "the window gone");
    EXPECT_EQ(notify.calls, 1);
    // This flag speaks of the error list, and here only a rule was changed.
    EXPECT_FALSE(notify.listChanged);
    const auto rules = GetTrustRuleSet(trustPath);
    // The rule is now on the list on account of floor 2, but is not trusted as a whole.
    EXPECT_EQ(rules->QueryRule("构造", "截面"), kRuleListedNotTrusted);
    const std::vector<NamedStringList> floors = rules->GetTrustedItems("构造", "截面");
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0].name, "2");
    // An empty list under the floor means the whole floor; single subcomponents would be named
    // here.
    EXPECT_EQ(floors[0].values.GetCount(), 0);
    EXPECT_EQ(rules->QueryRule("属性", "命名"), kRuleTrusted);
    EXPECT_EQ(rules->GetCount(), 2);
    EXPECT_EQ(GetTrustErrorSet(trustPath)->GetCount(), 1);
}

TEST_F(TrustListWindowTest, TrustingAnEntryStandsForAllBelowIt) {
    Open();
    ShowRules();
    CTrustTreeGrid& grid = RuleGrid();
    Select(grid, {"构造", "截面"});
    Press(VK_RIGHT, grid, "构造 [截面] 1 2 10 配筋 锚固 属性 命名*#");
    Press(VK_DOWN, grid, "构造 截面 [1] 2 10 配筋 锚固 属性 命名*#");
    // Floor 1 also has an error under 位置 in the result, but the grid gives that name no row.
    Press(VK_RIGHT, grid, "构造 截面 [1] 次梁 框架梁 2 10 配筋 锚固 属性 命名*#");
    ClickToggle(grid, RuleToggle({"构造", "截面", "1", "次梁"}));
    driver::Expect(
        [&] {
            return RuleToggle({"构造", "截面", "1", "次梁"}).GetText() == "1次梁将不再检查截面";
        },
        "the caption of 次梁");
    Press(VK_UP, grid, "构造 截面 [1] 次梁*# 框架梁 2 10 配筋 锚固 属性 命名*#");
    // Trusting floor 1 closes it and takes over from 次梁, whose own mark and caption go, so that
    // the same exemption is not stated twice.
    Press('D', grid, "构造 截面 [1*#] 2 10 配筋 锚固 属性 命名*#");
    EXPECT_EQ(RuleToggle({"构造", "截面", "1", "次梁"}).GetText(), "");
    // A trusted entry does not open: what lies below is already covered.
    Press(VK_RIGHT, grid, "构造 截面 [1*#] 2 10 配筋 锚固 属性 命名*#");
    // With nothing to close, the left key moves the selection to the parent.
    Press(VK_LEFT, grid, "构造 [截面] 1*# 2 10 配筋 锚固 属性 命名*#");
    Press('D', grid, "构造 [截面*#] 配筋 锚固 属性 命名*#");
    EXPECT_EQ(RuleToggle({"构造", "截面"}).GetText(), "本工程将不再检查截面");
    EXPECT_EQ(RuleToggle({"构造", "截面", "1"}).GetText(), "");

    // What the rule stood for can be opened, and trusted, again.
    Press('D', grid, "构造 [截面] 配筋 锚固 属性 命名*#");
    Press(VK_RIGHT, grid, "构造 [截面] 1 2 10 配筋 锚固 属性 命名*#");
    Press(VK_DOWN, grid, "构造 截面 [1] 2 10 配筋 锚固 属性 命名*#");
    Press(VK_RIGHT, grid, "构造 截面 [1] 次梁 框架梁 2 10 配筋 锚固 属性 命名*#");
    Press(VK_UP, grid, "构造 [截面] 1 次梁 框架梁 2 10 配筋 锚固 属性 命名*#");
    Press(VK_UP, grid, "[构造] 截面 1 次梁 框架梁 2 10 配筋 锚固 属性 命名*#");
    // A category cannot be trusted, so the key leaves the rows as they are.
    Press('D', grid, "[构造] 截面 1 次梁 框架梁 2 10 配筋 锚固 属性 命名*#");

    ClickToggle(grid, RuleToggle({"构造", "截面", "2"}));
    ChooseFilter(1);  // trusted
    // 截面 is not trusted itself but stays in view as the parent of floor 2, its only child under
    // this filter. 配筋 has nothing trusted and drops out.
    driver::Expect([&] { return Shown(grid) == "构造 [截面] 属性 命名*#"; }, "the trusted entries");
    EXPECT_EQ(Node(grid, {"构造", "截面"}).GetChildren().size(), 1u);
    ChooseFilter(1);  // not trusted
    driver::Expect([&] { return Shown(grid) == "构造 [截面] 配筋 锚固"; }, "the untrusted entries");
    // Floors 1 and 10 remain. 截面 therefore appears under both filters, each time with other
    // children.
    EXPECT_EQ(Node(grid, {"构造", "截面"}).GetChildren().size(), 2u);

    ChooseFilter(-2);  // all
    driver::Expect([&] { return Shown(grid) == "构造 [截面] 配筋 锚固 属性 命名*#"; }, "all entries");
    // Soon after the click on 2, which the system may count as the first of a double click.
    ClickToggle(grid, RuleToggle({"属性", "命名"}));
    driver::Expect([&] { return !RuleToggle({"属性", "命名"}).IsTrusted(); }, "命名 no longer trusted");
    Select(grid, {"构造", "截面"});
    Press(VK_RIGHT, grid, "构造 [截面] 1 2*# 10 配筋 锚固 属性 命名");
    ClickToggle(grid, RuleToggle({"构造", "截面", "2"}));
    ChooseFilter(1);
    driver::Expect([&] { return grid.GetRowCount() == 0; }, "nothing trusted");
    // With no rows left there must be no selection either, and the two keys that follow have
    // nothing to act on.
    EXPECT_FALSE(grid.GetSelectedCell());
    grid.SetFocus();
    driver::PressKey(VK_DOWN);
    driver::PressKey('D');

    driver::Click(window, IDC_TRUST_CANCEL);
    driver::Expect([&] { return !IsOpen(); }, "the window gone");
    // 命名 lost its trust only in the window. Cancel drops that, so the one saved rule is still
    // there.
    EXPECT_EQ(GetTrustRuleSet(trustPath)->GetCount(), 1);
}

TEST_F(TrustListWindowTest, AnErrorTakenOffTheListIsReportedAgainOnlyAfterOK) {
    UIThreadService service;
    SetKelvoraService(&service);
    // Cancel has to come first: it leaves e1 trusted, so the second round starts from the same
    // state. After OK there would be nothing left to untrust.
    for (const int button : {IDC_TRUST_CANCEL, IDC_TRUST_OK}) {
        Open();
        CResultTreeGrid& grid = ErrorGrid();
        driver::Expect([&] { return Shown(grid) == "构造* [截面*]"; }, "the trusted error");
        // One step each for the floor, the subcomponent and the component. The other errors of the
        // result do not show, as this grid holds only trusted ones.
        for (int level = 0; level < 3; ++level)
            grid.ExpandOneLevel();
        EXPECT_EQ(Shown(grid), "构造* [截面*] 1* 框架梁* KL1 轴1*");
        if (button == IDC_TRUST_OK)
            driver::SaveScreenshot(window, "trust_list_errors");
        ClickToggle(grid,
                    *Node(grid, {"构造", "截面", "1", "框架梁", "KL1 轴1"}).GetItem<CTrustErrorItem>(kTrustColumn));
        // The parents were marked only on account of this one error, so they lose their marks with
        // it.
        driver::Expect([&] { return Shown(grid) == "构造 截面 1 框架梁 [KL1 轴1]"; }, "nothing trusted");
        EXPECT_TRUE(GetTrustErrorSet(trustPath)->IsTrusted("e1"));

        driver::Click(window, button);
        driver::Expect([&] { return !IsOpen(); }, "the window gone");
        // The flag is set after Cancel too, since it tells what was done in the window and not
        // what was saved.
        EXPECT_TRUE(notify.listChanged);
        // The notification arrives by way of the registered service, on its thread and not on the
        // one that runs the test.
        EXPECT_NE(notify.thread, GetCurrentThreadId());
        EXPECT_EQ(GetTrustErrorSet(trustPath)->IsTrusted("e1"), button == IDC_TRUST_CANCEL);
    }
    EXPECT_EQ(notify.calls, 2);
    // Empties the caches so that the last checks read the file that OK wrote.
    ReleaseCaches();
    EXPECT_FALSE(GetTrustErrorSet(trustPath)->IsTrusted("e1"));
    EXPECT_EQ(GetTrustRuleSet(trustPath)->GetCount(), 1);
}

// The system takes a quick second click for a double click, which must count as a press all the same.
TEST_F(TrustListWindowTest, AQuickSecondClickOnAnErrorsToggleCounts) {
    Open();
    CResultTreeGrid& grid = ErrorGrid();
    driver::Expect([&] { return Shown(grid) == "构造* [截面*]"; }, "the trusted error");
    const auto& toggle = *Node(grid, {"构造", "截面"}).GetItem<CTrustErrorItem>(kTrustColumn);
    // The first press takes the trust away and the second gives it back, so the rows end as they
    // began. The changed flag shows that the presses counted, and a single press would leave the
    // rows without stars.
    driver::DoubleClickAt(grid, toggle.GetIconRect().CenterPoint());
    // Trusted only after the second press.
    driver::Expect([&] { return dialog->IsListChanged() && Shown(grid) == "构造* [截面*]"; }, "trusted again");
}

TEST_F(TrustListWindowTest, ClosingAsksOnlyAfterAChange) {
    Open();
    driver::Click(window, SC_CLOSE);
    driver::Expect([&] { return !IsOpen(); }, "closed without a question");

    const struct {
        int answer;
        int trustedRules;
    } cases[] = {{IDNO, 1}, {IDYES, 0}};
    // The answer No leaves 命名 trusted in the file, so the second round finds it as the first did.
    // Yes then saves its removal and the count falls to 0.
    for (const auto& test : cases) {
        Open();
        ShowRules();
        ClickToggle(RuleGrid(), RuleToggle({"属性", "命名"}));
        // Cancelling keeps the window and its unsaved change, so the next close has to ask again.
        CloseAnswering(IDCANCEL);
        ASSERT_TRUE(IsOpen());
        CloseAnswering(test.answer);
        driver::Expect([&] { return !IsOpen(); }, "closed");
        EXPECT_EQ(GetTrustRuleSet(trustPath)->GetCount(), test.trustedRules);
    }
}

// As the teardown of a check closes the windows, from the UI thread, which could not run the close notify meanwhile.
TEST_F(TrustListWindowTest, ClosesWhenTheUIThreadAsksItTo) {
    UIThreadService service;
    SetKelvoraService(&service);
    Open();
    std::atomic<bool> closed = false;
    ASSERT_TRUE(service.thread.PostCall([&, target = window] {
        // SendMessage holds the service's thread until the window has dealt with the close. If
        // closing waited for a notification on that same thread, neither could go on.
        SendMessageA(target, WM_CLOSE, 0, 0);
        closed = true;
    }));
    driver::Expect([&] { return closed && !IsOpen(); }, "the window closed");
    // The notification is left out in this case, not delivered late.
    EXPECT_EQ(notify.calls, 0);
}

TEST_F(TrustListWindowTest, GoingWithItsOwnerDropsItsChanges) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, {0, 0, 100, 100}, nullptr, 0));
    // Builds the window by hand, because Open gives it no owner. It has no host and no close
    // notification here.
    dialog = new CDlgTrustList(&owner);
    life = dialog->WatchLifetime();
    dialog->SetResultFilePath(resultPath);
    dialog->SetTrustListPath(trustPath);
    ASSERT_TRUE(dialog->Create(IDD_TRUST_LIST, &owner));
    // Leaves an unsaved change in the window before the owner goes.
    dialog->TrustErrors({"e1"}, FALSE);
    owner.DestroyWindow();
    EXPECT_FALSE(IsOpen());
    const auto errors = GetTrustErrorSet(trustPath);
    errors->RemoveError("e1");
    EXPECT_FALSE(errors->IsTrusted("e1"));
}

TEST_F(TrustListWindowTest, WithoutAResultOKKeepsTheTrustedRules) {
    // The fixture has already written the result, so it is removed before the window reads it.
    DeleteFileA(resultPath);
    Open();
    ShowRules();
    EXPECT_EQ(RuleGrid().GetRowCount(), 0);
    // The empty grid must not be saved as an empty list of rules, which would lose 命名.
    driver::Click(window, IDC_TRUST_OK);
    driver::Expect([&] { return !IsOpen(); }, "the window gone");
    ReleaseCaches();
    EXPECT_EQ(GetTrustRuleSet(trustPath)->QueryRule("属性", "命名"), kRuleTrusted);
    EXPECT_TRUE(GetTrustErrorSet(trustPath)->IsTrusted("e1"));
}

TEST_F(TrustListWindowTest, ClosesWhileTheHostLocatesAnError) {
    Open();
    CResultTreeGrid& grid = ErrorGrid();
    for (int level = 0; level < 3; ++level)
        grid.ExpandOneLevel();
    // From here the host holds its answer, which keeps the request open while the window is
    // closed.
    host.mayAnswer.ResetEvent();
    const auto parts =
        Node(grid, {"构造", "截面", "1", "框架梁", "KL1 轴1"}).GetItem<CGridFixItem>(kFixColumn)->GetParts();
    // The cell may hold several links, so the one that locates the error is found by its kind and
    // clicked where it was drawn.
    const auto locate = std::ranges::find(parts, CGridFixItem::Link::Locate, &CGridFixItem::Part::link);
    ASSERT_NE(locate, parts.end());
    driver::ClickAt(grid, locate->rect.CenterPoint());
    driver::Expect([&] { return host.asked.load(); }, "the host locating");
    driver::Click(window, IDC_TRUST_CANCEL);
    driver::Expect([&] { return !IsOpen(); }, "the window gone");
    // Releases the held call, which has to end before the fixture destroys the host. Its answer
    // then finds no window, and the host must still get back all that it handed out.
    host.mayAnswer.SetEvent();
    driver::Expect(
        [&] { return host.GetCalls() == std::vector<std::string>{"定位"} && host.GetUnreleasedCount() == 0; },
        "the answer dropped");
}

TEST_F(TrustListWindowTest, KeepsItsPartsInPlaceWhenMaximised) {
    Open();
    dialog->OnMaxWnd();
    ShowRules();
    const CRect client = dialog->GetClientRect();
    // GetWindowRect answers in screen coordinates, so the button is converted before it is
    // compared with the client area.
    const CRect ok = dialog->ScreenToClient(CWnd::FromHandle(GetDlgItem(window, IDC_TRUST_OK))->GetWindowRect());
    EXPECT_EQ(ok.bottom, client.bottom - 10);
    // At a client width of 1004 the first rule column is 1000 / 4 = 250 pixels wide, and the trust
    // column of the error grid below is 1000 / 5 - 47 = 153. Both divisions drop the remainder.
    EXPECT_EQ(RuleGrid().GetColumnWidth(0), (client.Width() - 4) / 4);
    driver::SaveScreenshot(window, "trust_list_maximised");
    EXPECT_TRUE(driver::FindControl(window, IDC_TRUST_FILTER));
    // The error tab was hidden while the window was maximised, so its grid has to take the new
    // width as well. The filter belongs to the rules tab and goes with it.
    dialog->OnTabChanged(CDlgTrustList::kErrorTab);
    EXPECT_EQ(ErrorGrid().GetColumnWidth(kTrustColumn), (client.Width() - 4) / 5 - 47);
    EXPECT_FALSE(driver::FindControl(window, IDC_TRUST_FILTER));
}

}  // namespace
