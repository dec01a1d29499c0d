#include "net/net_base.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "afx/wnd.h"
#include "net/varek_exception.h"
#include "rule_service/signer.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

TEST(SignatureTest, OnlyTheServicesOwnSignatureGivesTheToken) {
    const rule_service::CSigner signer({});
    const std::string signature = signer.Sign("TOKEN");
    CNetBase::SetPublicKey("");
    EXPECT_EQ(CNetBase::RSADecypt(signature), "");

    CNetBase::SetPublicKey(signer.GetPublicKey());
    EXPECT_EQ(CNetBase::RSADecypt(signature), "TOKEN");
    std::string changed = signature;
    changed.back() = changed.back() == '0' ? '1' : '0';
    for (const std::string& bad : {changed, signature + "x", "1" + signature, signer.GetPublicKey(), std::string("1"),
                                   std::string(), rule_service::CSigner({}).Sign("TOKEN")})
        EXPECT_EQ(CNetBase::RSADecypt(bad), "") << bad;
}

TEST(SignatureTest, PaddingIsChecked) {
    using Number =
        boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;
    // Under a prime modulus, here of 16 bytes, anybody can sign any block.
    const Number prime = (Number(1) << 127) - 1;
    Number multiple = 1;
    while (multiple % 65537 != 0)
        multiple += prime - 1;
    CNetBase::SetPublicKey(prime.str(0, std::ios::hex));

    const std::pair<const char*, const char*> kBlocks[] = {
        {"0x0001FFFFFFFFFFFFFFFF004142434445", "ABCDE"},
        {"0x0001FFFFFFFFFFFFFF00414243444546", ""},  // too little padding
        {"0x0002FFFFFFFFFFFFFFFF004142434445", ""},  // another type
        {"0x0001FFFFFFFFFFFFFFFF7F0041424344", ""},  // other bytes in the padding
        {"0x000001FFFFFFFFFFFFFFFF0041424344", ""},  // shorter than the key
        {"0x0001FFFFFFFFFFFFFFFFFFFFFFFFFFFF", ""},
    };
    for (const auto& [block, text] : kBlocks) {
        const Number signature = powm(Number(block), multiple / 65537, prime);
        EXPECT_EQ(CNetBase::RSADecypt(signature.str(0, std::ios::hex)), text) << block;
    }
}

TEST(AccountTest, ObserversHearOfAChangeUntilTheyLeave) {
    struct Observer : IUserAndPwdChangeNotify {
        bool OnLogonChanged() override {
            users += CNetBase::GetCurUserName();
            if (users == "ab")
                CNetBase::DelAccountChangeObserver(this);
            return true;
        }
        CString users;
    } observer;
    CNetBase::AddAccountChangeObserver(&observer);
    CNetBase::AddAccountChangeObserver(&observer);
    for (const char* const user : {"a", "a", "b", "c"})
        CNetBase::SetCurUserName(user);
    EXPECT_EQ(observer.users, "ab");
}

TEST(MainThreadTest, CallsRunThereInOrder) {
    EXPECT_FALSE(CNetBase::DispatchProc2MainThread([] { FAIL(); }));
    ASSERT_TRUE(CNetBase::InitMainThread());
    const DWORD mainThread = GetCurrentThreadId();
    std::string order;
    std::thread([&] {
        EXPECT_FALSE(CNetBase::InitMainThread());
        for (const char name : {'a', 'b', 'c'})
            EXPECT_TRUE(CNetBase::DispatchProc2MainThread(
                [&, name] { order += GetCurrentThreadId() == mainThread ? name : '?'; }));
    }).join();
    ASSERT_TRUE(WaitUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, "abc");
}

// As when a process makes its host again: the window of the main thread that ended went with it.
TEST(MainThreadTest, TheNextMainThreadTakesOverFromOneThatEnded) {
    std::thread([] { EXPECT_TRUE(CNetBase::InitMainThread()); }).join();
    ASSERT_TRUE(CNetBase::InitMainThread());
    bool ran = false;
    EXPECT_TRUE(CNetBase::DispatchProc2MainThread([&] { ran = true; }));
    EXPECT_TRUE(WaitUntil([&] { return ran; }));
}

TEST(VarekExceptionTest, ReadsCodeAndMessage) {
    const std::tuple<const char*, int, const char*> kCases[] = {
        {"QVInfoTip::1005&&Common?&&ClientMsg&&无 && 规则", kErrorNoMatch, "无 && 规则"},
        {"QVInfoTip::1006", kErrorGuideRefused, ""},
        {"QVInfoTip::x&&Common?&&ClientMsg&&text", kErrorClient, "text"},
        {"plain 1002", kErrorClient, "plain 1002"},
    };
    for (const auto& [text, code, message] : kCases) {
        const CVarekException error(text);
        EXPECT_EQ(error.GetErrorCode(), code) << text;
        EXPECT_EQ(error.GetErrorMsg(), message) << text;
        EXPECT_FALSE(error.HandleException(FALSE)) << text;
        EXPECT_FALSE(error.HandleConcurrencyException(TRUE)) << text;
    }
    // The downloads repeat without limit whatever this reports as handled.
    for (const int code : {kErrorSessionInactive, kErrorConcurrentLogin})
        EXPECT_FALSE(CVarekException(FormatErrorText(code, "")).HandleConcurrencyException(FALSE));
}

// A worker thread shows no window of its own; its question opens over the one that the user is looking at.
TEST(ErrorBoxWindowTest, AWorkersQuestionOpensOverTheForegroundWindowAndHoldsIt) {
    constexpr char kQuestion[] = "其他电脑";
    CWnd shown;
    shown.CreateEx(0, "STATIC", "front", WS_POPUP | WS_VISIBLE, {100, 100, 700, 500}, nullptr, 0);
    SetForegroundWindow(shown);
    std::atomic<int> handled = -1;
    std::thread worker([&] {
        handled = CVarekException(FormatErrorText(kErrorConcurrentLogin, "")).HandleConcurrencyException(TRUE);
    });
    const HWND box = driver::WaitForMessageBox(kQuestion);
    EXPECT_EQ(GetWindow(box, GW_OWNER), shown.GetSafeHwnd());
    EXPECT_FALSE(IsWindowEnabled(shown));
    driver::AnswerMessageBox(kQuestion, IDNO);
    EXPECT_TRUE(WaitUntil([&] { return handled != -1; }));
    worker.join();
    EXPECT_EQ(handled, FALSE);
    EXPECT_TRUE(IsWindowEnabled(shown));
}

}  // namespace
