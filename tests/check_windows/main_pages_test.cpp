/*
 * Drives two pages of the main window, the one that starts a check and the one that runs it, as
 * real windows over a sample project. A fixture template creates a frame, puts the page into it
 * and finds the page's category list, and a derived fixture for each page decides when the page
 * gets its data. Input goes in as window messages that are handled before the call returns.
 * Results come back as list texts, enabled states, the calls noted by a recorder and the written
 * result file. The run page gets its choices from that recorder, so a test fills them in before it
 * starts the page.
 */
#include <gtest/gtest.h>

#include "check/floor_count.h"
#include "check_windows/main/dlg_kelvora_pre.h"
#include "check_windows/main/dlg_kelvora_run.h"
#include "checked_project.h"
#include "resources/main_window.h"
#include "support/window_driver.h"

namespace {

// The main window's part: the start page's data, and what the pages tell it.
struct PageRecorder : ExitRecorder {
    void OnStartCheck() override { ++starts; }
    void GetStartData(CheckStartData& data) override { data = start; }
    void OnBackToStart() override { ++backs; }
    void OnCheckFinished() override { ++finishes; }

    CheckStartData start;
    // Counters instead of flags, so that a test can tell a notice that came once from one that
    // came twice.
    int starts = 0;
    int backs = 0;
    int finishes = 0;
};

// A page of the main window on a frame of the main window's size, with the sample project checked once, and its list.
template <class Page>
class PageWindowTest : public testing::Test {
protected:
    // An assert leaves a function by a plain return, so this has to be void. When it fails within
    // SetUp, gtest does not run the test body, and the tests may use the list without checking it.
    void Show(UINT templateId) {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, {100, 100, 715, 620}, nullptr, 0));
        ASSERT_TRUE(page.Create(templateId, &frame));
        // The frame runs from 100 to 715 and from 100 to 620, which is 615 by 520: the page fills
        // it.
        page.MoveWindow({0, 0, 615, 520});
        page.ShowWindow(SW_SHOW);
        // FromHandlePermanent answers the object attached to the window, not a temporary wrapper,
        // so the cast reaches the page's own list. A control of another class gives null and stops
        // here.
        list = dynamic_cast<KelvoraTypeList*>(CWnd::FromHandlePermanent(driver::FindControl(page, IDC_CHECK_LIST)));
        ASSERT_TRUE(list);
    }
    const CQVTLTextCtrl& Text(int item) const { return *list->GetTLText(item, 1); }
    bool IsEnabled(int item) const { return list->GetQVItem(item)->IsEnabled(); }
    // Space on a row is a click on its box.
    void Toggle(int item) {
        // The key acts on the selected row, so the selection comes first. SendMessage returns when
        // the list has handled the key, and the new tick counts at once.
        list->SetCurSel(item);
        list->SendMessage(WM_KEYDOWN, VK_SPACE);
    }
    // The message that a clicked button sends to its parent. It reaches the page even when the
    // button is disabled, so a test that cares about that asks CanStart as well.
    void Press(int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(page, id))); }

    CheckedProject project;
    PageRecorder notify;
    CWnd frame;
    // Members go in the reverse of their order here. The page is handed the project, the recorder
    // and the frame, so it stays below all three and is destroyed before them.
    Page page{project.host, *project.model, notify, &frame};
    KelvoraTypeList* list = nullptr;
};

// A status may be cut into several segments, so the tests compare their texts put together in
// order.
CString Joined(const CQVTLTextCtrl& text) {
    CString joined;
    for (const TLTextSegment& segment : text.GetSegments())
        joined += segment.text;
    return joined;
}

class StartPageWindowTest : public PageWindowTest<CDlgKelvoraPre> {
protected:
    void SetUp() override {
        // InitCheckInfo fills the recommendation that the page is given next. The buttons are
        // refreshed last, as they exist only once Show has created the window.
        ASSERT_TRUE(project.model->InitCheckInfo("土建", {}, recommended));
        // The first test indexes the categories 0, 1 and 2.
        ASSERT_GE(recommended.bigCategories.size(), 3u);
        page.InitCheck("土建", {}, recommended);
        Show(IDD_KELVORA_PRE);
        page.UpdateStartButtons();
    }
    // The three ways to start go together.
    bool CanStart() const {
        const bool whole = IsWindowEnabled(GetDlgItem(page, IDC_WHOLE_PROJECT));
        // The system promises nonzero, not 1, for an enabled window, so the answers are brought to
        // bool before they are compared.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_CURRENT_FLOOR)) != FALSE, whole);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_CUSTOM_CHECK)) != FALSE, whole);
        return whole;
    }

