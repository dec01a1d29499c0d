/*
 * Works the template manager by mouse and keys against a sample project and a connected test
 * service, then checks the dialog's answer, the calls to its owner and the requests to the
 * service. Run keeps the modal dialog open while a test's function drives it, so that function has
 * to end with a step that closes the dialog. Clicks in the rule tree are aimed by row geometry or
 * by the rectangles of painted items. After an input the steps wait for its visible result before
 * they go on. A derived fixture adds two personal templates for renaming, deleting and unsaved
 * edits.
 */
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
// The tests turn row numbers and levels into points with these two values, so they have to match
// what the tree draws; otherwise the clicks land on other rows or beside the boxes.
constexpr int kItemHeight = 28;
constexpr int kIndent = 10;

// The focus of the window's thread.
HWND FocusOf(HWND window) {
    // GetFocus would answer only for the calling thread, while this works for a window of another
    // thread too. The call fails unless cbSize is set, and a failure reads as no focus.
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
    // Keeps each name in the order of the calls, so a test can tell one notification from a
    // repeated one.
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
        // Being on the window stack is what makes this count as an open window; the destructor
        // takes it off again, so the object has to live as long as the download runs.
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
    // The model is a shared instance. Destroying it here, while the fixture's service and host
    // still exist, lets the next test's fixture start with a new one.
    void TearDown() override { CZQTTemplModel::Destroy(); }

    // Runs the manager while `user` works it; answers what DoModal answered.
    INT_PTR Run(const std::function<void(HWND)>& user) {
        INT_PTR answer = 0;
        // DoModal returns only when the dialog has closed, so the answer is known once both
        // functions have ended. The dialog is a local of the first function and is gone by the
        // time a test looks at the owner or the model.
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
        // Paints what is pending first, because the tree lays its rows out while painting and
        // would otherwise match the click against an older layout.
        tree.UpdateWindow();
        driver::ClickAt(tree, point);
    }
    // By its name. Its rules are rows only once the click has been served.
    static void OpenFirstCategory(CQvComplexTree& tree) {
        // The point lies at half the height of row 0, and far enough right to miss the tick box,
        // whose centre is at x = 17.
        ClickTree(tree, {60, kItemHeight / 2});
        driver::Expect([&] { return tree.IsExpanded(tree.GetRootItem()); }, "the category opened");
    }
    // The middle of a part of a row, once it has been painted where the row now lies: rows are laid out as they are
    // painted, and an opened table again when its scope tree has found its place.
    static CPoint PaintedCenter(CQvComplexTree& tree, HTREEITEM item, const std::function<CRect()>& part) {
        CPoint center;
        // Each attempt repaints and reads the rectangle anew. An empty rectangle means that the
        // part has not been painted yet, and a centre outside the row's present rectangle means
        // that the part was painted before the row moved; both are tried again.
        driver::Expect(
            [&] {
                tree.UpdateWindow();
                const CRect painted = part();
                center = painted.CenterPoint();
                CRect line;
                return !painted.IsRectEmpty() && TreeView_GetItemRect(tree.GetSafeHwnd(), item, &line, FALSE) &&
                       line.PtInRect(center);
            },
            "a row painted where it lies");
        return center;
    }
    // The centre of a row's tick box. Row 2 on level 1 gives x = 2 * 10 + 7 = 27 and y = 2 * 28 +
    // 14 = 70. Rows are counted from the top of the view, so this holds only while the tree is not
    // scrolled.
    static CPoint BoxOf(int row, int level) { return {(level + 1) * kIndent + 7, row * kItemHeight + kItemHeight / 2}; }

    ConnectedService service;
    SampleProject folder;
    // Takes its path from the sample folder, which therefore has to be declared before it.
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
        // The button with id 100 is the one that leads on to the save-as window.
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
        OpenFirstCategory(tree);
        // With the category open, row 0 is the category, row 1 its first rule and row 2 the
        // second, here 梁截面高度不合理, which the download at the end must not contain.
        ClickTree(tree, BoxOf(2, 1));

        // Opens the first rule's table by its button.
        const HTREEITEM first = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
        auto& rule = dynamic_cast<QvCTTableOwnerItem&>(*tree.GetQvItem(first));
        // ClickTree paints too, but only after its argument has been worked out. The button's
        // rectangle is read for that argument, so the painting has to come first.
        tree.UpdateWindow();
        ClickTree(tree, rule.GetExpandBoxRect().CenterPoint());
        driver::Expect([&] { return tree.IsExpanded(first); }, "the table opened");

        // Changes the lower limit of the width: the first row's condition.
        const HTREEITEM header = TreeView_GetChild(tree.GetSafeHwnd(), first);
        auto& row =
            dynamic_cast<QvCTListRowItem&>(*tree.GetQvItem(TreeView_GetNextSibling(tree.GetSafeHwnd(), header)));
        ClickTree(tree, PaintedCenter(tree, row.GetTreeItem(), [&] { return row.GetCells().at(1).valueRect; }));
        const HWND edit = driver::WaitForControl(tree, IDC_RULE_VALUE_EDIT);
        // Keys go to the window with the focus; sent too early, the backspaces and digits would
        // miss the edit.
        driver::Expect([&] { return FocusOf(edit) == edit; }, "the value's edit has the focus");
        // Removes up to three characters before the caret. Anything left over would show at the
        // end, where the limit is expected to be exactly 250.
        driver::PressKey(VK_BACK);
        driver::PressKey(VK_BACK);
        driver::PressKey(VK_BACK);
        driver::TypeText("250");

        // Unticks 次梁 in the scope tree.
        QVCTInnerTree& scope = *rule.GetScopeTree();
        const HTREEITEM beams = scope.GetChildItems(scope.GetRootItem()).at(0);
        // A row inside a closed parent has no rectangle to ask for, so the parent is opened before
        // the click on 次梁 is aimed.
        scope.Expand(beams, TVE_EXPAND);
        const HTREEITEM secondary = scope.GetChildItems(beams).at(1);
        ASSERT_EQ(scope.GetItemText(secondary), "次梁");
        CRect text;
        // TRUE asks for the rectangle of the text alone. The tick box lies left of it, so the
        // click goes 9 pixels before its left edge.
        TreeView_GetItemRect(scope.GetSafeHwnd(), secondary, &text, TRUE);
        scope.UpdateWindow();
        driver::ClickAt(scope, {text.left - 9, text.CenterPoint().y});
        driver::Expect([&] { return !scope.GetCheck(secondary); }, "次梁 unticked");
        driver::SaveScreenshot(dialog, "template-manager-edited");
        driver::Click(dialog, SC_MAXIMIZE);
        driver::Expect([&] { return IsZoomed(dialog) != FALSE; }, "the manager maximised");
        driver::SaveScreenshot(dialog, "template-manager-maximised");
        // The same command restores the window when it is already maximised.
        driver::Click(dialog, SC_MAXIMIZE);
        driver::Expect([&] { return !IsZoomed(dialog); }, "the manager restored");
        // The window is no longer zoomed before its restore has laid the buttons out again: this waits for its end.
        SendMessageA(dialog, WM_NULL, 0, 0);

        driver::Click(dialog, IDC_TEMPLATE_SAVE);
        // The request reaches the service before the dialog has dealt with the answer. Only when
        // the tree is no longer modified has the save been taken over as the new baseline, so both
        // are awaited before applying.
        driver::Expect([&] { return service.GetRequests("modifyKelvoraTemplate").size() == 1; }, "the save");
        driver::Expect([&] { return !tree.IsModified(); }, "the saved state is the baseline");
        driver::Click(dialog, IDC_TEMPLATE_APPLY);
    });
    ASSERT_EQ(answer, IDOK);
    EXPECT_EQ(owner.applied.templateName, "Frame 2026");
    EXPECT_EQ(owner.applied.templateCategory, kUserTemplate);
    EXPECT_GT(owner.appliedCategories, 0u);
    // Applying has to change the project's own check settings as well as tell the owner.
    EXPECT_EQ(host.GetCheckInfo().templateId, owner.applied.templateId);

    // What the service hands out for the next check of the applied template.
    const CheckWindow window;
    RuleDownloader& downloader = *RuleDownloader::GetInstance();
    downloader.Start({{kUserTemplate, owner.applied.templateId}, {1}, {}, "办公楼", {}});
    std::vector<KelvoraRuleData> rules;
    // Rules arrive in portions while the download runs. Each portion is added before the state is
    // looked at, so the one that comes with the final state is not lost.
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
    // Collects the subclasses of all components into one text, so that 次梁 is found wherever it
    // stands and a failure prints the whole list.
    std::string subclasses;
    for (const NamedStringList& component : width->components) {
        for (const std::string& subclass : component.values)
            subclasses += subclass + " ";
    }
    EXPECT_EQ(subclasses.find("次梁"), std::string::npos) << subclasses;
}

