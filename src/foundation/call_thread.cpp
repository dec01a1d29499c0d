#include "foundation/call_thread.h"

#include <atomic>
#include <deque>

#include "afx/app.h"
#include "afx/wnd.h"
#include "foundation/lock.h"
#include "foundation/log.h"
#include "foundation/safe_wait.h"
#include "foundation/thread.h"
#include "foundation/window_util.h"

namespace {

constexpr UINT WM_KICKIDLE = 874;

void RunCall(WPARAM function, LPARAM argument) {
    if (function)
        AfxCallGuarded([&] { reinterpret_cast<void (*)(void*)>(function)(reinterpret_cast<void*>(argument)); });
}

// The message-only window that takes a thread's calls.
class CMailbox : public CWnd {
public:
    explicit CMailbox(std::atomic<bool>& exitFlag) : m_exitFlag(exitFlag) {
        CreateAttached([] {
            return CreateWindowExA(0, "STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        });
    }

    // False for a message that is not one of the two.
    bool Take(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_END_THREAD)
            m_exitFlag = true;
        else if (message == WM_RUN_CALL && !m_exitFlag)
            RunCall(wParam, lParam);
        return message == WM_END_THREAD || message == WM_RUN_CALL;
    }

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!Take(message, wParam, lParam))
            return Default();
        if (message == WM_END_THREAD)
            PostQuitMessage(0);  // unwinds the modal loops that the thread may be in
        return 0;
    }

    std::atomic<bool>& m_exitFlag;
};

void TranslateAndDispatch(MSG& message) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

struct CCallThread::Shared {
    explicit Shared(const Traits& threadTraits) : traits(threadTraits) {}

    void Log(const char* format) const { CLog4C::LogInfo(format, HANDLE(thread), HANDLE(exitEvent)); }

    void Run() {
        {
            CMailbox box(exitFlag);
            mailbox = box.GetSafeHwnd();
            mailboxReady.SetEvent();
            {
                const CSAutoLock started(&lock);  // Start holds it until it has stored the thread's handle
                Log(traits.running);
            }
            // A WM_QUIT alone does not end the thread.
            for (MSG message; !exitFlag && box.GetSafeHwnd();) {
                if (GetMessageA(&message, nullptr, 0, 0) > 0 && !exitFlag &&
                    (message.hwnd || !box.Take(message.message, message.wParam, message.lParam))) {
                    AfxCallGuarded([&] { traits.serve(message); });
                }
            }
        }
        DropCalls();
        Log(traits.exited);
        exitEvent.SetEvent();
    }

    static void RunOldestCall(void* argument) {
        Shared& self = *static_cast<Shared*>(argument);
        std::function<void()> call;
        {
            const CSAutoLock guard(&self.lock);
            if (self.calls.empty())
                return;
            call = std::move(self.calls.front());
            self.calls.pop_front();
        }
        if (call)
            call();
    }

    void DropCalls() {
        std::deque<std::function<void()>> dropped;  // destroyed outside the lock
        const CSAutoLock guard(&lock);
        exitFlag = true;
        dropped.swap(calls);
    }