    Get_TemplateAndBigCategory_Res recommended;
};

TEST_F(StartPageWindowTest, TheTickedCategoriesGoFirstAndNoneTickedAllowsNoStart) {
    EXPECT_TRUE(CanStart());
    // The rows come up ticked, so one toggle each leaves none ticked.
    for (int item = 0; item < list->GetCount(); ++item)
        Toggle(item);
    EXPECT_FALSE(CanStart());
    // Row 2 is ticked before row 0, yet the choices follow the list and not the clicks: categories
    // A, B, C come out as A, C, B.
    Toggle(2);
    EXPECT_TRUE(CanStart());
    Toggle(0);
    EXPECT_TRUE(CanStart());

    Press(IDC_CURRENT_FLOOR);
    EXPECT_EQ(notify.starts, 1);
    CheckStartData start;
    page.GetStartData(start);
    ASSERT_EQ(start.choices.size(), recommended.bigCategories.size());
    EXPECT_EQ(start.choices[0].category.bigCategoryName, recommended.bigCategories[0].bigCategoryName);
    EXPECT_EQ(start.choices[1].category.bigCategoryName, recommended.bigCategories[2].bigCategoryName);
    EXPECT_EQ(start.choices[2].category.bigCategoryName, recommended.bigCategories[1].bigCategoryName);
    EXPECT_TRUE(start.choices[0].ticked && start.choices[1].ticked);
    for (size_t choice = 2; choice < start.choices.size(); ++choice)
        EXPECT_FALSE(start.choices[choice].ticked) << choice;
    // The current floor alone, with every component of the project.
    const CheckScope scope = AskCheckScope(project.host, "土建");
    EXPECT_EQ(start.floors, std::vector<std::string>{AskHostText(project.host, &IKelvoraHost::GetCurrentFloor)});
    EXPECT_EQ(start.components.size(), scope.components.size());
}

TEST_F(StartPageWindowTest, ATemplateWithoutCategoriesAllowsNoStart) {
    // Taking the categories away and putting them back shows that the buttons follow the list in
    // both directions.
    page.SetTemplate(recommended, {});
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(CanStart());
    page.SetTemplate(recommended, recommended.bigCategories);
    EXPECT_TRUE(CanStart());
}

class RunPageWindowTest : public PageWindowTest<CDlgKelvoraRun> {
protected:
    void SetUp() override { Show(IDD_KELVORA_RUN); }
    CString ProgressText() const { return driver::TextOf(driver::FindControl(page, IDC_PROGRESS_BAR)); }
};

