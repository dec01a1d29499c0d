#include "foundation/safe_wait.h"

#include <algorithm>
#include <optional>

#include "foundation/log.h"
#include "foundation/window_util.h"

namespace {

// Disables a window for a scope, unless it is disabled already.
class CScopedDisable {
public:
    explicit CScopedDisable(HWND window) : m_window(IsWindowEnabled(window) ? window : nullptr) {
        if (m_window)
            EnableWindow(m_window, FALSE);
    }
    CScopedDisable(const CScopedDisable&) = delete;
    CScopedDisable& operator=(const CScopedDisable&) = delete;
    ~CScopedDisable() {
        if (m_window)
            EnableWindow(m_window, TRUE);
    }

private:
    HWND m_window;
};

DWORD TimeLeft(DWORD start, DWORD timeoutMs) {
    return timeoutMs == INFINITE ? INFINITE : timeoutMs - std::min(timeoutMs, GetTickCount() - start);
}

}  // namespace

DWORD SafeWait(HANDLE handle, DWORD timeoutMs, BOOL disableWindows) {
    const HWND front = disableWindows ? SafeHwnd(GetDialogParent(FALSE)) : nullptr;
    const CScopedDisable mainWindow(disableWindows ? SafeHwnd(GetHostMainWindow()) : nullptr);
    const CScopedDisable frontWindow(front);

    const DWORD start = GetTickCount();
    std::optional<int> quitCode;
    DWORD result;
    for (;;) {
        const DWORD left = TimeLeft(start, timeoutMs);
        // MWMO_INPUTAVAILABLE also wakes for messages that were queued before, so the queue drains.
        result = MsgWaitForMultipleObjectsEx(1, &handle, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + 1)
            break;
        if (left == 0) {
            result = WAIT_TIMEOUT;
            break;
        }
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        CLog4C::LogDebug("[INFO]: Message arrive when safe waiting.");
        if (message.message == WM_QUIT) {
            quitCode = static_cast<int>(message.wParam);
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    if (quitCode)
        PostQuitMessage(*quitCode);
    return result;
}

bool WaitServingSentMessages(HANDLE handle, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD left = TimeLeft(start, timeoutMs);
        const DWORD result = MsgWaitForMultipleObjectsEx(1, &handle, left, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + 1 || left == 0)
            return result == WAIT_OBJECT_0;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
