/*
 * Turns mouse, keyboard and focus messages into a few flags and into clicks. GetState folds the
 * flags into the one look that a subclass paints, and SetFlag repaints only when a flag really
 * changes. Mouse, Space, Enter and BM_CLICK all end in OnClicked; the handlers call it last and
 * touch no member afterwards, because the parent may have deleted the object.
 */
#include "skin/button_base.h"

#include <utility>

BEGIN_MESSAGE_MAP(CButtonBase, CSkinControl)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_KEYUP, &CButtonBase::OnKeyUp)
    ON_MESSAGE(WM_GETDLGCODE, &CButtonBase::OnDialogCode)
    AFX_HANDLE(WM_LBUTTONDBLCLK, self.SendMessage(WM_LBUTTONDOWN, w, l))
    AFX_HANDLE(WM_CAPTURECHANGED, self.SetFlag(self.m_mouseDown, false))
    AFX_HANDLE(WM_SETFOCUS, self.OnFocusChanged(true))
    AFX_HANDLE(WM_KILLFOCUS, self.OnFocusChanged(false))
    AFX_HANDLE(BM_CLICK, if (self.IsWindowEnabled()) self.OnClicked())
    AFX_HANDLE(BM_SETSTYLE, self.Invalidate())
    AFX_ANSWER(WM_NCHITTEST, (void)self; return HTCLIENT)
END_MESSAGE_MAP()

void CButtonBase::SetToolTipText(const CString& text) {
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.UpdateTipText(text, this);
    else if (m_toolTip.Create(this))
        m_toolTip.AddTool(this, text);
}

// The order of the tests is the precedence. A held mouse button counts as pressed only over the
// control: dragging off releases the look, and dragging back presses it again.
ButtonState CButtonBase::GetState() const {
    if (!IsWindowEnabled())
        return ButtonState::Disabled;
    if (m_spaceDown || (m_mouseDown && m_hot))
        return ButtonState::Pressed;
    if (m_hot)
        return ButtonState::Hover;
    return m_showFocus ? ButtonState::Focused : ButtonState::Normal;
}

void CButtonBase::OnClicked() {
    const HWND window = GetSafeHwnd();
    ::SendMessageA(::GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(window));
}

void CButtonBase::OnMouseMove(UINT, CPoint point) {
    TrackMouse();
    // During capture, moves outside the window arrive here too, hence the test of the point.
    SetFlag(m_hot, GetClientRect().PtInRect(point));
}

void CButtonBase::OnMouseLeave() {
    SetFlag(m_hot, false);
}

void CButtonBase::OnLButtonDown(UINT, CPoint) {
    if (GetStyle() & WS_TABSTOP)
        SetFocus();
    // Brings the release here even if the mouse has left the control by then.
    SetCapture();
    m_hot = true;
    // A control that already has the focus gets no WM_SETFOCUS from the click, so the keyboard
    // mark is cleared here as well.
    m_showFocus = false;
    SetFlag(m_mouseDown, true);
}

void CButtonBase::OnLButtonUp(UINT, CPoint point) {
    if (!m_mouseDown)
        return;
    // This sends WM_CAPTURECHANGED, whose handler clears m_mouseDown. Losing the capture in
    // another way clears it too, and the later release is then no click.
    ReleaseCapture();
    // The click may hide or disable the window, which would then never hear that the mouse has left.
    m_hot = false;
    if (GetClientRect().PtInRect(point) && IsWindowEnabled())
        OnClicked();
}

void CButtonBase::OnKeyDown(UINT key, UINT, UINT flags) {
    if (!IsWindowEnabled() || !IsWindowVisible())
        return;
    // Space clicks on release, Enter on the press; the repeat flag keeps a held Enter from
    // clicking again and again.
    if (key == VK_SPACE)
        SetFlag(m_spaceDown, true);
    else if (key == VK_RETURN && TakesEnter() && !(flags & KF_REPEAT))
        OnClicked();
}

LRESULT CButtonBase::OnKeyUp(WPARAM key, LPARAM) {
    if (key == VK_SPACE && m_spaceDown) {
        SetFlag(m_spaceDown, false);
        OnClicked();
    }
    return 0;
}

LRESULT CButtonBase::OnDialogCode(WPARAM, LPARAM message) {
    // The pointer is null when the dialog asks in general rather than about one message. Claiming
    // just Enter leaves Tab and the arrows to the dialog's navigation.
    const auto* const queued = reinterpret_cast<const MSG*>(message);
    const bool isEnter = queued && queued->message == WM_KEYDOWN && queued->wParam == VK_RETURN;
    return DLGC_BUTTON | (isEnter && TakesEnter() ? DLGC_WANTMESSAGE : 0);
}

void CButtonBase::OnFocusChanged(bool focused) {
    // A Space pressed before the focus moved must not click when it is released later.
    m_spaceDown = false;
    // GetKeyState is negative while the mouse button is down, so focus gained by a click is not
    // marked.
    m_showFocus = focused && GetKeyState(VK_LBUTTON) >= 0;
    Invalidate();
}

void CButtonBase::SetFlag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value)
        Invalidate();
}
