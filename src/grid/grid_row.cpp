#include "grid/grid_row.h"

#include "grid/grid_ctrl.h"
#include "grid/grid_drawing.h"

namespace {

constexpr int kRowCorner = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CGridRow, CObject)

CGridRow::~CGridRow() {
    for (const GridItemPtr& item : m_items)
        item->m_row = nullptr;
}

BOOL CGridRow::AddItem(GridItemPtr item) {
    if (!item || item->m_row)
        return FALSE;
    item->m_row = this;
    item->m_column = GetItemCount();
    m_items.push_back(std::move(item));
    return TRUE;
}

CRect CGridRow::GetRect() const {
    return m_grid ? m_grid->GetItemRect(m_index) : CRect();
}

void CGridRow::Invalidate() const {
    if (m_grid)
        m_grid->InvalidateRow(m_index);
}

void CGridRow::SetSelected(BOOL selected) {
    if (m_selected == bool(selected))
        return;
    m_selected = selected;
    if (m_grid)
        m_grid->TrackSelectedRow(*this);
    selected ? OnSelect() : OnUnselect();
}

void CGridRow::SetHot(BOOL hot) {
    if (m_hot == bool(hot))
        return;
    m_hot = hot;
    if (m_grid)
        m_grid->TrackHotRow(*this);
    hot ? OnHotEnter() : OnHotLeave();
}

std::optional<GridCellId> CGridRow::FindCell(BOOL (CGridItem::*hasFlag)() const) const {
    for (const GridItemPtr& item : m_items) {
        if ((*item.*hasFlag)())
            return item->GetCellId();
    }
    return std::nullopt;
}

void CGridRow::Draw(CDC& dc) {
    const GridColorScheme& scheme = m_grid->GetColorScheme();
    if (m_selected)
        DrawBox(dc, GetRect(), scheme.selectedBorder, scheme.selectedRow, kRowCorner);
    else if (m_hot)
        DrawBox(dc, GetRect(), scheme.hotBorder, scheme.hotRow, kRowCorner);
    else
        DrawBox(dc, GetRect(), scheme.border, GetStripeColor(), kRowCorner);
    DrawItems(dc);
}

void CGridRow::DrawItems(CDC& dc) {
    for (int column = 0; column < std::min(GetItemCount(), m_grid->GetColumnCount()); ++column)
        m_items[column]->Draw(dc);
}

COLORREF CGridRow::GetStripeColor() const {
    const GridColorScheme& scheme = m_grid->GetColorScheme();
    return m_index % 2 == 0 ? scheme.evenRow : scheme.oddRow;
}

void CGridRow::OnLButtonDown(CPoint point, int column) {
    if (CGridItem* const item = GetMouseTarget(column))
        item->OnLButtonDown(point);
}

void CGridRow::OnLButtonDblClk(CPoint point, int column) {
    if (CGridItem* const item = GetMouseTarget(column))
        item->OnLButtonDblClk(point);
}

void CGridRow::OnMouseMove(CPoint point, int column) {
    if (CGridItem* const item = GetMouseTarget(column))
        item->OnMouseMove(point);
}

std::optional<ToolTip> CGridRow::OnToolHitTest(CPoint point, int column) const {
    const CGridItem* const item = GetItem(column);
    return item ? item->OnToolHitTest(point) : std::nullopt;
}
