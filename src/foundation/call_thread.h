#pragma once

#include <windows.h>

#include <functional>
#include <memory>

// The messages of the two threads below. They go to a window of the thread, which nested loops cannot drop.
constexpr UINT WM_RUN_CALL = WM_USER + 500;  // wParam: void (*)(void*), lParam: its argument
constexpr UINT WM_END_THREAD = WM_USER + 501;

// A thread that runs posted calls in order, between its other messages and also inside modal loops and waits. It starts
// with the first call.
class CCallThread {
public:
    CCallThread(const CCallThread&) = delete;
    CCallThread& operator=(const CCallThread&) = delete;

    BOOL Start();
    // FALSE when the call will never run: the thread could not start, is stopping or has ended. A call that is still
    // queued when the thread stops is destroyed without having run.
    BOOL PostCall(std::function<void()> call);
    bool IsCurrentThread() const;

protected:
    // What tells the two kinds of thread apart. The texts are log formats.
    struct Traits {
        const char* started;
        const char* startFailed;
        const char* running;
        const char* exited;
        const char* postFailed;
        void (*serve)(MSG& message);
    };
    // Shared with the thread, so that neither depends on how long the other lives.
    struct Shared;

    explicit CCallThread(const Traits& traits);
    ~CCallThread();

    const std::shared_ptr<Shared> m_shared;
};

// The thread of the main window and its dialogs. One is made for each check.
class CUIService : public CCallThread {
public:
    CUIService();
    ~CUIService();

    // Asks the thread to end and waits for that, serving sent messages. FALSE when it never started or is still there.
    BOOL Stop(DWORD timeoutMs);
    // The last resort after a Stop that failed.
    void Kill();

private:
    static bool PreTranslate(MSG& message);
};

// The thread for work that must leave a window's own: the exit question, locating and fixing. It runs, and keeps the
// library loaded, from its first call until the process ends.
class CDispatcherService : public CCallThread {
public:
    static CDispatcherService* GetInstance();

private:
    CDispatcherService();
};
