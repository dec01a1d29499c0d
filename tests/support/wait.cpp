#include "support/wait.h"

#include "afx/app.h"

void PumpMessages() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        AfxDispatchMessage(&message);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD deadlineMs) {
    constexpr DWORD kPollMs = 5;
    const DWORD start = GetTickCount();
    for (PumpMessages(); !condition(); PumpMessages()) {
        if (GetTickCount() - start > deadlineMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
    return true;
}
