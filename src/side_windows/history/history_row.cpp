/*
 * Draws a history row cell by cell, with its separators, and composes the tip from the same cells'
 * texts. An incomplete row has an empty text and therefore no tip.
 */
#include "side_windows/history/history_row.h"

#include <algorithm>
#include <utility>

#include "grid/grid_ctrl.h"

namespace {

constexpr COLORREF kSelectedRow = 0xFFFFFF;
constexpr COLORREF kRow = 0xF0F0F0;
constexpr COLORREF kLine = 0xDFDCD8;

// In the order of the tip's lines.
constexpr std::pair<HistoryColumn, const char*> kTipLines[] = {
    {kTimeColumn, "检查时间："},
    {kFloorColumn, "检查楼层："},
    {kComponentColumn, "检查构件："},
    {kCategoryColumn, "错误大类："},
};

}  // namespace

CString CHistoryRow::GetTipText() const {
    // The loop below reads all four columns, so a shorter row must leave here.
    if (GetItemCount() < kHistoryColumnCount)
        return {};
    CString tip;
    for (const auto& [column, label] : kTipLines)
        tip += label + GetItem(column)->GetText() + "\r\n\r\n";
    return tip;
}

std::optional<ToolTip> CHistoryRow::OnToolHitTest(CPoint, int) const {
    const CString text = GetTipText();
    return text.IsEmpty() ? std::nullopt : std::optional<ToolTip>({GetRect(), text});
}

void CHistoryRow::Draw(CDC& dc) {
    const CRect row = GetRect();
    dc.FillSolidRect(row, IsSelected() ? kSelectedRow : kRow);
    // The smaller count is the limit: a row of three cells in a grid of four columns draws three.
    for (int column = 0; column < std::min(GetItemCount(), GetGrid()->GetColumnCount()); ++column) {
        CGridItem& cell = *GetItem(column);
        cell.Draw(dc);
        const CRect rect = cell.GetRect();
        // The line takes the cell's last pixel column: x = 99 for a cell from 0 to 100.
        dc.DrawLine({rect.right - 1, rect.top}, {rect.right - 1, rect.bottom}, kLine);
    }
    dc.DrawLine({row.left, row.bottom - 1}, {row.right, row.bottom - 1}, kLine);
}
