/*
 * Shows a small popup with a moving bar while an operation runs, and passes the user's wish to
 * stop to a callback. Open blocks the thread's other windows at once but leaves the popup hidden;
 * one timer shows it, another enforces the time limit and a third moves the bar. Close undoes all
 * this and may be called repeatedly, since it empties what it restores.
 */
#include "net/wait_wnd.h"

#include <algorithm>

namespace {

enum Timer : UINT_PTR { kShowTimer = 1, kLimitTimer, kFrameTimer };

constexpr CSize kWindowSize(340, 124);
constexpr CSize kButtonSize(76, 26);
constexpr int kMargin = 20;
constexpr int kBandHeight = 44;
constexpr int kTrackTop = 54;
constexpr int kTrackHeight = 4;
constexpr int kRunnerWidth = 80;
constexpr int kRunnerStep = 6;
constexpr UINT kFrameMs = 30;

}  // namespace

BEGIN_MESSAGE_MAP(CWaitWnd, CWnd)
    ON_BN_CLICKED(IDCANCEL, &CWaitWnd::OnCancel)
    AFX_HANDLE(WM_CLOSE, self.OnCancel())
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CWaitWnd::Open(const CString& text, bool cancellable, int showAfterMs, int timeLimitMs) {
    m_previousFocus = GetFocus();
    CWnd* const owner = FromHandle(FindOwnerWindow());
    // If creating the window fails below, these windows are already disabled; Close, which the
    // destructor calls, enables them again.
    DisableOthers();
    const CString windowClass = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_APPSTARTING));
    if (!CreateEx(WS_EX_TOOLWINDOW, windowClass, text, WS_POPUP | WS_CLIPCHILDREN, {{}, kWindowSize}, owner, 0))
        throw CResourceException();
    // Centres the button in the bottom band: x = 340 - 20 - 76 = 244 and y = 124 - (44 + 26) / 2 =
    // 89, which leaves 9 pixels above and below it in the band that starts at 80.
    const CPoint corner(kWindowSize.cx - kMargin - kButtonSize.cx, kWindowSize.cy - (kBandHeight + kButtonSize.cy) / 2);
    m_button.Create("取消", {corner, kButtonSize}, this, IDCANCEL);
    m_button.EnableWindow(cancellable);
    // A negative delay counts as zero. Even then the window appears only once the thread handles
    // messages, because WM_TIMER comes through its queue.
    SetTimer(kShowTimer, std::max(showAfterMs, 0));
    if (timeLimitMs >= 0)
        SetTimer(kLimitTimer, timeLimitMs);
}

void CWaitWnd::Close() {
    // DestroyWindow below leads to OnDestroy, which calls m_cancel; with the empty function in
    // place, a regular Close is not reported as a cancellation.
    m_cancel = [] {};
    // First, or the system would activate another application.
    for (const HWND window : std::exchange(m_disabled, {}))
        ::EnableWindow(window, TRUE);
    if (GetSafeHwnd())
        DestroyWindow();
    const HWND focus = std::exchange(m_previousFocus, nullptr);
    // The focus goes back only if its top-level window is the active one, so it is not pulled away
    // from another window.
    if (focus && GetAncestor(focus, GA_ROOT) == GetActiveWindow())
        ::SetFocus(focus);
}

BOOL CWaitWnd::PreTranslateMessage(MSG* message) {
    // Escape is swallowed even when OnCancel ignores it.
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE)
        OnCancel();
    else if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST)
        DispatchMessageA(message);
    else
        return FALSE;
    // No key goes on to the owner, which would take it for its own.
    return TRUE;
}

void CWaitWnd::DisableOthers() {
    const WNDENUMPROC collect = [](HWND window, LPARAM list) -> BOOL {
        // Windows that are already disabled are left out, or Close would enable a window that
        // someone else had disabled.
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&m_disabled));
    for (const HWND window : m_disabled)
        ::EnableWindow(window, FALSE);
}

void CWaitWnd::Appear() {
    // Windows timers repeat, so this one is stopped at its first tick.
    KillTimer(kShowTimer);
    SetTimer(kFrameTimer, kFrameMs);
    CenterWindow();
    ShowWindow(SW_SHOW);
    if (m_button.IsWindowEnabled())
        m_button.SetFocus();
}

CRect CWaitWnd::TrackRect() const {
    return {kMargin, kTrackTop, kWindowSize.cx - kMargin, kTrackTop + kTrackHeight};
}

void CWaitWnd::OnCancel() {
    // The button's enabled state doubles as the record of whether the user may cancel. The time
    // limit and OnDestroy call m_cancel directly and pass this check by.
    if (m_button.IsWindowEnabled())
        m_cancel();
}

void CWaitWnd::OnDestroy() {
    m_cancel();
}

void CWaitWnd::OnTimer(UINT_PTR timer) {
    if (timer == kShowTimer) {
        Appear();
    } else if (timer == kLimitTimer) {
        m_cancel();
    } else {
        ++m_frame;
        const CRect track = TrackRect();
        InvalidateRect(&track, FALSE);
    }
}

void CWaitWnd::OnPaint() {
    CPaintDC dc(this);
    const CSavedDC saved(dc);
    // Paints from front to back: each filled rectangle is cut out of the clip region, so the
    // larger fills after it do not paint over it and the bar does not flicker.
    const auto fillOnce = [&](const CRect& rect, COLORREF color) {
        dc.FillSolidRect(rect, color);
        ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    };
    const CRect track = TrackRect();
    // The track runs from 20 to 320, so a cycle is 300 + 80 = 380 pixels. At frame 0 the runner
    // ends at 20 and is hidden, at frame 50 it covers 240 to 320, and at frame 64 (384 % 380 = 4)
    // it enters again on the left.
    const int runnerEnd = track.left + m_frame * kRunnerStep % (track.Width() + kRunnerWidth);
    CRect runner;
    runner.IntersectRect(track, CRect(runnerEnd - kRunnerWidth, track.top, runnerEnd, track.bottom));
    fillOnce(runner, kAccentColor);
    fillOnce(track, kSelectionColor);

    const CRect client = GetClientRect();
    dc.FillSolidRect(client, kPaperColor);
    dc.FillSolidRect(CRect(0, client.bottom - kBandHeight, client.right, client.bottom), kBandColor);
    dc.Draw3dRect(client, kBorderColor, kBorderColor);
    SelectObject(dc, m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColor);
    dc.DrawText(GetWindowText(), CRect(track.left, kMargin / 2, track.right, track.top), kSingleLine);
}
