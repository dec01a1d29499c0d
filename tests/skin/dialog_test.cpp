/*
 * Runs real message boxes against scripted clicks and keys, and tests which link addresses are
 * turned away. A message box call blocks until it is answered, so driver::WhileBlocked takes two
 * callables: one shows the box, the other finds it and acts. The answer comes back through a
 * captured local, compared once WhileBlocked returns.
 */
#include <gtest/gtest.h>

#include "skin/hyper_link.h"
#include "skin/message_box.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

// Neither equals IDCANCEL, which is 2, so the answer tells the three buttons apart.
constexpr int kSave = 102, kDiscard = 103;

TEST(MessageBoxWindowTest, AnswersWhatTheUserChose) {
    // Enter gives kSave, the default passed below; one Tab moves from there to the second button,
    // where Space presses it.
    const struct {
        const char* how;
        std::function<void(HWND)> act;
        int answer;
    } cases[] = {
        {"click", [](HWND box) { driver::Click(box, kDiscard); }, kDiscard},
        {"close button", [](HWND box) { driver::Click(box, SC_CLOSE); }, IDCANCEL},
        {"escape", [](HWND) { driver::PressKey(VK_ESCAPE); }, IDCANCEL},
        {"enter", [](HWND) { driver::PressKey(VK_RETURN); }, kSave},
        {"tab, space", [](HWND) { driver::PressKey(VK_TAB), driver::PressKey(VK_SPACE); }, kDiscard},
    };
    for (const auto& test : cases) {
        int answer = 0;
        driver::WhileBlocked(
            [&] {
                answer =
                    QVMulBtnMessageBox(nullptr, "住宅模板 发生变化！", "Varekio",
                                       {{"保存", kSave}, {"不保存", kDiscard}, {"取消", IDCANCEL}}, kSave, IDCANCEL);
            },
            [&] {
                const HWND box = driver::WaitForMessageBox("发生变化");
                driver::SaveScreenshot(box, "message-box");
                test.act(box);
                driver::WaitUntilGone(box);
            });
        EXPECT_EQ(answer, test.answer) << test.how;
    }
}

TEST(MessageBoxWindowTest, ClosesWithItsParentOnAnotherThread) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0));
    const HWND handle = parent;
    int answer = 0;
    driver::WhileBlocked(
        [&] {
            driver::WaitForMessageBox("退出");
            EXPECT_FALSE(parent.IsWindowEnabled());
            // Windows lets only the thread that created a window destroy it, so this belongs in
            // the callable that does not show the box.
            parent.DestroyWindow();
        },
        [&] { answer = QVMessageBoxOver(handle, "退出吗？", "Varekio", MB_OKCANCEL, MSG_BOX_ICON_TYPE::Notice); });
    EXPECT_EQ(answer, IDCANCEL);
}

TEST(HyperLinkTest, OpensOnlyWebAddresses) {
    EXPECT_TRUE(CHyperLink::IsWebAddress("http://example.com/规范?a=1"));
    EXPECT_TRUE(CHyperLink::IsWebAddress("HTTPS://example.com"));

    // Static, so that the lambda can reach it without a capture. It keeps its text between rounds,
    // but no two addresses are alike, so a match proves that this call reported.
    static CString reported;
    CHyperLink::SetRefusalReporter([](const char* address) { reported = address; });
    for (const char* address :
         {"notepad.exe", "file:///C:/windows/notepad.exe", "\\\\server\\share\\a.exe", "httpx://a",
          " http://example.com", "http://example.com/\" --run", "javascript:alert(1)"}) {
        EXPECT_FALSE(CHyperLink::OpenLink(address));
        EXPECT_EQ(reported, address);
    }
}

}  // namespace
