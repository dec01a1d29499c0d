#include "afx/app.h"

#include "afx/wnd.h"

namespace {

std::atomic<CWinApp*> g_app = nullptr;
std::atomic<AFX_EXCEPTION_REPORTER> g_reporter = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR name) : m_name(name) {
    g_app = this;
}

CWinApp::~CWinApp() {
    g_app = nullptr;
}

CWnd* CWinApp::GetMainWnd() const {
    const HWND window = m_mainWindow;
    return IsWindow(window) ? CWnd::FromHandle(window) : nullptr;
}

void CWinApp::SetMainWnd(const CWnd* window) {
    m_mainWindow = SafeHwnd(window);
}

int CWinApp::Run() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        AfxDispatchMessage(&message);
    return static_cast<int>(message.wParam);
}

CWinApp* AfxGetApp() {
    return g_app;
}

CString AfxGetAppName() {
    const CWinApp* const app = AfxGetApp();
    return app ? app->GetName() : CString();
}

CWnd* AfxGetMainWnd() {
    const CWinApp* const app = AfxGetApp();
    return app && app->GetThreadId() == GetCurrentThreadId() ? app->GetMainWnd() : nullptr;
}

BOOL AfxWalkPreTranslateTree(HWND stop, MSG* message) {
    for (HWND window = message->hwnd; window; window = window == stop ? nullptr : GetParent(window)) {
        if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
            break;
        BOOL consumed = FALSE;
        if (CWnd* const object = CWnd::FromHandlePermanent(window)) {
            if (!AfxCallGuarded([&] { consumed = object->PreTranslateMessage(message); }) || consumed)
                return TRUE;
        }
    }
    return FALSE;
}

void AfxDispatchMessage(MSG* message) {
    if (AfxWalkPreTranslateTree(nullptr, message))
        return;
    TranslateMessage(message);
    DispatchMessageA(message);
}

void AfxSetExceptionReporter(AFX_EXCEPTION_REPORTER reporter) {
    g_reporter = reporter;
}

void AfxReportCurrentException() noexcept {
    const char* what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (const char* text) {
        what = text;
    } catch (...) {
    }
    try {
        if (const AFX_EXCEPTION_REPORTER reporter = g_reporter)
            reporter(what);
    } catch (...) {
        // Nobody is left to tell.
    }
}