namespace {

// Two personal templates beside the built-in ones, the manager opened on the first of them.
struct PersonalTempletWindowTest : TempletDialogWindowTest {
    void SetUp() override {
        // The base set-up has to come first: it gives the model the project and its templates, on
        // which the new ones are built.
        TempletDialogWindowTest::SetUp();
        for (const char* name : {"Mine A", "Mine B"}) {
            TemplDetail created;
            ASSERT_EQ(model.CreateTemplate({name, {kBuiltInTemplate, 1}, {}, FALSE, {}}, created),
                      OperateZQTTemplStatus::Done);
            keys.push_back(created.info.key);
        }
        // Reads the start data again, because the data from the base set-up was taken before the
        // two templates existed.
        ASSERT_TRUE(model.GetMainFrmInitData(data));
        // Makes Mine A the template that the manager opens on. Row 5 of the list is Mine A and row
        // 6 is Mine B.
        ASSERT_TRUE(model.GetTemplateDetail(keys[0], data.currentDetail));
    }

    // The list's row of a template, by its place in the list.
    static CPoint RowOf(int index) { return {60, index * 30 + 15}; }

    // Unticks the first category of the shown template: an unsaved edit.
    static void Edit(CQvComplexTree& tree) {
        // A personal template takes the tick at once, without the message that a built-in one
        // shows. Unticking the category unticks the rules in it.
        ClickTree(tree, BoxOf(0, 0));
        driver::Expect([&] { return tree.IsModified(); }, "an edit");
    }

