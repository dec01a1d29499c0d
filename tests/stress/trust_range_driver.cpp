// stress.trustrange: a check is cancelled while the host waits to switch floors, and stays in that switch, which leaves
// the host's window enabled. Then, a few times over with a little jitter, the trust list opens and is left, and the
// range dialog opens and is left. Each window that opens must come up on top and take the user's clicks.

#include <windows.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "resources/main_window.h"
#include "resources/trust_list.h"
#include "stress/round_service.h"
#include "stress/stress.h"
#include "stress/window_report.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

constexpr int kRounds = 3;
constexpr char kCancelQuestion[] = "您确定取消吗";
// How long the question stays open at most, so that the host comes to its floor switch meanwhile or not.
constexpr int kLongestAnswerMs = 1500;

class TrustRangeRun {
public:
    explicit TrustRangeRun(unsigned seed) : m_random(seed) {}

    std::optional<std::string> Play() {
        std::string step = "the cancel";
        try {
            m_window = m_app.OpenCheckWindow();
            CancelBeforeFloorSwitch();
            for (int round = 0; round < kRounds; ++round) {
                step = "round " + std::to_string(round) + " of the trust list";
                SeeTrustList();
                step = "round " + std::to_string(round) + " of the range";
                SeeRange();
            }
            return Finish(std::nullopt);
        } catch (const std::exception& error) {
            return Finish(step + ": " + error.what() + "; " + DescribeWindowsOf(m_window));
        }
    }

private:
    int Pick(int least, int most) { return std::uniform_int_distribution(least, most)(m_random); }

    void Jitter() {
        if (const int ms = Pick(-20, 40); ms > 0)
            Sleep(ms);
    }

    void CancelBeforeFloorSwitch() {
        m_app.Host().Hold(HostPoint::FloorSwitch);
        m_app.Host().SetOptions({.stepDelayMs = 10});
        driver::Click(m_window, IDC_WHOLE_PROJECT);
        driver::Click(m_window, IDC_CANCEL_CHECK);
        driver::WaitForMessageBox(kCancelQuestion);
        Sleep(Pick(0, kLongestAnswerMs));
        driver::AnswerMessageBox(kCancelQuestion, IDOK);
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
    }

    void SeeTrustList() {
        driver::Click(m_window, IDC_TRUST_LINK);
        const HWND trustList = driver::WaitForWindow("信任列表");
        driver::WaitForControl(trustList, IDC_TRUST_OK);
        Jitter();
        driver::Click(trustList, Pick(0, 1) ? IDC_TRUST_OK : IDC_TRUST_CANCEL);
        driver::WaitUntilGone(trustList);
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
        Jitter();
    }

    void SeeRange() {
        driver::Click(m_window, IDC_CUSTOM_CHECK);
        const HWND range = driver::WaitForWindow("检查范围");
        driver::Click(range, IDC_CANCEL_RANGE);
        driver::WaitUntilGone(range);
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
    }

    std::optional<std::string> Finish(std::optional<std::string> failure) {
        m_app.Host().Release(HostPoint::FloorSwitch);
        m_app.OnMainThread([](CSampleApp& sample) { sample.DeleteService(); }).get();
        m_app.Quit();
        return failure;
    }

    std::mt19937 m_random;
    SampleProject m_folder;
    RunningApp m_app{(RoundService(), m_folder.Path())};
    HWND m_window = nullptr;
};

const StressDriver trustRange("stress.trustrange", 60, [](unsigned seed) { return TrustRangeRun(seed).Play(); });

}  // namespace