    const Traits traits;
    CSLock lock;  // over thread and calls
    CHandle thread;
    std::deque<std::function<void()>> calls;
    std::atomic<DWORD> threadId = 0;
    std::atomic<HWND> mailbox = nullptr;
    std::atomic<bool> exitFlag = false;
    const CEvent mailboxReady;
    const CEvent exitEvent;
};

CCallThread::CCallThread(const Traits& traits) : m_shared(std::make_shared<Shared>(traits)) {}

CCallThread::~CCallThread() {
    m_shared->exitFlag = true;
    if (const HWND mailbox = m_shared->mailbox)
        PostMessageA(mailbox, WM_END_THREAD, 0, 0);
}

BOOL CCallThread::Start() {
    const CSAutoLock guard(&m_shared->lock);
    if (m_shared->thread)
        return TRUE;
    DWORD id = 0;
    m_shared->thread = StartThread([shared = m_shared] { shared->Run(); }, &id);
    if (!m_shared->thread) {
        CLog4C::LogInfo(m_shared->traits.startFailed, GetLastError());
        return FALSE;
    }
    m_shared->threadId = id;
    const HANDLE readyOrGone[] = {m_shared->mailboxReady, m_shared->thread};
    WaitForMultipleObjects(std::size(readyOrGone), readyOrGone, FALSE, INFINITE);
    m_shared->Log(m_shared->traits.started);
    return TRUE;
}

BOOL CCallThread::PostCall(std::function<void()> call) {
    if (!Start())
        return FALSE;
    const CSAutoLock guard(&m_shared->lock);
    if (m_shared->exitFlag || !m_shared->mailbox)
        return FALSE;
    m_shared->calls.push_back(std::move(call));
    if (PostMessageA(m_shared->mailbox, WM_RUN_CALL, reinterpret_cast<WPARAM>(&Shared::RunOldestCall),
                     reinterpret_cast<LPARAM>(m_shared.get()))) {
        return TRUE;
    }
    CLog4C::LogInfo(m_shared->traits.postFailed, GetLastError());
    m_shared->calls.pop_back();
    return FALSE;
}

bool CCallThread::IsCurrentThread() const {
    return m_shared->threadId == GetCurrentThreadId();
}

CUIService::CUIService()
    : CCallThread({
          .started = "[INFO]: Start UIService success!Thread handle:0x%x,Exit signal handle:0x%x.",
          .startFailed = "[INFO]: Start UIService failed!Error code is:%d.",
          .running = "[INFO]: UIService is running!Thread handle:0x%x,Exit signal handle:0x%x.",
          .exited = "[INFO]: UIService exit now!Thread handle:0x%x,Exit signal handle:0x%x.",
          .postFailed = "[ERROR]: Post thread message failed!Error code:%d.",
          .serve =
              [](MSG& message) {
                  if (message.message != WM_KICKIDLE && !PreTranslate(message))
                      TranslateAndDispatch(message);
              },
      }) {}

CUIService::~CUIService() {
    CLog4C::LogDebug("[INFO]: CUIService is destructing.");
}

bool CUIService::PreTranslate(MSG& message) {
    if (!message.hwnd)
        return false;
    const HWND hostWindow = SafeHwnd(GetHostMainWindow());
    if (AfxWalkPreTranslateTree(hostWindow, &message))
        return true;
    // The host's accelerators reach modeless windows that it does not own.
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    CWnd* const host = isKey ? CWnd::FromHandlePermanent(hostWindow) : nullptr;
    return host && GetAncestor(message.hwnd, GA_ROOTOWNER) != hostWindow && host->PreTranslateMessage(&message);
}

BOOL CUIService::Stop(DWORD timeoutMs) {
    if (m_shared->threadId == 0)
        return FALSE;
    if (!m_shared->exitFlag.exchange(true) && !PostMessageA(m_shared->mailbox, WM_END_THREAD, 0, 0) &&
        IsWindow(m_shared->mailbox)) {
        CLog4C::LogInfo("[ERROR]: Post thread message for exit failed!Error code:%d.", GetLastError());
    }
    m_shared->Log("[INFO]: Wait ui service exit!Thread handle:0x%x,Exit signal handle:0x%x.");
    // The thread itself, not its exit event: only then has it let go of the library.
    const bool ended = WaitServingSentMessages(m_shared->thread, timeoutMs) || m_shared->exitEvent.Wait(0);
    CLog4C::LogInfo(ended ? "[INFO]: Wait ui service exit ok!." : "[ERROR]: Wait ui service exit failed!");
    return ended;
}

void CUIService::Kill() {
    if (m_shared->threadId == 0 || m_shared->exitEvent.Wait(0))
        return;
    m_shared->Log("[INFO]: Wait ui service exit failed,Terminate it!Thread handle:0x%x,Exit signal handle:0x%x.");
    {
        const CSAutoLock guard(&m_shared->lock);  // so that the thread does not die holding it
        TerminateThread(m_shared->thread, 0);
    }
    m_shared->DropCalls();
}

CDispatcherService::CDispatcherService()
    : CCallThread({
          .started = "[INFO]: Start dispatch service success!Thread handle:0x%x,Exit signal handle:0x%x.",
          .startFailed = "[INFO]: Start dispatch service failed!Error code is:%d.",
          .running = "[INFO]: Dispatch service is running!Thread handle:0x%x,Exit signal handle:0x%x.",
          .exited = "[INFO]: Dispatch service exit!Thread handle:0x%x,Exit signal handle:0x%x.",
          .postFailed = "[ERROR]: Post thread message to dispatch service failed!Error code:%d.",
          .serve = TranslateAndDispatch,
      }) {}

CDispatcherService* CDispatcherService::GetInstance() {
    static CDispatcherService instance;
    return &instance;
}