    std::vector<TemplKey> keys;
};

}  // namespace

TEST_F(PersonalTempletWindowTest, RenamesAndDeletesPersonalTemplates) {
    Run([&](HWND dialog) {
        const HWND list = driver::WaitForControl(dialog, IDC_TEMPLATE_LIST);
        // The rows: five built-in templates, then Mine A and Mine B; the applied Mine A is shown.
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, "Mine A");
        // The template in use cannot be deleted. The dialog stays open and the template remains,
        // so it can be renamed next.
        driver::Click(dialog, IDC_TEMPLATE_DELETE);
        driver::AnswerMessageBox("模板正在使用，不能覆盖或删除", IDOK);

        driver::Click(dialog, IDC_TEMPLATE_RENAME);
        const HWND rename = driver::WaitForWindow("重命名模板");
        driver::SaveScreenshot(rename, "template-rename");
        // Removes the A at the end of the offered name, so that typing 1 makes Mine 1 out of Mine
        // A.
        driver::PressKey(VK_BACK);
        driver::TypeText("1");
        driver::Click(rename, IDC_NAME_OK);
        driver::WaitUntilGone(rename);
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, "Mine 1");
        driver::Expect([&] { return driver::TextOf(dialog).Find("[当前应用:Mine 1]") > 0; }, "the title follows");
        driver::Expect([&] { return owner.names == std::vector<CString>{"Mine 1"}; }, "the owner told the new name");

        // Mine B, the last row, is deleted and not applied: the list starts again at its first row.
        driver::ClickAt(list, RowOf(6));
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, "Mine B");
        driver::Click(dialog, IDC_TEMPLATE_RENAME);
        driver::TypeText("X");
        // The cancelled name must not reach the owner, whose list of names still has one entry at
        // the end.
        driver::Click(driver::WaitForWindow("重命名模板"), IDC_NAME_CANCEL);
        driver::Click(dialog, IDC_TEMPLATE_DELETE);
        driver::AnswerMessageBox("确定删除选中模板", IDOK);
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, data.templates.front().name);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        // Seven rows less the deleted one: five built-in templates and Mine 1.
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 6);
        driver::Click(dialog, IDC_TEMPLATE_CANCEL);
    });
    EXPECT_EQ(owner.names.size(), 1u);
    EXPECT_EQ(model.GetTemplateCount(kUserTemplate), 1);
}