// The first category is left out: it shows so, takes no counts that the host reports, and is written unchecked.
TEST_F(RunPageWindowTest, ACategoryLeftOutIsShownAsSuchAndWrittenUnchecked) {
    Get_TemplateAndBigCategory_Res recommended;
    ASSERT_TRUE(project.model->InitCheckInfo("土建", {}, recommended));
    ASSERT_GE(recommended.bigCategories.size(), 2u);
    const CheckScope scope = AskCheckScope(project.host, "土建");
    notify.start = {recommended.templateId, {}, {}, scope.floors, scope.components};
    // The choices are empty just for the first category, because the condition is worked out
    // before push_back adds its entry. The first gets FALSE, the later ones TRUE.
    for (const KelvoraBigCategoryInfo& category : recommended.bigCategories)
        notify.start.choices.push_back({category, notify.start.choices.empty() ? FALSE : TRUE});
    // One name in the scope may stand for several floors, so their counts are added up instead of
    // taking the number of names.
    int floors = 0;
    for (const std::string& floor : scope.floors)
        floors += GetFloorCount(floor.c_str());

    // Set before the start, or the check could be past the second floor before the test looks.
    project.host.Hold(HostPoint::SecondFloor);
    page.Start();
    EXPECT_EQ(page.GetRunState(), CDlgKelvoraRun::RunState::Running);
    EXPECT_FALSE(IsEnabled(0));
    EXPECT_EQ(Joined(Text(0)), "没有选择");
    EXPECT_EQ(Joined(Text(1)), "等待检查");

    // On the second floor the bar names it, with the floors of the whole scope.
    ASSERT_TRUE(WaitUntil([&] { return project.host.IsHeldAt(HostPoint::SecondFloor); }));
    const std::string floor = AskCheckProgress(project.host).floorName;
    const CString expected = CString::Formatted("第%s层，共%d层", floor.c_str(), floors);
    // The page refreshes its bar in its own time, so the text is awaited, not read once.
    EXPECT_TRUE(WaitUntil([&] { return ProgressText() == expected; })) << ProgressText();
    project.host.Release(HostPoint::SecondFloor);

    ASSERT_TRUE(WaitUntil([&] { return page.GetRunState() == CDlgKelvoraRun::RunState::Finished; }));
    EXPECT_EQ(notify.finishes, 1);
    EXPECT_EQ(notify.backs, 0);
    EXPECT_FALSE(IsEnabled(0));
    EXPECT_EQ(Joined(Text(0)), "没有选择");
    for (int item = 1; item < list->GetCount(); ++item) {
        EXPECT_TRUE(IsEnabled(item));
        // Find answers a position, and 0 means that the text begins with these words. The numbers
        // after them depend on the sample.
        EXPECT_TRUE(Joined(Text(item)).Find("共查") == 0) << Joined(Text(item));
    }

    CCheckResultModel file(page.GetResultPath());
    CheckResultOverview overview;
    ASSERT_TRUE(file.Load() && file.GetOverview(overview));
    ASSERT_EQ(overview.categories.size(), recommended.bigCategories.size());
    EXPECT_EQ(overview.categories[0].state, CheckResultCategory::State::Uncheck);
    EXPECT_EQ(overview.categories[0].completeCount, 0);
    // The sum leaves out row 0, so an error counted for the unchecked category would make the
    // total differ.
    int errors = 0;
    for (size_t row = 1; row < overview.categories.size(); ++row) {
        EXPECT_NE(overview.categories[row].state, CheckResultCategory::State::Uncheck);
        errors += overview.categories[row].errorCount;
    }
    EXPECT_EQ(overview.errorCount, errors);
    EXPECT_EQ(overview.floorCount, floors);
}

// An earlier result, as the history opens it: each state of a category has its look.
TEST_F(RunPageWindowTest, AFinishedResultShowsEachStateOfItsCategories) {
    using State = CheckResultCategory::State;
    CheckResultOverview overview;
    // The first two rows both have no errors and differ in their state, which alone decides
    // between their texts. Fields left out here keep their defaults and show as 0.
    overview.categories = {
        {.name = "属性合理性", .completeCount = 5, .state = State::Success},
        {.name = "建模合理性", .completeCount = 7, .state = State::Error},
        {.name = "建模遗漏", .completeCount = 9, .errorCount = 2, .suspectedErr = 1, .state = State::Error},
        {.name = "设计规范", .state = State::Uncheck},
    };
    page.ShowFinishedResult(overview, TRUE);
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(Joined(Text(0)), "已查5个项目，发现0个确定错误，0个疑似错误，0个提醒");
    EXPECT_EQ(Joined(Text(1)), "检查完成，已查7个项目，没有发现疑似错误！");
    EXPECT_EQ(Joined(Text(2)), "已查9个项目，发现2个确定错误，1个疑似错误，0个提醒，点击查看");
    EXPECT_EQ(Joined(Text(3)), "没有选择");
    // The third row has errors to look at, 2 certain and 1 suspected, and so it alone has a link.
    const bool links[] = {false, false, true, false};
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(Text(item).IsLinkEnabled(), links[item]) << item;
        EXPECT_EQ(IsEnabled(item), item != 3) << item;
    }
    EXPECT_TRUE(driver::FindControl(page, IDC_RECHECK));
    EXPECT_FALSE(driver::FindControl(page, IDC_PAUSE_CHECK));
}

}  // namespace
