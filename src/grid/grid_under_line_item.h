#pragma once

#include "grid/grid_item.h"

// A cell whose text is a link: underlined, and with the hand cursor, while the mouse is over it.
class CGridUnderLineItem : public CGridItem {
    DECLARE_DYNAMIC(CGridUnderLineItem)

public:
    using CGridItem::CGridItem;

    BOOL IsTextHot() const { return m_textHot; }
    // The part of the cell that the text covered at the last draw; all of it in a left-aligned column.
    CRect GetTextRect() const;

    void OnMouseMove(CPoint point) override;

protected:
    // A cell that leads nowhere looks and acts like plain text.
    virtual bool IsLink() const { return true; }

    void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;
    void OnHotLeave() override;

private:
    int m_textWidth = 0;
    bool m_textHot = false;
};
