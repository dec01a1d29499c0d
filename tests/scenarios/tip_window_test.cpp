/*
 * Opens the tip dialogs on the application's main thread and answers them from the test, as a user
 * would. Answer() starts ShowTip through OnMainThread, finds the dialog, lets the given function
 * act on it, waits until it has gone and then collects what ShowTip returned. The cases cover two
 * choices per kind, closing, an unknown kind and the reminder box, whose effect outlasts one
 * dialog and is therefore undone in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "resources/main_window.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

// The host asks for a tip dialog on its main thread, and the user answers it.
struct TipWindowTest : testing::Test {
    void TearDown() override {
        // The user's "do not remind" lasts for the session, which the other tests share.
        if (const HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, "kelvoraTipEvent")) {
            ResetEvent(event);
            CloseHandle(event);
        }
        EXPECT_EQ(app.Quit(), 0);
    }

    int Answer(KelvoraTipKind kind, const std::function<void(HWND)>& user, const char* picture = nullptr) {
        auto answer = app.OnMainThread([kind](CSampleApp& sample) { return sample.ShowTip(kind); });
        const int button = kind == kTipKelvora ? IDC_CHECK_NOW : IDC_TRY_NOW;
        HWND tip = nullptr;
        // Both kinds are looked up under one title, so the kind's own button tells that the right
        // dialog is there and has its controls.
        driver::Expect([&] { return (tip = driver::FindTopWindow("Varekio")) && driver::FindControl(tip, button); },
                       "the tip");
        if (picture)
            driver::SaveScreenshot(tip, picture);
        user(tip);
        driver::WaitUntilGone(tip);
        // Collected last, because ShowTip does not return before its dialog is answered.
        return answer.get();
    }
    static std::function<void(HWND)> ClickOn(int id) {
        return [id](HWND tip) { driver::Click(tip, id); };
    }

    SampleProject folder;
    RunningApp app{folder.Path()};
};

TEST_F(TipWindowTest, EachTipAnswersTheUsersChoice) {
    const struct {
        KelvoraTipKind kind;
        int control;
        int answer;
    } cases[] = {
        {kTipKelvora, IDC_CHECK_NOW, kTipFirstChoice},
        {kTipKelvora, IDC_CALCULATE, kTipSecondChoice},
        {kTipKelvora, SC_CLOSE, kTipClosed},
        {kTipLocalKelvora, IDC_TRY_NOW, kTipFirstChoice},
        {kTipLocalKelvora, IDC_LOCAL_CHECK, kTipSecondChoice},
        {kTipLocalKelvora, SC_CLOSE, kTipClosed},
    };
    for (const auto& test : cases) {
        const char* picture = test.control == SC_CLOSE ? (test.kind == kTipKelvora ? "tip" : "local-tip") : nullptr;
        EXPECT_EQ(Answer(test.kind, ClickOn(test.control), picture), test.answer) << test.control;
    }
    // No user stands ready here, so get() comes back only if an unknown kind opens no dialog.
    EXPECT_EQ(app.OnMainThread([](CSampleApp& sample) { return sample.ShowTip(KelvoraTipKind(5)); }).get(), kTipClosed);
}

TEST_F(TipWindowTest, NotToBeRemindedHoldsBackBothTips) {
    // Ticked twice is not ticked.
    const auto tickTwice = [](HWND tip) {
        driver::Click(tip, IDC_NO_MORE_TIP);
        driver::Click(tip, IDC_NO_MORE_TIP);
        driver::Click(tip, SC_CLOSE);
    };
    EXPECT_EQ(Answer(kTipKelvora, tickTwice), kTipClosed);
    const auto tickAndClose = [](HWND tip) {
        driver::Click(tip, IDC_NO_MORE_TIP);
        driver::Click(tip, SC_CLOSE);
    };
    EXPECT_EQ(Answer(kTipKelvora, tickAndClose), kTipClosed);
    // Again without a user: both kinds must answer at once, although the box was ticked in only
    // one of them.
    for (const KelvoraTipKind kind : {kTipKelvora, kTipLocalKelvora})
        EXPECT_EQ(app.OnMainThread([kind](CSampleApp& sample) { return sample.ShowTip(kind); }).get(), 1);
}

}  // namespace
