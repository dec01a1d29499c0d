#pragma once

#include "grid/grid_item.h"

// A cell with an icon that shows whether its entry is trusted, and toggles that when it is clicked.
class CTrustToggleItem : public CNoBorderItem {
public:
    static constexpr CSize kIconSize{24, 24};

    BOOL IsTrusted() const { return m_trusted; }
    // Only stores the state.
    void SetTrusted(BOOL trusted) { m_trusted = trusted; }
    // By default in the middle of the cell.
    virtual CRect GetIconRect() const { return GetInnerRect().Centered(kIconSize); }

    // The icon, then DrawText.
    void Draw(CDC& dc) override;
    void OnLButtonDown(CPoint point) override;
    // Each press of the two counts, as on a button.
    void OnLButtonDblClk(CPoint point) override { OnLButtonDown(point); }
    void OnMouseMove(CPoint point) override;
    std::optional<ToolTip> OnToolHitTest(CPoint point) const override;

protected:
    virtual void Toggle() = 0;
    // What a click would do.
    virtual CString GetTipText() const = 0;

private:
    bool IsOverIcon(CPoint point) const { return !IsDisabled() && GetIconRect().PtInRect(point); }

    bool m_trusted = false;
};
