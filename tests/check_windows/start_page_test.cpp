/*
 * Checks when the start page lets a check begin and what it hands over when one does. The fixture
 * fills the recommended categories from the model, gives them to the page and shows it in a popup
 * window. Tests then tick items by keyboard message and press buttons by command message, both of
 * which are handled before the call returns, so results can be read straight away.
 */
#include <gtest/gtest.h>

#include "check_windows/main/dlg_kelvora_pre.h"
#include "checked_project.h"
#include "resources/main_window.h"
#include "support/window_driver.h"

namespace {

struct StartRecorder : ExitRecorder {
    void OnStartCheck() override { ++starts; }
    int starts = 0;
};

class StartPageWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Fills recommended, which the page needs next. At least three categories are required
        // because a test ticks the item at index 2.
        ASSERT_TRUE(project.model->InitCheckInfo("土建", {}, recommended));
        ASSERT_GE(recommended.bigCategories.size(), 3u);
        page.InitCheck("土建", {}, recommended);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "start", WS_POPUP | WS_VISIBLE, {100, 100, 715, 620}, nullptr, 0));
        ASSERT_TRUE(page.Create(IDD_KELVORA_PRE, &frame));
        page.MoveWindow({0, 0, 615, 520});
        page.ShowWindow(SW_SHOW);
        page.UpdateStartButtons();
        list = dynamic_cast<CRichListBox*>(CWnd::FromHandlePermanent(driver::FindControl(page, IDC_CHECK_LIST)));
        ASSERT_TRUE(list);
    }
    void Toggle(int item) {
        list->SetCurSel(item);
        list->SendMessage(WM_KEYDOWN, VK_SPACE);
    }
    // The three ways to start go together.
    bool CanStart() const {
        // Returns the state of one button and expects the other two to agree with it, so a test
        // needs a single answer.
        const bool whole = IsWindowEnabled(GetDlgItem(page, IDC_WHOLE_PROJECT));
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_CURRENT_FLOOR)) != FALSE, whole);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, IDC_CUSTOM_CHECK)) != FALSE, whole);
        return whole;
    }
    // Sends the page what a click on the button would send, without moving the mouse.
    void Press(int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(page, id))); }

    CheckedProject project;
    Get_TemplateAndBigCategory_Res recommended;
    StartRecorder notify;
    CWnd frame;
    // Refers to project, notify and frame, so it must be declared after them to be built later and
    // destroyed earlier.
    CDlgKelvoraPre page{project.host, *project.model, notify, &frame};
    CRichListBox* list = nullptr;
};

TEST_F(StartPageWindowTest, TheTickedCategoriesGoFirstAndNoneTickedAllowsNoStart) {
    EXPECT_TRUE(CanStart());
    // All items begin ticked, so toggling each once leaves none.
    for (int item = 0; item < list->GetCount(); ++item)
        Toggle(item);
    EXPECT_FALSE(CanStart());
    // Item 2 is ticked before item 0, yet the choices come out as 0, 2, 1: ticked ones first, in
    // list order and not in the order of ticking, then the unticked ones, which are kept but not
    // selected.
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
    EXPECT_TRUE(start.choices[0].selected && start.choices[1].selected);
    for (size_t choice = 2; choice < start.choices.size(); ++choice)
        EXPECT_FALSE(start.choices[choice].selected) << choice;
    // The current floor alone, with every component of the project.
    const CheckScope scope = AskCheckScope(project.host, "土建");
    EXPECT_EQ(start.floors, std::vector<std::string>{AskHostText(project.host, &IKelvoraHost::GetCurrentFloor)});
    EXPECT_EQ(start.components.size(), scope.components.size());
}

TEST_F(StartPageWindowTest, ATemplateWithoutCategoriesAllowsNoStart) {
    // An empty category list clears the page's list and blocks the start; giving the categories
    // back makes it possible again.
    page.SetTemplate(recommended, {});
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(CanStart());
    page.SetTemplate(recommended, recommended.bigCategories);
    EXPECT_TRUE(CanStart());
}

}  // namespace
