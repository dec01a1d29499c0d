#include "afx/list_ctrl.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CRect CHeaderCtrl::GetItemRect(int column) const {
    CRect rect;
    return SendMessage(HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect)) ? rect : CRect();
}

BOOL CHeaderCtrl::SetItem(int column, const HDITEMA& item) {
    return SendMessage(HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item)) != 0;
}

int CHeaderCtrl::HitTest(CPoint point) const {
    HDHITTESTINFO hit{point, 0, -1};
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    InitCommonControls();
    return CWnd::Create(WC_LISTVIEWA, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCSTR text, int format, int width) {
    LVCOLUMNA description{};
    description.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    description.fmt = format;
    description.cx = width;
    description.pszText = const_cast<LPSTR>(text);
    return GetSafeHwnd()
               ? static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&description)))
               : -1;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA change{};
    change.state = state;
    change.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&change)) != 0;
}

CRect CListCtrl::GetItemRect(int item, UINT part) const {
    CRect rect(part, 0, 0, 0);
    return SendMessage(LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect)) ? rect : CRect();
}
