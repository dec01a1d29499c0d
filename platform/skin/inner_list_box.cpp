#include "skin/inner_list_box.h"

#include "skin/gdi_tool_box.h"
#include "skin/skin_colours.h"

namespace {

constexpr COLORREF kSelectedFace = kSkinFocusBorder;
constexpr COLORREF kFace = RGB(255, 255, 255);
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr int kTextIndent = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CInnerListBox, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    AFX_ANSWER(WM_GETDLGCODE, (void)self; return DLGC_WANTALLKEYS)
END_MESSAGE_MAP()

BOOL CInnerListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create("LISTBOX", nullptr, style | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, rect, parent, id))
        return FALSE;
    SetFont(CGdiToolBox::GetFont());
    return TRUE;
}

CString CInnerListBox::GetText(int index) const {
    const LRESULT length = SendMessage(LB_GETTEXTLEN, index);
    if (length == LB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return CString(text.c_str());
}

void CInnerListBox::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item->hDC || static_cast<int>(item->itemID) < 0)
        return;
    CDC dc(item->hDC);
    const bool selected = item->itemState & ODS_SELECTED;
    CRect rect = item->rcItem;
    dc.FillSolidRect(rect, selected ? kSelectedFace : kFace);
    rect.left += kTextIndent;
    CGdiToolBox::DrawText(dc, GetText(static_cast<int>(item->itemID)), rect, {selected ? kSelectedText : kSkinInk});
}

void CInnerListBox::Choose(int index) {
    if (m_notify && index >= 0 && index < GetCount())
        m_notify->OnListItemChosen(index, GetText(index));
}

void CInnerListBox::OnLButtonUp(UINT, CPoint point) {
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) == 0)
        Choose(LOWORD(hit));
}

void CInnerListBox::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_RETURN)
        Choose(GetCurSel());
    else if (key == VK_ESCAPE && m_notify)
        m_notify->OnListClosed();
    else
        Default();
}

void CInnerListBox::OnKillFocus(CWnd*) {
    Default();
    if (m_notify && IsWindowVisible())
        m_notify->OnListClosed();
}

BEGIN_MESSAGE_MAP(CListOnwer, CWnd)
    ON_WM_SIZE()
    AFX_ANSWER(WM_MOUSEACTIVATE, (void)self; return MA_NOACTIVATE)
END_MESSAGE_MAP()

BOOL CListOnwer::Create(CWnd* owner) {
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, "", WS_POPUP | WS_BORDER, CRect(), owner, 0);
}

void CListOnwer::ShowAt(const CRect& screenRect) {
    SetWindowPos(HWND_TOPMOST, screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height(),
                 SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CListOnwer::OnSize(UINT, int width, int height) {
    if (m_list && m_list->GetSafeHwnd())
        m_list->MoveWindow({0, 0, width, height});
}
