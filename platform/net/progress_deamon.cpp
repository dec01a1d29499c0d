#include "net/progress_deamon.h"

#include <optional>

#include "afx/app.h"
#include "net/wait_wnd.h"

bool CProgressDeamon::Waiting(HANDLE worker, const CString& text, int showAfterMs, int timeLimitMs) {
    bool finished = false;
    if (worker && !AfxCallGuarded([&] { finished = Serve(worker, text, showAfterMs, timeLimitMs); }))
        finished = !Decide(State::Cancelled) && m_state == State::Exiting &&
                   WaitForSingleObject(worker, INFINITE) == WAIT_OBJECT_0;
    // The worker may delete this object from here on.
    m_free.SetEvent();
    return finished;
}

bool CProgressDeamon::DeamonExit() {
    return Decide(State::Exiting);
}

bool CProgressDeamon::Decide(State state) {
    State expected = State::Working;
    return m_state.compare_exchange_strong(expected, state);
}

bool CProgressDeamon::Serve(HANDLE worker, const CString& text, int showAfterMs, int timeLimitMs) {
    CWaitWnd window([this] { Decide(State::Cancelled); });
    window.Open(text, m_cancellable, showAfterMs, timeLimitMs);

    std::optional<int> quitCode;
    while (m_state != State::Cancelled) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &worker, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0)
            break;
        if (woken == WAIT_FAILED)
            Decide(State::Cancelled);
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (message.message == WM_QUIT) {
            quitCode = static_cast<int>(message.wParam);
            Decide(State::Cancelled);
        } else {
            AfxDispatchMessage(&message);
        }
    }
    window.Close();
    if (quitCode)
        PostQuitMessage(*quitCode);
    return m_state != State::Cancelled;
}
