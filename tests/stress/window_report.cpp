#include "stress/window_report.h"

#include <cstdint>
#include <string>

namespace {

bool IsOwn(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

std::string Describe(HWND window) {
    if (!window)
        return "none";
    char text[64] = "";
    GetWindowTextA(window, text, sizeof text);
    return std::to_string(reinterpret_cast<std::uintptr_t>(window)) + " '" + text + "' id " +
           std::to_string(GetDlgCtrlID(window)) + (IsWindowEnabled(window) ? "" : " disabled");
}

std::string TopLevelWindows() {
    std::string shown, hidden;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsOwn(window))
            continue;
        if (IsWindowVisible(window))
            shown += (shown.empty() ? "" : " over ") + Describe(window);
        else if (GetWindowTextLengthA(window) > 0)
            hidden += (hidden.empty() ? "" : ", ") + Describe(window);
    }
    return "shown " + shown + "; hidden " + hidden;
}

}  // namespace

std::string DescribeWindowsOf(HWND window) {
    constexpr UINT kAnswerMs = 2000;
    std::string report = TopLevelWindows() + "; the foreground " + Describe(GetForegroundWindow());
    if (!IsWindow(window))
        return report;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    DWORD_PTR answer = 0;
    const bool answers = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &answer) != 0;
    return report + "; the check window's thread " + (answers ? "answers" : "does not answer") +
           ", its active window " + Describe(info.hwndActive) + ", focus " + Describe(info.hwndFocus) + ", capture " +
           Describe(info.hwndCapture);
}
