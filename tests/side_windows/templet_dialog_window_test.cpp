#include <gtest/gtest.h>

#include "check/rule_downloader.h"
#include "foundation/window_stack.h"
#include "models/templates/template_model.h"
#include "resources/templates.h"
#include "side_windows/templates/templet_dialog.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

constexpr char kTitle[] = "检查模板";
constexpr int kItemHeight = 28;
constexpr int kIndent = 10;

// The focus of the window's thread.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The main window, as far as the manager sees it.
struct Owner : IZQTTempletNotify {
    void OnTemplateApplied(const RecommendTemplInfo& applied_,
                           const std::vector<KelvoraBigCategoryInfo>& categories) override {
        applied = applied_;
        appliedCategories = categories.size();
    }
    void OnAppliedTemplateNameChanged(const CString& name) override { names.push_back(name); }

    RecommendTemplInfo applied;
    size_t appliedCategories = 0;
    std::vector<CString> names;
};

// Stands for the open check window, which a download needs.
class CheckWindow : public CWnd {
public:
    CheckWindow() {
        CreateEx(0, nullptr, "", WS_POPUP, {}, nullptr, 0);
        WindowStack::Push(*this);
    }
    ~CheckWindow() override { WindowStack::Remove(GetSafeHwnd()); }
};

struct TempletDialogWindowTest : testing::Test {
    void SetUp() override {
        Get_TemplateAndBigCategory_Res recommended;
        ASSERT_TRUE(model.GetTemplateAndCategoryInfo(host, {"土建", {}, host.GetCheckInfo()}, recommended));
        ASSERT_TRUE(model.GetMainFrmInitData(data));
    }
    void TearDown() override { CZQTTemplModel::Destroy(); }

    // Runs the manager while `user` works it; answers what DoModal answered.
    INT_PTR Run(const std::function<void(HWND)>& user) {
        INT_PTR answer = 0;
        driver::WhileBlocked(
            [&] {
                CDlgZQTTemplet dialog(data, &owner, nullptr);
                answer = dialog.DoModal();
            },
            [&] { user(driver::WaitForWindow(kTitle)); });
        return answer;
    }

    static CQvComplexTree& TreeOf(HWND dialog) {
        return *static_cast<CQvComplexTree*>(CWnd::FromHandlePermanent(driver::WaitForControl(dialog, IDC_RULE_TREE)));
    }
    // Clicks a point of a tree row once it has been painted.
    static void ClickTree(CQvComplexTree& tree, CPoint point) {
        tree.UpdateWindow();
        driver::ClickAt(tree, point);
    }
    static CPoint BoxOf(int row, int level) { return {(level + 1) * kIndent + 7, row * kItemHeight + kItemHeight / 2}; }

    ConnectedService service;
    SampleProject folder;
    CSampleHost host{folder.Path().ToWide()};
    CZQTTemplModel& model = *CZQTTemplModel::Instance();
    ZQTTemplUIInitData data;
    Owner owner;
};

}  // namespace

