#include "foundation/window_util.h"

#include <atomic>

#include "afx/app.h"
#include "afx/module_state.h"
#include "foundation/log.h"

namespace {

CWnd* GetAppMainWindow() {
    const CWinApp* const app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

BOOL CALLBACK NoteMainWindow(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
        !(GetWindowLongA(window, GWL_STYLE) & WS_POPUP)) {
        *reinterpret_cast<HWND*>(found) = window;
        CLog4C::LogDebug("[INFO]: Enum main window ok:0x%x.", window);
    }
    return TRUE;
}

HWND EnumerateMainWindow() {
    HWND found = nullptr;
    EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(&found));
    if (found) {
        CLog4C::LogDebug("[INFO]: Enum process main window ok!Window handle is:0x%x,Current process Id:%d.", found,
                         GetCurrentProcessId());
    } else {
        CLog4C::LogDebug("[INFO]: Enum process main window failed!");
    }
    return found;
}

}  // namespace

CWnd* GetHostMainWindow() {
    if (CWnd* const window = GetAppMainWindow())
        return window;
    CLog4C::LogDebug("[INFO]: AfxGetApp()->GetMainWnd() failed!");

    static std::atomic<HWND> cached = nullptr;
    if (!IsWindow(cached))
        cached = EnumerateMainWindow();
    CWnd* window = nullptr;
    if (!AfxCallGuarded([&] { window = CWnd::FromHandle(cached); }))
        CLog4C::LogInfo("[EXCEPTION]: FromHandle failed!");
    return window;
}

CWnd* GetDialogParent(BOOL nullWhenMainWindow) {
    if (nullWhenMainWindow && GetAppMainWindow())
        return nullptr;
    const CWnd* const mainWindow = GetHostMainWindow();
    return mainWindow ? CWnd::FromHandle(GetLastActivePopup(mainWindow->GetSafeHwnd())) : nullptr;
}

CString RegisterWindowClass(const char* baseName) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    const CString name = CString::Formatted("%s:%x:%x:%x:%x", baseName, windowClass.hInstance, windowClass.style,
                                            windowClass.hCursor, windowClass.hbrBackground);
    windowClass.lpszClassName = name;
    if (!AfxRegisterClass(&windowClass)) {
        CLog4C::LogInfo("Error registering the window class %s!Error code:%d.", name, GetLastError());
        throw CResourceException();
    }
    return name;
}
