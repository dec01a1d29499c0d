#include "grid/grid_handle_item.h"

#include "grid/grid_drawing.h"
#include "grid/grid_pictures.h"
#include "grid/tree_grid_ctrl.h"

namespace {

constexpr int kIndent = kExpandBoxSize;
constexpr int kTextGap = 2;
constexpr COLORREF kHighlightFill = 0x95F9FF;

}  // namespace

IMPLEMENT_DYNAMIC(CGridHandleItem, CGridItem)

int CGridHandleItem::GetLevel() const {
    const CTreeNode* const node = NodeOf(*this);
    return node ? node->GetLevel() : 0;
}

BOOL CGridHandleItem::IsExpandable() const {
    const CTreeNode* const node = NodeOf(*this);
    return node && node->HasChildren();
}

BOOL CGridHandleItem::IsCollapsed() const {
    const CTreeNode* const node = NodeOf(*this);
    return !node || node->IsCollapsed();
}

void CGridHandleItem::ToggleExpand() {
    if (CTreeNode* const node = NodeOf(*this))
        node->SetCollapsed(!node->IsCollapsed());
}

void CGridHandleItem::SetHighlight(BOOL highlight) {
    m_highlight = highlight;
    Invalidate();
}

CRect CGridHandleItem::GetBoxRect() const {
    if (!HasBox())
        return {};
    const CRect cell = GetInnerRect();
    return {{cell.left + (GetLevel() + 1) * kIndent, cell.CenterPoint().y - kExpandBoxSize / 2},
            {kExpandBoxSize, kExpandBoxSize}};
}

CRect CGridHandleItem::GetTextRect() const {
    CRect rect = GetInnerRect();
    rect.left += (GetLevel() + 2) * kIndent + kTextGap;
    return rect;
}

void CGridHandleItem::Draw(CDC& dc) {
    const GridColorScheme& scheme = GetGrid()->GetColorScheme();
    const CRect cell = GetInnerRect();
    DrawBackground(dc, cell, scheme);
    if (const CRect box = GetBoxRect(); !box.IsRectEmpty() && box.right <= cell.right)
        GetExpandBoxImages().Draw(dc, IsCollapsed() ? kClosedBoxImage : kOpenBoxImage, box.TopLeft());
    DrawText(dc, GetTextRect(), scheme);
}

void CGridHandleItem::DrawBackground(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    if (m_highlight)
        DrawBox(dc, rect, scheme.border, kHighlightFill);
}

void CGridHandleItem::DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    DrawAlignedText(dc, GetText(), rect, scheme.text);
}

void CGridHandleItem::OnLButtonDown(CPoint) {
    if (HasBox())
        ToggleExpand();
}

void CGridHandleItem::OnMouseMove(CPoint point) {
    SetCursor(GetBoxRect().PtInRect(point) ? IDC_HAND : IDC_ARROW);
}

std::optional<ToolTip> CGridHandleItem::OnToolHitTest(CPoint point) const {
    std::optional<ToolTip> tip = CGridItem::OnToolHitTest(point);
    if (tip)
        tip->rect = GetTextRect();
    return tip;
}