TEST_F(TempletDialogWindowTest, ABuiltInTemplateIsSavedAsAPersonalOneWhoseEditsAreSavedAndApplied) {
    const INT_PTR answer = Run([&](HWND dialog) {
        driver::SaveScreenshot(dialog, "template-manager");
        CQvComplexTree& tree = TreeOf(dialog);

        // A built-in template refuses the tick, and offers to save it as a personal one.
        ClickTree(tree, BoxOf(0, 0));
        driver::AnswerMessageBox("不支持用户修改", 100);
        const HWND saveAs = driver::WaitForWindow("另存模板");
        driver::SaveScreenshot(saveAs, "template-save-as");
        // Wine's edit takes no double-byte characters by WM_CHAR, as typing sends them.
        driver::TypeText("Frame 2026");
        driver::PressKey(VK_RETURN);
        driver::WaitUntilGone(saveAs);
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, "Frame 2026");
        driver::Expect([&] { return tree.IsEditable(); }, "the personal copy is editable");

        // Opens the first category by its name, and unticks its second rule.
        ClickTree(tree, {60, kItemHeight / 2});
        driver::Expect([&] { return tree.IsExpanded(tree.GetRootItem()); }, "the category opened");
        ClickTree(tree, BoxOf(2, 1));

        // Opens the first rule's table by its button.
        const HTREEITEM first = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
        auto& rule = dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(first));
        tree.UpdateWindow();
        ClickTree(tree, rule.GetExpandBoxRect().CenterPoint());
        driver::Expect([&] { return tree.IsExpanded(first); }, "the table opened");

        // Changes the lower limit of the width: the first row's condition.
        const HTREEITEM header = TreeView_GetChild(tree.GetSafeHwnd(), first);
        auto& row =
            dynamic_cast<QvCTListRowItem&>(*tree.GetQvItem(TreeView_GetNextSibling(tree.GetSafeHwnd(), header)));
        tree.UpdateWindow();
        ClickTree(tree, row.GetCells().at(1).valueRect.CenterPoint());
        const HWND edit = driver::WaitForControl(tree, IDC_RULE_VALUE_EDIT);
        driver::Expect([&] { return FocusOf(edit) == edit; }, "the value's edit has the focus");
        driver::PressKey(VK_BACK);
        driver::PressKey(VK_BACK);
        driver::PressKey(VK_BACK);
        driver::TypeText("250");

        // Unticks 次梁 in the scope tree.
        QVCTInnerTree& scope = *rule.GetScopeTree();
        const HTREEITEM beams = scope.GetChildItems(scope.GetRootItem()).at(0);
        scope.Expand(beams, TVE_EXPAND);
        const HTREEITEM secondary = scope.GetChildItems(beams).at(1);
        ASSERT_EQ(scope.GetItemText(secondary), "次梁");
        CRect text;
        TreeView_GetItemRect(scope.GetSafeHwnd(), secondary, &text, TRUE);
        scope.UpdateWindow();
        driver::ClickAt(scope, {text.left - 9, text.CenterPoint().y});
        driver::Expect([&] { return !scope.GetCheck(secondary); }, "次梁 unticked");
        driver::SaveScreenshot(dialog, "template-manager-edited");

        driver::Click(dialog, IDC_TEMPLATE_SAVE);
        driver::Expect([&] { return service.GetRequests("modifyKelvoraTemplate").size() == 1; }, "the save");
        driver::Expect([&] { return !tree.IsModified(); }, "the saved state is the baseline");
        driver::Click(dialog, IDC_TEMPLATE_APPLY);
    });
    ASSERT_EQ(answer, IDOK);
    EXPECT_EQ(owner.applied.templateName, "Frame 2026");
    EXPECT_EQ(owner.applied.templateCategory, kUserTemplate);
    EXPECT_GT(owner.appliedCategories, 0u);
    EXPECT_EQ(host.GetCheckInfo().templateId, owner.applied.templateId);

    // What the service hands out for the next check of the applied template.
    const CheckWindow window;
    RuleDownloader& downloader = *RuleDownloader::GetInstance();
    downloader.Start({{kUserTemplate, owner.applied.templateId}, {1}, {}, "办公楼", {}});
    std::vector<KelvoraRuleData> rules;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<KelvoraRuleData> taken;
        const RuleDownloadState state = downloader.TakeRules(taken);
        rules.insert(rules.end(), taken.begin(), taken.end());
        return state != kDownloadRunning;
    }));
    const auto find = [&](const char* name) {
        return std::ranges::find_if(rules,
                                    [&](const KelvoraRuleData& one) { return one.rule.subCategoryName == name; });
    };
    EXPECT_EQ(find("梁截面高度不合理"), rules.end()) << "the unticked rule is not checked";
    const auto width = find("梁截面宽度不合理");
    ASSERT_NE(width, rules.end());
    EXPECT_EQ(width->expressions.GetAt(0).first, "250");
    std::string subclasses;
    for (const NamedStringList& component : width->components) {
        for (const std::string& subclass : component.values)
            subclasses += subclass + " ";
    }
    EXPECT_EQ(subclasses.find("次梁"), std::string::npos) << subclasses;
}
