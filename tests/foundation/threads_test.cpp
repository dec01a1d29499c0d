#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>

#include "afx/app.h"
#include "afx/wnd.h"
#include "foundation/call_thread.h"
#include "foundation/safe_wait.h"
#include "foundation/thread.h"
#include "foundation/window_stack.h"
#include "foundation/window_util.h"
#include "support/wait.h"

namespace {

// A hidden window that runs `onMessage` for every WM_APP.
class Probe : public CWnd {
public:
    explicit Probe(std::function<void()> onMessage = [] {}) : m_onMessage(std::move(onMessage)) {
        CreateEx(0, nullptr, "", WS_OVERLAPPED, {}, nullptr, 0);
    }

private:
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        return message == WM_APP ? m_onMessage(), 0 : Default();
    }

    std::function<void()> m_onMessage;
};

}  // namespace

TEST(SafeWaitTest, DrainsWhatWasQueuedBeforeAndKeepsAQuit) {
    const CEvent done;
    int served = 0;
    const Probe probe([&] {
        if (++served == 3)
            done.SetEvent();
    });
    for (int i = 0; i < 3; ++i)
        probe.PostMessage(WM_APP);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // they no longer count as new input
    EXPECT_EQ(SafeWait(done, kTestDeadlineMs), WAIT_OBJECT_0);

    PostQuitMessage(7);
    EXPECT_EQ(SafeWait(CEvent(), 50), DWORD{WAIT_TIMEOUT});
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

TEST(SafeWaitTest, TimesOutUnderAStreamOfMessagesAndRestoresOnlyWhatItDisabled) {
    CWinApp app("host");
    bool wasEnabled = true;
    Probe host([&] {
        wasEnabled = host.IsWindowEnabled();
        host.PostMessage(WM_APP);
    });
    app.SetMainWnd(&host);
    host.PostMessage(WM_APP);
    EXPECT_EQ(SafeWait(CEvent(), 200, TRUE), DWORD{WAIT_TIMEOUT});
    EXPECT_FALSE(wasEnabled);
    EXPECT_TRUE(host.IsWindowEnabled());

    host.EnableWindow(FALSE);
    SafeWait(CEvent(), 0, TRUE);
    EXPECT_FALSE(host.IsWindowEnabled());
}

TEST(CallThread, RunsCallsInOrderInsideNestedLoopsAndStopUnwindsThem) {
    CUIService service;
    EXPECT_FALSE(service.Stop(0));
    std::vector<int> order, expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    const CEvent allRan;
    ASSERT_TRUE(service.PostCall([] { Probe().RunModalLoop(); }));
    for (const int i : expected)
        service.PostCall([&order, i] { order.push_back(i); });
    service.PostCall([&] { allRan.SetEvent(); });

    ASSERT_TRUE(allRan.Wait(kTestDeadlineMs));
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(service.Stop(kTestDeadlineMs));
    EXPECT_FALSE(service.PostCall([] {}));
    service.Kill();  // harmless after the thread's own end
}

TEST(CallThread, StopAnswersWhatTheThreadSendsMeanwhile) {
    const CEvent entered;
    const Probe probe;
    CUIService service;
    service.PostCall([&] {
        entered.SetEvent();
        probe.SendMessage(WM_APP);
    });
    ASSERT_TRUE(entered.Wait(kTestDeadlineMs));
    EXPECT_TRUE(service.Stop(kTestDeadlineMs));
}

TEST(CallThread, AStuckThreadIsKilledAndItsQueuedCallsAreDropped) {
    const CEvent entered;
    const auto token = std::make_shared<int>();
    CUIService service;
    service.PostCall([&] {
        entered.SetEvent();
        Sleep(INFINITE);
    });
    service.PostCall([token] {});
    ASSERT_TRUE(entered.Wait(kTestDeadlineMs));
    EXPECT_FALSE(service.Stop(50));
    service.Kill();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(service.PostCall([] {}));
}

TEST(CallThread, AnExceptionEndsOnlyItsCallOrThread) {
    static std::atomic<int> reported;
    AfxSetExceptionReporter([](const char*) { ++reported; });
    const auto fail = [] { throw std::runtime_error("failed"); };
    EXPECT_EQ(WaitForSingleObject(CreateNamedThread(fail, "failing"), kTestDeadlineMs), WAIT_OBJECT_0);

    const CEvent survived;
    CDispatcherService::GetInstance()->PostCall(fail);
    CDispatcherService::GetInstance()->PostCall([&] { survived.SetEvent(); });
    EXPECT_TRUE(survived.Wait(kTestDeadlineMs));
    EXPECT_EQ(reported, 2);
}

TEST(WindowStackTest, AWindowRemovesItsOwnEntryAndDeadOnesDoNotCount) {
    Probe lower, upper;
    WindowStack::Push(lower);
    WindowStack::Push(upper);
    WindowStack::Remove(lower);
    WindowStack::Remove(lower);
    EXPECT_EQ(WindowStack::Front(), upper.GetSafeHwnd());
    upper.DestroyWindow();
    EXPECT_TRUE(WindowStack::IsEmpty());
}

TEST(HostWindowTest, IsFoundWithAndWithoutAnApplicationObject) {
    EXPECT_EQ(GetDialogParent(FALSE), nullptr);
    CWnd frame, popup;
    frame.CreateEx(0, RegisterWindowClass("Frame"), "", WS_VISIBLE, {0, 0, 200, 200}, nullptr, 0);
    popup.CreateEx(0, RegisterWindowClass("Frame"), "", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, &frame, 0);
    EXPECT_EQ(GetHostMainWindow(), &frame);
    EXPECT_EQ(GetDialogParent(TRUE), &popup);

    CWinApp app("host");
    app.SetMainWnd(&frame);
    EXPECT_EQ(GetDialogParent(TRUE), nullptr);
    EXPECT_EQ(GetDialogParent(FALSE), &popup);
}
