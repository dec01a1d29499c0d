#pragma once

#include <functional>

#include "grid/grid_item.h"

// A cell with a check box before its text.
class CGridCheckBoxItem : public CNoBorderItem {
public:
    // `onCheck` is told the new state after each click in the box.
    CGridCheckBoxItem(CString text, std::function<void(BOOL checked)> onCheck, BOOL checked);

    BOOL GetCheck() const { return m_checked; }
    // Empty when the column is too narrow for the box.
    CRect GetBoxRect() const;

    void Draw(CDC& dc) override;
    void OnLButtonDown(CPoint point) override;
    // Each press of the two counts, as on a button.
    void OnLButtonDblClk(CPoint point) override { OnLButtonDown(point); }

private:
    std::function<void(BOOL)> m_onCheck;
    bool m_checked;
};
