#include "skin/qv_edit.h"

#include "skin/gdi_tool_box.h"
#include "skin/skin_colours.h"

namespace {

constexpr int kPadding = 6;
constexpr int kEditHeight = 16;

}  // namespace

BEGIN_MESSAGE_MAP(CQvInnerEdit, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CQvInnerEdit::OnKeyDown(UINT key, UINT, UINT) {
    if (key != VK_RETURN)
        return (void)Default();
    const HWND box = ::GetParent(GetSafeHwnd());
    ::SendMessageA(::GetParent(box), WM_QVEDIT_CONFIRM, 0, reinterpret_cast<LPARAM>(box));
}

BEGIN_MESSAGE_MAP(CQvEdit, CSkinControl)
    AFX_HANDLE(WM_SIZE, self.LayOut())
    AFX_HANDLE(WM_LBUTTONDOWN, self.m_edit->SetFocus())
    AFX_HANDLE(WM_SETFOCUS, self.m_edit->SetFocus())
    AFX_ENTRY(WM_COMMAND, EN_CHANGE, 0, 0xFFFF, return self.OnEditCommand(w, l))
    AFX_ENTRY(WM_COMMAND, EN_SETFOCUS, 0, 0xFFFF, return self.OnEditCommand(w, l))
    AFX_ENTRY(WM_COMMAND, EN_KILLFOCUS, 0, 0xFFFF, return self.OnEditCommand(w, l))
END_MESSAGE_MAP()

CQvEdit::CQvEdit() : m_edit(std::make_unique<CQvInnerEdit>()) {}

CQvEdit::~CQvEdit() = default;

void CQvEdit::SetInnerEdit(std::unique_ptr<CQvInnerEdit> edit, UINT id) {
    m_edit = std::move(edit);
    m_editId = id;
}

BOOL CQvEdit::Create(LPCSTR name, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    if (!CSkinControl::Create(name, style | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    if (!m_edit->Create("EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, CRect(), this, m_editId))
        return FALSE;
    m_edit->SetFont(CGdiToolBox::GetFont());
    LayOut();
    return TRUE;
}

void CQvEdit::LayOut() {
    if (!m_edit->GetSafeHwnd())
        return;
    CRect rect = GetClientRect();
    rect.DeflateRect(kPadding, 0);
    m_edit->MoveWindow(rect.Centered({rect.Width(), kEditHeight}));
    Invalidate();
}

void CQvEdit::Paint(CDC& dc, const CRect& client) {
    const COLORREF border = GetFocus() == m_edit->GetSafeHwnd() ? kSkinFocusBorder : kSkinFieldBorder;
    const CPen pen(PS_SOLID, 1, border);
    const CBrush brush(GetSysColor(COLOR_WINDOW));
    const CGdiSelection usePen(dc, pen), useBrush(dc, brush);
    RoundRect(dc, client.left, client.top, client.right, client.bottom, m_round.cx, m_round.cy);
}

LRESULT CQvEdit::OnEditCommand(WPARAM command, LPARAM) {
    const UINT code = HIWORD(command);
    if (code == EN_SETFOCUS || code == EN_KILLFOCUS)
        Invalidate();
    return ::SendMessageA(::GetParent(GetSafeHwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code),
                          reinterpret_cast<LPARAM>(GetSafeHwnd()));
}