TEST_F(PersonalTempletWindowTest, AServiceThatFailsOrStallsLosesNoEdit) {
    const INT_PTR answer = Run([&](HWND dialog) {
        CQvComplexTree& tree = TreeOf(dialog);
        Edit(tree);

        // A scripted answer serves one request. It is therefore set again before each save that
        // should fail, and the last save goes through without one.
        service.Script("modifyKelvoraTemplate", {.faultCode = 1});
        driver::Click(dialog, IDC_TEMPLATE_SAVE);
        driver::AnswerMessageBox("服务暂时不可用", IDOK);
        driver::Expect([&] { return tree.IsModified(); }, "the edit is kept after a failure");

        // The service does not answer this request, which keeps the progress window open long
        // enough to be cancelled.
        service.Script("modifyKelvoraTemplate", {.stall = true});
        driver::Click(dialog, IDC_TEMPLATE_SAVE);
        const HWND wait = driver::WaitForWindow("正在更新模板规则");
        driver::Click(wait, IDCANCEL);
        driver::WaitUntilGone(wait);
        // Lets the held request go on after the user has given up on it; its late answer must not
        // mark the edit as saved.
        service.Resume();
        driver::Expect([&] { return tree.IsModified(); }, "the edit is kept after a cancel");

        // Switching to another template asks first; a failed save keeps the row.
        service.Script("modifyKelvoraTemplate", {.faultCode = 1});
        driver::ClickAt(driver::WaitForControl(dialog, IDC_TEMPLATE_LIST), RowOf(6));
        // The button with id 102 saves before switching. As that save fails, the switch is dropped
        // and Mine A stays shown with its edit.
        driver::AnswerMessageBox("Mine A 发生变化", 102);
        driver::AnswerMessageBox("服务暂时不可用", IDOK);
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, "Mine A");
        driver::Expect([&] { return tree.IsModified(); }, "the edit is kept after a refused switch");

        driver::Click(dialog, IDC_TEMPLATE_SAVE);
        driver::Expect([&] { return !tree.IsModified(); }, "the save, once the service works");
        driver::Click(dialog, IDC_TEMPLATE_APPLY);
    });
    EXPECT_EQ(answer, IDOK);
    TemplDetail saved;
    // Reads the template back through the model, so the check covers what was stored and not what
    // the tree showed.
    ASSERT_TRUE(model.GetTemplateDetail(keys[0], saved));
    for (const TemplRuleItem& rule : saved.bigCategories.at(0).rules)
        EXPECT_FALSE(rule.isChecked) << rule.ruleName.ToStd();
}

