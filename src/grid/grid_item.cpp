#include "grid/grid_item.h"

#include "grid/grid_ctrl.h"
#include "grid/grid_drawing.h"

namespace {

constexpr int kCellCorner = 2;

}  // namespace

IMPLEMENT_DYNAMIC(CGridItem, CObject)
IMPLEMENT_DYNAMIC(CNoBorderItem, CGridItem)

void CGridItem::SetText(CString text, BOOL redraw) {
    m_text = std::move(text);
    if (redraw)
        Invalidate();
}

CGridCtrl* CGridItem::GetGrid() const {
    return m_row ? m_row->GetGrid() : nullptr;
}

GridCellId CGridItem::GetCellId() {
    return {this, m_row ? m_row->GetIndex() : -1, m_column};
}

CRect CGridItem::GetRect() const {
    const CGridCtrl* const grid = GetGrid();
    return grid ? grid->GetCellRect(m_row->GetIndex(), m_column) : CRect();
}

CRect CGridItem::GetInnerRect() const {
    CRect rect = GetRect();
    rect.DeflateRect(1, 1);
    return rect;
}

void CGridItem::Invalidate() const {
    if (m_row)
        m_row->Invalidate();
}

void CGridItem::SetSelected(BOOL selected) {
    if (m_selected == bool(selected))
        return;
    m_selected = selected;
    selected ? OnSelect() : OnUnselect();
}

void CGridItem::SetHot(BOOL hot) {
    if (m_hot == bool(hot))
        return;
    m_hot = hot;
    if (hot)
        return OnHotEnter();
    SetCursor(IDC_ARROW);
    OnHotLeave();
}

void CGridItem::Draw(CDC& dc) {
    const GridColorScheme& scheme = GetGrid()->GetColorScheme();
    const CRect rect = GetInnerRect();
    DrawBackground(dc, rect, scheme);
    DrawText(dc, rect, scheme);
}

std::optional<ToolTip> CGridItem::OnToolHitTest(CPoint point) const {
    const CRect rect = GetRect();
    if (!m_textTruncated || !rect.PtInRect(point))
        return std::nullopt;
    return ToolTip{rect, m_text};
}

void CGridItem::DrawBackground(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    if (m_disabled)
        dc.Draw3dRect(rect, scheme.border, scheme.border);
    else if (m_selected)
        DrawBox(dc, rect, scheme.selectedBorder, scheme.selectedCell, kCellCorner);
    else if (m_hot)
        DrawBox(dc, rect, scheme.hotBorder, scheme.hotCell, kCellCorner);
}

void CGridItem::DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    DrawAlignedText(dc, m_text, rect, m_disabled ? scheme.disabledText : scheme.text);
}

UINT CGridItem::GetAlignment() const {
    const CGridCtrl* const grid = GetGrid();
    return grid ? TextAlignmentOf(grid->GetColumnFormat(m_column)) : DT_LEFT;
}

int CGridItem::DrawAlignedText(CDC& dc, const CString& text, const CRect& rect, COLORREF color) {
    const int width = DrawTextLine(dc, text, rect, color, GetAlignment());
    m_textTruncated = width > 0 && width > rect.Width();
    return width;
}

COLORREF CGridItem::TextColorInRow(COLORREF normal, const GridColorScheme& scheme) const {
    if (m_disabled)
        return scheme.disabledText;
    return m_row->IsSelected() ? kSelectedRowText : normal;
}

BOOL CGridItem::SetCursor(LPCSTR cursor) const {
    CGridCtrl* const grid = GetGrid();
    return grid && grid->SetCellCursor(cursor);
}
