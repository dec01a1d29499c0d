#include "grid/grid_under_line_item.h"

#include <utility>

#include "grid/grid_ctrl.h"

IMPLEMENT_DYNAMIC(CGridUnderLineItem, CGridItem)

CRect CGridUnderLineItem::GetTextRect() const {
    CRect rect = GetInnerRect();
    if (GetAlignment() == DT_CENTER)
        rect = rect.Centered({m_textWidth, rect.Height()});
    else if (GetAlignment() == DT_RIGHT)
        rect.left = rect.right - m_textWidth;
    return rect;
}

void CGridUnderLineItem::OnMouseMove(CPoint point) {
    if (IsDisabled())
        return;
    const bool hot = IsLink() && GetTextRect().PtInRect(point);
    SetCursor(hot ? IDC_HAND : IDC_ARROW);
    if (std::exchange(m_textHot, hot) != hot)
        Invalidate();
}

void CGridUnderLineItem::DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    const CGdiSelection font(dc, m_textHot && !IsDisabled() ? GetGrid()->GetUnderlinedFont() : nullptr);
    m_textWidth =
        DrawAlignedText(dc, GetText(), rect, TextColorInRow(IsLink() ? scheme.linkText : scheme.text, scheme));
}

void CGridUnderLineItem::OnHotLeave() {
    m_textHot = false;
    CGridItem::OnHotLeave();
}
