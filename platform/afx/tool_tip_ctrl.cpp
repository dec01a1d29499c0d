#include "afx/tool_tip_ctrl.h"

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
    InitCommonControls();
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, {}, owner, 0);
}

BOOL CToolTipCtrl::AddTool(const CWnd* window, LPCSTR text, const RECT* rect, UINT_PTR id) {
    return SendTool(TTM_ADDTOOLW, window, id, text, rect) != 0;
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