TEST_F(PersonalTempletWindowTest, EscapeAsksAboutUnsavedEditsAndEnterDoesNotEndIt) {
    const INT_PTR answer = Run([&](HWND dialog) {
        CQvComplexTree& tree = TreeOf(dialog);
        Edit(tree);
        // Enter must neither close nor apply. The dialog is still there for the Escape that
        // follows, and the final answer is IDCANCEL, not IDOK.
        driver::PressKey(VK_RETURN);
        driver::PressKey(VK_ESCAPE);
        driver::AnswerMessageBox("发生变化", IDCANCEL);
        driver::Expect([&] { return IsWindowVisible(dialog) && tree.IsModified(); }, "the manager stays, edited");
        driver::PressKey(VK_ESCAPE);
        // The button with id 103 leaves without saving, which the empty list of save requests
        // confirms.
        driver::AnswerMessageBox("发生变化", 103);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_TRUE(service.GetRequests("modifyKelvoraTemplate").empty());
}

TEST_F(TempletDialogWindowTest, ANewTemplateIsMadeFromABaseChosenByTheFilters) {
    Run([&](HWND dialog) {
        driver::Click(dialog, IDC_TEMPLATE_NEW);
        const HWND create = driver::WaitForWindow("新建模板");
        // The province filter opens its list; 江苏省 is its fourth entry, after 全部, 全国 and 上海市.
        const HWND province = driver::WaitForControl(create, IDC_TEMPLATE_PROVINCE);
        driver::ClickAt(province, {20, 10});
        driver::PressKey(VK_DOWN);
        driver::PressKey(VK_DOWN);
        driver::PressKey(VK_DOWN);
        driver::PressKey(VK_RETURN);
        driver::Expect([&] { return driver::TextOf(province) == "江苏省"; }, "the province chosen");
        driver::SaveScreenshot(create, "template-new");

        driver::Click(create, IDC_NAME_OK);
        // An empty name is refused inside the window, which stays open; typing a name takes the
        // message away again.
        driver::ExpectText(create, IDC_NAME_ERROR, "模板名称不能为空！");
        driver::TypeText("Jiangsu");
        driver::ExpectText(create, IDC_NAME_ERROR, "");
        driver::PressKey(VK_RETURN);
        driver::WaitUntilGone(create);
        driver::ExpectText(dialog, IDC_TEMPLATE_TITLE, "Jiangsu");
        driver::Click(dialog, IDC_TEMPLATE_CANCEL);
    });
    ASSERT_EQ(service.GetRequests("createNewKelvoraTemplate").size(), 1u);
    TemplDetail created;
    std::vector<TemplOverviewItem> found;
    // The search asks for personal templates and leaves the other filters open. The new template
    // is the only one in this test, so the returned detail is its own.
    ASSERT_TRUE(model.SearchTemplate({kUserTemplate, kAnyId, kAnyId, kAnyId, ""}, found, &created));
    // The province was never entered for the new template; it comes from the base that the filter
    // selected.
    EXPECT_EQ(created.info.province, "江苏省");
}

TEST_F(TempletDialogWindowTest, ADoubleClickOnARuleOpensItsTable) {
    Run([&](HWND dialog) {
        CQvComplexTree& tree = TreeOf(dialog);
        OpenFirstCategory(tree);
        const HTREEITEM rule = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
        tree.UpdateWindow();
        // The point lies in row 1, the first rule, at y = 28 + 14 = 42, and to the right of its
        // tick box.
        driver::DoubleClickAt(tree, {120, kItemHeight + kItemHeight / 2});
        driver::Expect([&] { return tree.IsExpanded(rule); }, "the rule's table");
        driver::Click(dialog, IDC_TEMPLATE_CANCEL);
    });
}

TEST_F(TempletDialogWindowTest, APictureBasisShowsItsPictureUnderTheMouse) {
    Run([&](HWND dialog) {
        CQvComplexTree& tree = TreeOf(dialog);
        OpenFirstCategory(tree);
        const HTREEITEM first = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
        const auto& rule = dynamic_cast<const QvCTLeafItem&>(*tree.GetQvItem(first));
        ASSERT_EQ(rule.GetRule().urlType, kUrlTypePicture);
        const CPoint link = PaintedCenter(tree, first, [&] { return rule.GetLinkRect(); });
        // Starts beside the link and then moves onto it, so that the tree sees the mouse enter the
        // link.
        driver::MoveMouse(tree, link + CSize(-10, 0));
        driver::MoveMouse(tree, link);
        // The tip is a pop-up of the manager's thread that takes no activation.
        const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
        const auto tip = [&] {
            HWND found = nullptr;
            EnumThreadWindows(
                thread,
                [](HWND window, LPARAM result) {
                    // Both conditions are needed: a hidden window of this style must not count as
                    // the tip, and the visible manager itself lacks the style.
                    if (IsWindowVisible(window) && (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE))
                        *reinterpret_cast<HWND*>(result) = window;
                    // TRUE goes on with the next window. If several matched, the last one would be
                    // kept.
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&found));
            return found;
        };
        driver::Expect([&] { return tip() != nullptr; }, "the picture under the mouse");
        driver::SaveScreenshot(nullptr, "rule-picture-preview");
        // At y = 6 * 28 + 14 = 182, well away from the link.
        driver::MoveMouse(tree, {40, 6 * kItemHeight + kItemHeight / 2});  // left of the picture
        driver::Expect([&] { return tip() == nullptr; }, "the picture hidden again");
        driver::Click(dialog, IDC_TEMPLATE_CANCEL);
    });
}

TEST_F(PersonalTempletWindowTest, EndsWithTheWindowThatOwnsItEvenDuringTheSavePrompt) {
    // The owner goes once while the manager is idle and once while its question about the edit is
    // open, in which case two nested modal loops have to end.
    for (const bool prompting : {false, true}) {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Kelvora", WS_POPUP | WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0));
        INT_PTR answer = 0;
        driver::WhileBlocked(
            [&] {
                CDlgZQTTemplet dialog(data, &owner, &parent);
                answer = dialog.DoModal();
            },
            [&] {
                const HWND dialog = driver::WaitForWindow(kTitle);
                // The edit gives the manager something to ask about. Losing its owner must end it
                // without saving, so no request may arrive.
                Edit(TreeOf(dialog));
                if (prompting) {
                    driver::PressKey(VK_ESCAPE);
                    driver::WaitForMessageBox("发生变化");
                }
                parent.DestroyWindow();
                driver::WaitUntilGone(dialog);
            });
        EXPECT_EQ(answer, IDCANCEL) << prompting;
    }
    EXPECT_TRUE(service.GetRequests("modifyKelvoraTemplate").empty());
}
