#pragma once

#include "grid/grid_row.h"

// The columns of the history, in order.
enum HistoryColumn : int { kFloorColumn, kComponentColumn, kCategoryColumn, kTimeColumn, kHistoryColumnCount };

// One earlier check: a check box with its floors, then its components, categories and time. The whole row has one tip,
// which sums it up; its cells have none of their own.
class CHistoryRow : public CGridRow {
public:
    // Empty for a row with fewer cells than columns.
    CString GetTipText() const;

    void Draw(CDC& dc) override;
    std::optional<ToolTip> OnToolHitTest(CPoint point, int column) const override;
};
