#include "skin/combo_box.h"

#include <algorithm>

#include "skin/gdi_tool_box.h"
#include "skin/skin_colours.h"

namespace {

constexpr int kArrowWidth = 20;
constexpr int kMaxVisibleEntries = 12;
constexpr int kListItemHeight = 22;
// A click on the box that closed its list by taking the focus does not open it again.
constexpr DWORD kReopenDelayMs = 200;
constexpr COLORREF kArrow = RGB(128, 128, 128);

}  // namespace

BEGIN_MESSAGE_MAP(CQvComboBox, CSkinControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    AFX_ANSWER(
        WM_SYSKEYDOWN, if (w == VK_DOWN) {
            self.ShowDropDown(true);
            return 0;
        } return Default())
    AFX_ANSWER(WM_GETDLGCODE, (void)self; return DLGC_WANTARROWS)
    AFX_ANSWER(WM_SETFOCUS, self.Invalidate(); return Default())
    AFX_ANSWER(WM_KILLFOCUS, self.Invalidate(); return Default())
END_MESSAGE_MAP()

CQvComboBox::~CQvComboBox() {
    m_list.SetNotify(nullptr);
}

void CQvComboBox::ResetContent() {
    ShowDropDown(false);
    m_entries.clear();
    SetCurSel(-1);
}

int CQvComboBox::AddString(const CString& text) {
    m_entries.push_back({text});
    return GetCount() - 1;
}

CString CQvComboBox::GetLBText(int index) const {
    return index >= 0 && index < GetCount() ? m_entries[index].text : CString();
}

DWORD_PTR CQvComboBox::GetItemData(int index) const {
    return index >= 0 && index < GetCount() ? m_entries[index].data : static_cast<DWORD_PTR>(CB_ERR);
}

void CQvComboBox::SetItemData(int index, DWORD_PTR data) {
    if (index >= 0 && index < GetCount())
        m_entries[index].data = data;
}

void CQvComboBox::SetCurSel(int index) {
    m_selected = index >= 0 && index < GetCount() ? index : -1;
    SetWindowText(GetLBText(m_selected));
}

void CQvComboBox::Paint(CDC& dc, const CRect& client) {
    const bool enabled = IsWindowEnabled();
    const COLORREF border = GetFocus() == GetSafeHwnd() ? kSkinFocusBorder : kSkinFieldBorder;
    dc.FillSolidRect(client, enabled ? RGB(255, 255, 255) : kSkinDisabledFace);
    dc.Draw3dRect(client, border, border);
    CRect text = client;
    text.DeflateRect(6, 0, kArrowWidth, 0);
    CGdiToolBox::DrawText(dc, GetLBText(m_selected), text, {enabled ? TextStyle().color : kSkinMutedText});

    // A triangle pointing down, 8 by 4.
    const CRect box(client.right - kArrowWidth, client.top, client.right - 4, client.bottom);
    const int x = box.left + (box.Width() - 8) / 2, y = box.top + (box.Height() - 4) / 2;
    const POINT corners[] = {{x, y}, {x + 8, y}, {x + 4, y + 4}};
    const CPen pen(PS_SOLID, 1, enabled ? kArrow : kSkinMutedText);
    const CBrush brush(enabled ? kArrow : kSkinMutedText);
    const CGdiSelection usePen(dc, pen), useBrush(dc, brush);
    Polygon(dc, corners, 3);
}

void CQvComboBox::ShowDropDown(bool show) {
    if (!show) {
        if (IsDroppedDown())
            m_popup.ShowWindow(SW_HIDE);
        return;
    }
    if (m_entries.empty() || !IsWindowEnabled())
        return;
    if (!m_popup.GetSafeHwnd()) {
        m_popup.SetChildList(&m_list);
        if (!m_popup.Create(this) ||
            !m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, CRect(),
                           &m_popup, 1))
            return;
        m_list.SetItemHeight(kListItemHeight);
        m_list.SetNotify(this);
    }
    m_list.ResetContent();
    for (const Entry& entry : m_entries)
        m_list.AddString(entry.text);
    m_list.SetCurSel(m_selected);
    const int height = std::min(GetCount(), kMaxVisibleEntries) * kListItemHeight + 2;
    const CRect box = GetWindowRect();
    m_popup.ShowAt({box.left, box.bottom, box.right, box.bottom + height});
    m_list.SetFocus();
}

void CQvComboBox::Choose(int index) {
    const bool changed = index != m_selected;
    SetCurSel(index);
    if (changed)
        ::SendMessageA(::GetParent(GetSafeHwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CQvComboBox::OnListItemChosen(int index, const CString&) {
    ShowDropDown(false);
    SetFocus();
    Choose(index);
}

void CQvComboBox::OnListClosed() {
    m_closedAt = GetTickCount();
    ShowDropDown(false);
}

void CQvComboBox::OnLButtonDown(UINT, CPoint) {
    if (IsDroppedDown() || GetTickCount() - m_closedAt < kReopenDelayMs) {
        ShowDropDown(false);
        return;
    }
    SetFocus();
    ShowDropDown(true);
}

void CQvComboBox::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_F4)
        ShowDropDown(true);
    else if (key == VK_DOWN && m_selected + 1 < GetCount())
        Choose(m_selected + 1);
    else if (key == VK_UP && m_selected > 0)
        Choose(m_selected - 1);
    else
        Default();
}
