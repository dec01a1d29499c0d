#pragma once

#include <windows.h>

#include <atomic>

#include "afx/cstring.h"
#include "afx/handle.h"
#include "net/export.h"

// The modal wait of one thread for one worker. Either the user's cancel or the worker's DeamonExit comes first, and
// both sides agree on which.
class NET_API CProgressDeamon {
public:
    static constexpr int kNoTimeLimit = -1;

    // For the waiting thread.

    // Cancelling is allowed unless this forbids it.
    void EnableCancelDeamon(BOOL enable) { m_cancellable = enable; }
    // Serves the thread's messages, with its windows disabled, until the worker has ended. After `showAfterMs` a window
    // appears, titled with the text and with a button IDCANCEL.
    //
    // False when there is no worker or the wait was cancelled: by the user, the time limit, the end of the window that
    // it stands over, or WM_QUIT, which is posted again.
    bool Waiting(HANDLE worker, const CString& text, int showAfterMs, int timeLimitMs);

    // For the worker.

    // True unless the wait was cancelled. From then on it cannot be, and lasts until the worker has ended.
    bool DeamonExit();
    // After a cancel: returns when the waiting thread has left Waiting.
    void Wait4FreeDeamonEvent() const { m_free.Wait(); }

private:
    enum class State { Working, Cancelled, Exiting };

    // False when something else came first.
    bool Decide(State state);
    bool Serve(HANDLE worker, const CString& text, int showAfterMs, int timeLimitMs);

    std::atomic<State> m_state = State::Working;
    bool m_cancellable = true;
    const CEvent m_free;
};
