#pragma once

#include <windows.h>

#include <atomic>
#include <exception>

#include "afx/cstring.h"
#include "afx/export.h"
#include "afx/object.h"

class CWnd;

// The host's application object: at most one, made on the host's main thread.
class AFX_API CWinApp : public CObject {
public:
    explicit CWinApp(LPCSTR name);
    ~CWinApp() override;

    // Null before SetMainWnd and once that window has gone. Any thread may ask.
    CWnd* GetMainWnd() const;
    void SetMainWnd(const CWnd* window);
    const CString& GetName() const { return m_name; }
    DWORD GetThreadId() const { return m_threadId; }

    // Pumps until WM_QUIT and answers its exit code.
    int Run();

private:
    const CString m_name;
    const DWORD m_threadId = GetCurrentThreadId();
    std::atomic<HWND> m_mainWindow = nullptr;
};

// Null in a process without an application object.
AFX_API CWinApp* AfxGetApp();
AFX_API CString AfxGetAppName();
// The calling thread's main window: only the application's own thread has one.
AFX_API CWnd* AfxGetMainWnd();

// Offers a queued message to its window and each of this thread's windows above it, up to and including `stop`.
AFX_API BOOL AfxWalkPreTranslateTree(HWND stop, MSG* message);
// What the pump does with a queued message: pre-translate, translate, dispatch.
AFX_API void AfxDispatchMessage(MSG* message);

// Names who is told of exceptions that are stopped at a boundary; null for nobody. Called on the thread that threw.
using AFX_EXCEPTION_REPORTER = void (*)(const char* what);
AFX_API void AfxSetExceptionReporter(AFX_EXCEPTION_REPORTER reporter);
// Only inside a catch block.
AFX_API void AfxReportCurrentException() noexcept;

// Runs `work` where no exception may pass: under the system, at the top of a thread, under the host. False if it threw.
template <class Work>
bool AfxCallGuarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        AfxReportCurrentException();
        return false;
    }
}
