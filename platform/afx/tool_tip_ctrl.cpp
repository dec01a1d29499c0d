#include "afx/tool_tip_ctrl.h"

namespace {

// Apart from the control's own timers.
constexpr UINT_PTR kHoldTimer = 0x484C;
constexpr UINT kHoldCheckMs = 100;

bool IsPress(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
    AFX_ANSWER(WM_WINDOWPOSCHANGING, return self.OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(l)))
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
    InitCommonControls();
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, {}, owner, 0);
}

BOOL CToolTipCtrl::AddTool(const CWnd* window, LPCSTR text, const RECT* rect, UINT_PTR id) {
    if (!SendTool(TTM_ADDTOOLW, window, id, text, rect))
        return FALSE;
    // Once for each tip of the window, however many of its tools it has.
    const HWND tip = GetSafeHwnd();
    SetWindowSubclass(SafeHwnd(window), WatchTool, reinterpret_cast<UINT_PTR>(tip), reinterpret_cast<DWORD_PTR>(tip));
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, const CWnd* window, UINT_PTR id) {
    SendTool(TTM_UPDATETIPTEXTW, window, id, text);
}

void CToolTipCtrl::SetToolRect(const CWnd* window, UINT_PTR id, const RECT& rect) {
    SendTool(TTM_NEWTOOLRECTW, window, id, nullptr, &rect);
}

LRESULT CToolTipCtrl::SendTool(UINT message, const CWnd* window, UINT_PTR id, LPCSTR text, const RECT* rect) {
    std::wstring wide = CString(text).ToWide();
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // the size that every version of the control accepts
    tool.uFlags = TTF_SUBCLASS | (id == 0 ? TTF_IDISHWND : 0);
    tool.hwnd = SafeHwnd(window);
    tool.uId = id == 0 ? reinterpret_cast<UINT_PTR>(tool.hwnd) : id;
    tool.rect = rect ? *rect : RECT{};
    tool.lpszText = wide.data();
    return SendMessage(message, 0, reinterpret_cast<LPARAM>(&tool));
}

// On the tool window's thread, which is the tip's.
LRESULT CALLBACK CToolTipCtrl::WatchTool(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR tip) {
    if (!IsPress(message) && message != WM_MOUSEMOVE && message != WM_MOUSELEAVE && message != WM_NCDESTROY)
        return DefSubclassProc(window, message, w, l);
    const HWND tipWindow = reinterpret_cast<HWND>(tip);
    auto* const control = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandlePermanent(tipWindow));
    if (message == WM_NCDESTROY || !control)
        RemoveWindowSubclass(window, WatchTool, reinterpret_cast<UINT_PTR>(tipWindow));
    else if (IsPress(message))
        control->OnToolPressed(window, CPoint(l));
    else if (message == WM_MOUSEMOVE)
        control->OnToolMouseMove(window, CPoint(l));
    else if (message == WM_MOUSELEAVE && control->m_held.window == window && !control->IsMouseOnHeldTool())
        control->LetGo();
    return DefSubclassProc(window, message, w, l);
}

CToolTipCtrl::Tool CToolTipCtrl::ToolAt(HWND window, CPoint point) const {
    TTHITTESTINFOW hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = TTTOOLINFOW_V2_SIZE;
    if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
        return {};
    return {hit.ti.hwnd, hit.ti.uId, hit.ti.rect};
}

void CToolTipCtrl::OnToolPressed(HWND window, CPoint point) {
    Pop();
    m_held = ToolAt(window, point);
    m_pressedAt = point;
    if (m_held.window)
        SetTimer(kHoldTimer, kHoldCheckMs);
}

// The system also reports a mouse that stayed where it was.
void CToolTipCtrl::OnToolMouseMove(HWND window, CPoint point) {
    if (m_held.window && (window != m_held.window || point != m_pressedAt))
        LetGo();
}

// Also when the mouse has left the tool's window, which then hears no more of it.
bool CToolTipCtrl::IsMouseOnHeldTool() const {
    CPoint point;
    if (!GetCursorPos(&point) || ::WindowFromPoint(point) != m_held.window)
        return false;
    ::ScreenToClient(m_held.window, &point);
    const Tool tool = ToolAt(m_held.window, point);
    return tool.window && tool.id == m_held.id && EqualRect(&tool.rect, &m_held.rect);
}

void CToolTipCtrl::LetGo() {
    m_held = {};
    KillTimer(kHoldTimer);
}

// The control takes a tip held back for shown; popping it as well leaves the control as a press does.
LRESULT CToolTipCtrl::OnWindowPosChanging(WINDOWPOS* position) {
    if (m_held.window && (position->flags & SWP_SHOWWINDOW)) {
        position->flags &= ~SWP_SHOWWINDOW;
        PostMessage(TTM_POP);
    }
    return Default();
}

void CToolTipCtrl::OnTimer(UINT_PTR id) {
    if (id != kHoldTimer)
        Default();
    else if (!m_held.window || !IsMouseOnHeldTool())
        LetGo();
}

void CToolTipCtrl::OnDestroy() {
    LetGo();
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    const auto id = reinterpret_cast<UINT_PTR>(GetSafeHwnd());
    for (WPARAM index = 0; SendMessage(TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&tool)); ++index)
        RemoveWindowSubclass(tool.hwnd, WatchTool, id);
    Default();
}
