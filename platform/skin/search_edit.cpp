/*
 * Runs a search box as two windows: a skinned frame that paints border, background and icon, and a
 * child edit that holds the text. The frame creates the edit when it is bound, places it again on
 * each resize and passes its notifications on under the frame's own id. The edit paints itself as
 * usual, except while it shows the prompt.
 */
#include "skin/search_edit.h"

#include "skin/gdi_tool_box.h"
#include "skin/skin_colours.h"

namespace {

constexpr int kPadding = 5;
constexpr int kEditHeight = 16;

}  // namespace

BEGIN_MESSAGE_MAP(CSearchEdit, CWnd)
    ON_WM_PAINT()
    AFX_ANSWER(WM_SETFOCUS, self.Invalidate(); return Default())
    AFX_ANSWER(WM_KILLFOCUS, self.Invalidate(); return Default())
END_MESSAGE_MAP()

void CSearchEdit::OnPaint() {
    if (GetFocus() == GetSafeHwnd() || !GetWindowText().IsEmpty())
        return CWnd::OnPaint();
    CPaintDC dc(this);
    dc.FillSolidRect(GetClientRect(), GetSysColor(COLOR_WINDOW));
    CGdiToolBox::DrawText(dc, m_prompt, GetClientRect(), {m_promptColor});
}

BEGIN_MESSAGE_MAP(CQvRichEdit, CSkinControl)
    AFX_HANDLE(WM_SIZE, self.LayOut())
    AFX_HANDLE(WM_LBUTTONDOWN, self.m_edit.SetFocus())
    AFX_ENTRY(WM_COMMAND, EN_CHANGE, kEditId, kEditId, return self.OnEditCommand(w, l))
    AFX_ENTRY(WM_COMMAND, EN_SETFOCUS, kEditId, kEditId, return self.OnEditCommand(w, l))
    AFX_ENTRY(WM_COMMAND, EN_KILLFOCUS, kEditId, kEditId, return self.OnEditCommand(w, l))
END_MESSAGE_MAP()

void CQvRichEdit::PreSubclassWindow() {
    // Without this style the frame's background fill would paint over the edit.
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_edit.Create("EDIT", nullptr, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, CRect(), this, kEditId);
    m_edit.SetFont(CGdiToolBox::GetFont());
    LayOut();
}

void CQvRichEdit::AddIcon(HINSTANCE module, UINT id, CSize size) {
    m_iconModule = module;
    m_iconId = id;
    m_iconSize = size;
    LayOut();
}

void CQvRichEdit::LayOut() {
    CRect rect = GetClientRect();
    // Leaves room for the icon and a gap of 2: with a 16 pixel icon in a client 200 wide, the edit
    // spans 5 to 177 and Paint puts the icon at 179 to 195.
    rect.DeflateRect(kPadding, 0, kPadding + m_iconSize.cx + 2, 0);
    m_edit.MoveWindow(rect.Centered({rect.Width(), kEditHeight}));
    Invalidate();
}

void CQvRichEdit::Paint(CDC& dc, const CRect& client) {
    const COLORREF border = GetFocus() == m_edit.GetSafeHwnd() ? kSkinFocusBorder : kSkinFieldBorder;
    dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(client, border, border);
    const CRect column(client.right - kPadding - m_iconSize.cx, client.top, client.right - kPadding, client.bottom);
    CGdiToolBox::DrawIcon(dc, m_iconModule, m_iconId, column.Centered(m_iconSize));
}

LRESULT CQvRichEdit::OnEditCommand(WPARAM command, LPARAM) {
    // The border shows whether the edit has the focus, so the frame must repaint when that
    // changes.
    Invalidate();
    return ::SendMessageA(::GetParent(GetSafeHwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), HIWORD(command)),
                          reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CQvRichEdit::PreTranslateMessage(MSG* message) {
    // Only a press of Enter is consumed; other messages go on to their normal handling.
    if (message->message != WM_KEYDOWN || message->wParam != VK_RETURN)
        return FALSE;
    ::SendMessageA(::GetParent(GetSafeHwnd()), WM_SEARCH_ENTER, 0, 0);
    return TRUE;
}
