#include <gtest/gtest.h>

#include "net/net_base.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"
#include "web_client/commands/progress_deamon_ex.h"

namespace {

constexpr char kWaitText[] = "正在获取模板详情，请稍候...";

class ProgressWindowTest : public testing::Test {
protected:
    ProgressWindowTest() {
        m_owner.CreateEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, {100, 100, 700, 500}, nullptr, 0);
        m_owner.SetFocus();
        m_out.info.name = "kept";
    }

    void Run() {
        const GetTemplateInfoParam argument{{kBuiltInTemplate, 1}, {}};
        m_succeeded = m_deamon.ExecSoapAsDeamon(kWaitText, SoapCmd::GetTemplate, &argument, &m_out);
    }
    void RunAndAnswer(const char* message, int button) {
        driver::WhileBlocked([&] { Run(); }, [&] { driver::AnswerMessageBox(message, button); });
    }

    ConnectedService m_service;
    CWnd m_owner;
    CProgressDeamonEx<GetTemplateInfoParam, GET_TEMP_DETAIL_RES> m_deamon;
    GET_TEMP_DETAIL_RES m_out;
    BOOL m_succeeded = FALSE;
};

TEST_F(ProgressWindowTest, WaitsOverADisabledOwnerUntilTheWorkerEnds) {
    m_service.Script(CRuleService::kAny, {.stall = true});
    driver::WhileBlocked([&] { Run(); },
                         [&] {
                             const HWND wait = driver::WaitForWindow(kWaitText);
                             EXPECT_FALSE(m_owner.IsWindowEnabled());
                             driver::SaveScreenshot(wait, "wait_window");
                             m_service.Resume();
                         });
    EXPECT_TRUE(m_succeeded);
    EXPECT_EQ(m_out.info.name, "通用框架结构模板");
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_EQ(GetFocus(), m_owner.GetSafeHwnd());
}

TEST_F(ProgressWindowTest, ACancelledWorkerTouchesNothingOfTheCaller) {
    const std::function<void(HWND)> kWaysToCancel[] = {
        [](HWND wait) { driver::Click(wait, IDCANCEL); },
        [](HWND) { driver::PressKey(VK_ESCAPE); },
        [&](HWND) { m_owner.DestroyWindow(); },
    };
    for (const auto& cancel : kWaysToCancel) {
        auto release = std::make_shared<CEvent>();
        const auto work = [release](int*, int* result, CString*) {
            release->Wait();
            return *result = 2;
        };
        int out = 1;
        CProgressDeamonEx<int, int> deamon;
        driver::WhileBlocked(
            [&] { EXPECT_FALSE(deamon.ExecFuncAsDeamon(work, nullptr, &out, "test", kWaitText, {.showAfterMs = 0})); },
            [&] {
                const HWND wait = driver::WaitForWindow(kWaitText);
                cancel(wait);
                driver::WaitUntilGone(wait);
            });
        EXPECT_TRUE(deamon.IsCancelled());
        release->SetEvent();
        // Only the two copies here are left once the worker has ended.
        ASSERT_TRUE(WaitUntil([&] { return release.use_count() == 2; }));
        EXPECT_EQ(out, 1);
    }
}

TEST_F(ProgressWindowTest, CancelAfterTheWorkersExitComesTooLate) {
    CProgressDeamon deamon;
    const CEvent ended;
    ASSERT_TRUE(deamon.DeamonExit());
    driver::WhileBlocked([&] { EXPECT_TRUE(deamon.Waiting(ended, kWaitText, 0, CProgressDeamon::kNoTimeLimit)); },
                         [&] {
                             SendMessageA(driver::WaitForWindow(kWaitText), WM_CLOSE, 0, 0);
                             ended.SetEvent();
                         });
}

TEST_F(ProgressWindowTest, QuitCancelsAndIsKeptForTheOuterLoop) {
    m_service.Script(CRuleService::kAny, {.stall = true});
    PostQuitMessage(5);
    const int threads = CountOwnThreads();
    Run();
    EXPECT_TRUE(m_deamon.IsCancelled());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    EXPECT_EQ(message.wParam, 5u);
    // The cancelled worker ends once its call returns. Under Wine, a thread that ends just as its process ends may take
    // the process down with it.
    m_service.Resume();
    EXPECT_TRUE(WaitUntil([&] { return CountOwnThreads() <= threads; }));
}

TEST_F(ProgressWindowTest, AnInactiveSessionIsActivatedThreeTimesAtMost) {
    m_service.Script(CRuleService::kAny, {.faultCode = kErrorSessionInactive}, 7);
    Run();
    EXPECT_FALSE(m_succeeded || m_deamon.IsCancelled());
    EXPECT_EQ(m_out.info.name, "kept");
    const std::vector<ServiceRequest> requests = m_service.GetRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NE(requests[0].Value("QVSessionId"), requests[1].Value("QVSessionId"));
    Run();
    EXPECT_TRUE(m_succeeded);
}

TEST_F(ProgressWindowTest, FailuresAreShownOnceAndNotRepeated) {
    m_service.Script(CRuleService::kAny, {.faultCode = 2001, .faultText = "模板已被删除"});
    RunAndAnswer("模板已被删除", IDOK);
    CNetBase::SetCurUserName("");
    m_service.Script(CRuleService::kAny, {.faultCode = kErrorSessionInactive});
    RunAndAnswer("激活会话失败！", IDOK);
    EXPECT_FALSE(m_succeeded);
    EXPECT_EQ(m_service.GetRequests().size(), 2u);
}

TEST_F(ProgressWindowTest, AConcurrentLoginIsRepeatedWhenUserAndCallerAgree) {
    constexpr char kQuestion[] = "其他电脑";
    for (const int answer : {IDNO, IDYES}) {
        m_service.Script(CRuleService::kAny, {.faultCode = kErrorConcurrentLogin});
        RunAndAnswer(kQuestion, answer);
        EXPECT_EQ(m_succeeded, answer == IDYES) << m_deamon.GetErrorMsg().GetString();
        EXPECT_FALSE(m_deamon.IsCancelled());
    }
    int runs = 0;
    const auto work = [&](int*, int*, CString* error) {
        *error = FormatErrorText(kErrorConcurrentLogin, "");
        return ++runs > 1;
    };
    CProgressDeamonEx<int, int> deamon;
    driver::WhileBlocked(
        [&] {
            EXPECT_FALSE(
                deamon.ExecFuncAsDeamon(work, nullptr, nullptr, "test", kWaitText, {.allowRepeat1007 = false}));
        },
        [&] { driver::AnswerMessageBox(kQuestion, IDYES); });
    EXPECT_EQ(runs, 1);
}

}  // namespace
