#include "support/wait.h"

#include <tlhelp32.h>

#include "afx/app.h"
#include "afx/handle.h"

int CountOwnThreads() {
    const CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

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
