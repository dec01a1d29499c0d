#include "afx/wnd.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "afx/app.h"
#include "afx/dialog.h"
#include "support/wait.h"

namespace {

constexpr UINT kTemplate = 1, kButton = 10;

// An empty dialog whose handlers a test supplies.
class TestDialog : public CDialog {
public:
    using CDialog::CDialog;

    std::function<void()> onInit = [] {}, onAct = [] {};
    int clicks = 0;

private:
    const DLGTEMPLATE* LoadTemplate(UINT) override {
        alignas(4) static const struct {
            DLGTEMPLATE header{WS_POPUP, 0, 0, 0, 0, 100, 50};
            WORD menu = 0, windowClass = 0, title = 0;
        } layout;
        return &layout.header;
    }
    BOOL OnInitDialog() override { return onInit(), TRUE; }
    LRESULT OnAct(WPARAM, LPARAM) { return std::function(onAct)(), 1; }
    void OnButton() { ++clicks; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_MESSAGE(WM_APP, &TestDialog::OnAct)
    ON_BN_CLICKED(kButton, &TestDialog::OnButton)
END_MESSAGE_MAP()

class SelfServingButton : public CWnd {
public:
    int clicks = 0;

private:
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfServingButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &SelfServingButton::OnClicked)
END_MESSAGE_MAP()

}  // namespace

TEST(WndTest, ANotificationGoesToTheControlFirstAndElseToItsParent) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    const HWND handle =
        CreateWindowA("BUTTON", "", WS_CHILD, 0, 0, 9, 9, dialog, HMENU(UINT_PTR{kButton}), nullptr, nullptr);
    const auto notify = [&](WORD code) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kButton, code), LPARAM(handle)); };
    notify(BN_CLICKED);
    notify(BN_SETFOCUS);
    EXPECT_EQ(dialog.clicks, 1);

    SelfServingButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kButton, &dialog));
    notify(BN_CLICKED);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(dialog.clicks, 1);

    dialog.DestroyWindow();
    EXPECT_EQ(button.GetSafeHwnd(), nullptr);
}

TEST(WndTest, AnExceptionStopsAtTheWindowProcedure) {
    static int reported;
    AfxSetExceptionReporter([](const char*) { ++reported; });
    TestDialog dialog;
    dialog.onInit = dialog.onAct = [] { throw std::runtime_error("failed"); };
    EXPECT_FALSE(dialog.Create(kTemplate));

    dialog.onInit = [] {};
    ASSERT_TRUE(dialog.Create(kTemplate));
    EXPECT_EQ(dialog.SendMessage(WM_APP), 0);
    EXPECT_EQ(reported, 2);
}

TEST(DialogWindowTest, HoweverAModalDialogEndsItsOwnerIsEnabledAgain) {
    using Dialog = std::unique_ptr<TestDialog>;
    std::future<void> elsewhere;
    const auto onAnotherThread = [&](auto work) { elsewhere = std::async(std::launch::async, work); };
    const struct {
        const char* how;
        std::function<void(Dialog&)> end;
        INT_PTR result;
    } cases[] = {
        {"Enter", [](Dialog& dialog) { dialog->PostMessage(WM_KEYDOWN, VK_RETURN); }, IDOK},
        {"Escape", [](Dialog& dialog) { dialog->PostMessage(WM_KEYDOWN, VK_ESCAPE); }, IDCANCEL},
        {"deletes itself", [](Dialog& dialog) { dialog.reset(); }, IDCANCEL},
        {"ended from afar", [&](Dialog& dialog) { onAnotherThread([&] { dialog->EndModalLoop(IDYES); }); }, IDYES},
        {"destroyed from afar", [&](Dialog& dialog) { onAnotherThread([&] { dialog->DestroyWindow(); }); }, IDCANCEL},
        {"quit", [](Dialog&) { PostQuitMessage(0); }, IDCANCEL},
    };
    CWnd owner;
    owner.CreateEx(0, nullptr, "", WS_VISIBLE, {0, 0, 300, 200}, nullptr, 0);
    for (const auto& [how, end, result] : cases) {
        SCOPED_TRACE(how);
        auto dialog = std::make_unique<TestDialog>(kTemplate, &owner);
        HWND window = nullptr;
        dialog->onInit = [&] { PostMessageA(window = *dialog, WM_APP, 0, 0); };
        dialog->onAct = [&, end = end] {
            EXPECT_FALSE(owner.IsWindowEnabled());
            end(dialog);
        };
        EXPECT_EQ(dialog->DoModal(), result);
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_FALSE(IsWindow(window));
        elsewhere = {};
    }
    PumpMessages();
}
