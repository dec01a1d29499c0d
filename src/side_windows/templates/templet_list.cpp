/*
 * Draws the template rows and keeps the list's selection in step with what its owner has been
 * told. Each row holds a control with its own copy of a template summary, which supplies the name
 * drawn and the tip. Selections made by code go through SelectRow, while those of the user first
 * pass CanChangeSelection, which asks the owner window.
 */
#include "side_windows/templates/templet_list.h"

#include <algorithm>

#include "skin/gdi_tool_box.h"

namespace {

constexpr char kAllRegions[] = "全部";
constexpr int kTextIndent = 8;
constexpr COLORREF kText = 0x444444;
constexpr COLORREF kSelectedText = 0xFFFFFF;
constexpr ColorPair kSelectedRow{0xE6AF5F, 0xCA7E1C};

}  // namespace

CString RegionText(const TemplOverviewItem& summary) {
    // A city equal to the province, or standing for all regions, adds nothing, so the province is
    // shown alone.
    if (summary.city != summary.province && summary.city != kAllRegions)
        return CString::Formatted("适用地区：%s %s", summary.province, summary.city);
    return CString::Formatted("适用地区：%s", summary.province);
}

void CQVTempletItem::DrawItemCtrl(CDC& dc, const CRect& rect) {
    CRect text = rect;
    text.left += kTextIndent;
    const bool selected = GetItem() && GetItem()->GetState() == QVItemState::Selected;
    const TextStyle style{selected ? kSelectedText : kText, 12, FW_NORMAL};
    CGdiToolBox::DrawText(dc, m_summary.name, text, style);
    const CSize extent = CGdiToolBox::GetTextExtent(dc, m_summary.name, style);
    // Centres the text: in a row 30 high, text 14 high starts 8 below the top. Text taller than
    // the row starts at the top, and the control's height is cut to the row's.
    const int top = text.top + std::max(0L, (text.Height() - extent.cy) / 2);
    SetRect(CRect(text.left, top, std::min<LONG>(rect.right, text.left + extent.cx),
                  top + std::min<LONG>(extent.cy, text.Height())));
}

// Over the whole row: the list lays the control out anew before each draw.
CString CQVTempletItem::OnShowToolTip(CPoint) const {
    return CString::Formatted("%s\r\n适用结构类型：%s\r\n", m_summary.name, m_summary.structType) +
           RegionText(m_summary);
}

QvTempletList::QvTempletList(IRichListBoxNotify* notify) : CRichListBox(notify) {
    SetStateColors(QVItemState::Selected, kSelectedRow);
}

BOOL QvTempletList::AddTempletItem(int row, int subItem, BOOL redraw, const TemplOverviewItem& summary) {
    if (!CanHoldSubItem(row, subItem) || !ReplaceSubItem(row, subItem, std::make_unique<CQVTempletItem>(summary)))
        return FALSE;
    if (redraw)
        RedarwItem(row);
    return TRUE;
}

void QvTempletList::SelectRow(int row) {
    SetCurSel(row);
    // Reads the selection back, so the reported index is the one the list really took.
    SetReportedIndex(GetCurSel());
}

void QvTempletList::DeleteItem(int row) {
    if (row < 0 || row >= GetCount())
        return;
    // The rows after it move up, and so would the reported one: rebuilding keeps the controls in their rows.
    std::vector<TemplOverviewItem> rest;
    for (int index = 0; index < GetCount(); ++index) {
        if (index != row)
            if (const CQVTempletItem* item = GetTempletItem(index))
                rest.push_back(item->GetSummary());
    }
    // Read before the list is emptied; row 0 exists because the range check passed. The rebuilt
    // rows all get this height, and no selection is restored.
    const int height = GetItemRect(0).Height();
    ClearAllItem();
    for (const TemplOverviewItem& summary : rest) {
        const int index = InsertItem(GetCount());
        SetItemHeight(index, height);
        AddTempletItem(index, 0, FALSE, summary);
    }
}

void QvTempletList::ClearAllItem() {
    CRichListBox::ClearAllItem();
    SetReportedIndex(-1);
}

// SendMessage waits for the answer, so the owner can finish its question before the selection
// moves. Without an owner window each move is allowed.
bool QvTempletList::CanChangeSelection() {
    return !m_owner ||
           ::SendMessageA(m_owner, WM_TEMPLET_SEL_CHANGING, 0, reinterpret_cast<LPARAM>(GetSafeHwnd())) == 0;
}
