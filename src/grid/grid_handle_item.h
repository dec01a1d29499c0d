#pragma once

#include "grid/grid_item.h"

// The first cell of a tree row: the text indented by the node's level, after a box that opens and closes the node. The
// level and the state of the box are those of the row's node.
class CGridHandleItem : public CGridItem {
    DECLARE_DYNAMIC(CGridHandleItem)

public:
    using CGridItem::CGridItem;

    // 0 for a top-level row.
    int GetLevel() const;
    BOOL IsExpandable() const;
    // Always true for a leaf.
    BOOL IsCollapsed() const;
    void ToggleExpand();

    // Without its box the cell ignores clicks.
    BOOL IsBoxDisabled() const { return m_boxDisabled; }
    void SetBoxDisabled(BOOL disabled) { m_boxDisabled = disabled; }
    // Marks a search hit.
    BOOL IsHighlighted() const { return m_highlight; }
    void SetHighlight(BOOL highlight);

    // Empty when no box is shown.
    CRect GetBoxRect() const;
    CRect GetTextRect() const;

    void Draw(CDC& dc) override;
    void OnLButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    std::optional<ToolTip> OnToolHitTest(CPoint point) const override;

protected:
    void DrawBackground(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;
    void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;

private:
    bool HasBox() const { return IsExpandable() && !IsDisabled() && !m_boxDisabled; }

    bool m_boxDisabled = false;
    bool m_highlight = false;
};
