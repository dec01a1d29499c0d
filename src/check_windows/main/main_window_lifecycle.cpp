// How the main window hides and shows itself round its side windows, leaves and re-enters its modal state round the
// host's floor switches, and closes a check.

#include "check/check_state.h"
#include "check_windows/main/dlg_kelvora_main.h"
#include "foundation/call_thread.h"
#include "foundation/log.h"
#include "foundation/text_util.h"
#include "foundation/window_stack.h"
#include "foundation/window_util.h"
#include "net/guide_mgr.h"
#include "resources/main_window.h"
#include "skin/message_box.h"

namespace {

void EnableIfWindow(HWND window, BOOL enable) {
    if (IsWindow(window))
        EnableWindow(window, enable);
}

}  // namespace

void CDlgKelvoraMain::EnableHostWindows(BOOL enable) {
    EnableIfWindow(m_dialogParent, enable);
    EnableIfWindow(m_hostMainWindow, enable);
}

// On the host's thread, once the side window is shown and has taken the activation from this window. Hidden while
// still active, this window would hand the activation on to the host's window, which a floor switch that has not
// ended leaves enabled; that activation reaches the host's thread later, and brings the host's window up over the side
// window that has just opened.
void CDlgKelvoraMain::HideForChild() {
    if (!GetSafeHwnd())
        return;
    ShowWindow(SW_HIDE);
    if (m_modal)
        EndModalLoop(1);
    EnableHostWindows(TRUE);
}

void CDlgKelvoraMain::ShowAgain() {
    if (!GetSafeHwnd()) {
        m_modal = true;
        {
            const CSAutoLock guard(&m_hostEnableLock);
            m_ended = false;
        }
        CWnd* const parent = GetDialogParent(FALSE);
        m_dialogParent = SafeHwnd(parent);
        EnableIfWindow(m_dialogParent, FALSE);
        m_stopping = false;
        if (!Create(IDD_KELVORA_MAIN, parent))
            return EnableIfWindow(m_dialogParent, TRUE);
        ShowWindow(SW_SHOW);
        RunModalLoop(MLF_SHOWONIDLE);
        return;
    }
    EnableHostWindows(FALSE);
    EnableWindow(TRUE);
    ShowWindow(SW_SHOW);
    if (m_modal && !IsInModalLoop())
        RunModalLoop(MLF_SHOWONIDLE);
}

// Floor switches. The host's thread calls these between taking the floor-switch event and setting it again.

bool CDlgKelvoraMain::OnPreSwitchFloor() {
    if (!IsWindow(GetSafeHwnd()))
        return false;
    if (m_modal)
        EndModalLoop(0);
    EnableIfWindow(m_dialogParent, TRUE);
    ::SetFocus(m_dialogParent);
    return true;
}

// Hidden behind a side window, this window leaves the host as it is.
bool CDlgKelvoraMain::OnEndSwitchFloor() {
    const HWND window = GetSafeHwnd();
    if (!IsWindow(window))
        return false;
    {
        const CSAutoLock guard(&m_hostEnableLock);
        if (!m_ended && ::IsWindowVisible(window))
            EnableIfWindow(m_dialogParent, FALSE);
    }
    ::PostMessageA(window, WM_REENTER_MODAL, 0, 0);
    return true;
}

LRESULT CDlgKelvoraMain::OnReenterModal(WPARAM, LPARAM) {
    if (!GetSafeHwnd())
        return 1;
    if (IsWindowVisible() && IsWindowEnabled())
        SetFocus();
    if (m_modal && !IsInModalLoop())
        RunModalLoop(MLF_SHOWONIDLE);
    return 1;
}

// Closing

void CDlgKelvoraMain::CloseWindow() {
    if (m_tearingDown)
        return Close();
    if (m_busy)
        return;
    if (!m_runPage->IsUnderWay())
        return Close();
    if (!GetFloorSwitchEvent().Wait(0)) {
        CLog4C::LogInfo("[ERROR]: Ignore user cancel request,because switching floor is processing.");
        return;
    }
    CLog4C::LogDebug("[INFO]: Accept user cancel request.");
    EnableWindow(FALSE);
    const HWND window = GetSafeHwnd();
    CDispatcherService::GetInstance()->PostCall([window] { ConfirmExit(window); });
}

// On the dispatcher thread, which knows the window only by its handle: the object may be gone when the user answers.
void CDlgKelvoraMain::ConfirmExit(HWND window) {
    const int answer = QVMessageBoxOver(window, "正在进行Kelvora，您确定退出吗？", kCompanyName, MB_OKCANCEL,
                                        MSG_BOX_ICON_TYPE::Notice);
    if (answer == IDCANCEL || !IsWindow(window)) {
        EnableIfWindow(window, TRUE);
        GetFloorSwitchEvent().SetEvent();
        return;
    }
    ::SendMessageA(window, WM_STOP_FOR_EXIT, 0, 0);
    EnableIfWindow(window, FALSE);
    GetFloorSwitchEvent().SetEvent();
    if (const auto model = GetKelvoraModel())
        model->QuitCheck();
    ::SendMessageA(window, WM_END_MAIN_WINDOW, 0, 0);
}

LRESULT CDlgKelvoraMain::StopForExit(WPARAM, LPARAM) {
    if (std::exchange(m_stopping, true))
        return 1;
    if (m_runPage->IsUnderWay())
        m_runPage->OnStop(FALSE);
    return 1;
}

LRESULT CDlgKelvoraMain::OnEndMainWindow(WPARAM, LPARAM) {
    EndMainWindow();
    CLog4C::LogInfo("Kelvora主界面关闭！");
    return 1;
}

bool CDlgKelvoraMain::IsEnding() {
    const CSAutoLock guard(&m_hostEnableLock);
    return m_ended;
}

void CDlgKelvoraMain::EndMainWindow() {
    if (!GetSafeHwnd())
        return;
    if (m_modal)
        EndModalLoop(1);
    {
        const CSAutoLock guard(&m_hostEnableLock);
        m_ended = true;
        if (IsWindow(m_hostMainWindow) && ::IsWindowVisible(m_hostMainWindow)) {
            EnableHostWindows(TRUE);
            EnableIfWindow(NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator::GetTavrunGuideMgr()->GetGuideWnd(), TRUE);
            g_bGuideLaunch = false;
        }
    }
    DestroyWindow();
}

// The owner lets go of this object after the handlers on the stack have returned.
void CDlgKelvoraMain::Close() {
    if (!m_fullTeardown || std::exchange(m_closed, true))
        return;
    if (m_runPage->IsUnderWay())
        m_runPage->OnStop(FALSE);
    m_model->QuitCheck();
    EndMainWindow();
    ReleaseCheckGlobals();
    CLog4C::LogInfo("Kelvora主界面关闭！");
    if (m_onClosed)
        m_onClosed();
}

// A window leaves the stack only once it has been destroyed. One that stays after its WM_CLOSE would have this spin
// for ever: it is logged, and left to the thread's end.
void CDlgKelvoraMain::CloseAllWindows() {
    m_tearingDown = true;
    const HWND self = GetSafeHwnd();
    for (HWND top = WindowStack::Front(); top; top = WindowStack::Front()) {
        m_fullTeardown = top == self;
        ::SendMessageA(top, WM_CLOSE, 0, 0);
        if (WindowStack::Front() == top && IsWindow(top)) {
            CLog4C::LogInfo("[ERROR]: A window of the check does not close.");
            break;
        }
    }
}
