/*
 * Builds the four columns when the window is created, and turns a double click on a row into a
 * call of the notify object. Each inserted column also gets its header item, so header and grid
 * stay in step.
 */
#include "side_windows/history/history_list.h"

#include "grid/grid_check_box_item.h"
#include "side_windows/history/history_header.h"
#include "side_windows/history/history_row.h"

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kTipWidth = 450;

constexpr const char* kCaptions[kHistoryColumnCount] = {"楼层", "构件", "错误大类", "时间"};

}  // namespace

IMPLEMENT_DYNAMIC(CHistoryList, CGridCtrl)

BEGIN_MESSAGE_MAP(CHistoryList, CGridCtrl)
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CHistoryList::CHistoryList(IHistoryListNotify* notify) : m_notify(notify) {
    SetHeader(boost::make_shared<CHistoryHeader>());
    SetToolTipMaxWidth(kTipWidth);
}

int CHistoryList::OnCreate(CREATESTRUCTA* create) {
    if (CGridCtrl::OnCreate(create) < 0)
        return -1;
    // The column count grows with each insertion, so the captions land in columns 0 to 3. Their
    // order must therefore match HistoryColumn.
    for (const char* caption : kCaptions)
        InsertColumn(GetColumnCount(), {caption, LVCFMT_CENTER});
    return 0;
}

int CHistoryList::InsertColumn(int column, const GridColumnInfo& info) {
    const int index = CGridCtrl::InsertColumn(column, info);
    if (index >= 0) {
        GetHeader()->AddItem(std::make_unique<CHistoryHeaderItem>(info.text));
        GetHeader()->SetHeaderHeight(kHeaderHeight);
    }
    return index;
}

void CHistoryList::OnLButtonDblClk(UINT flags, CPoint point) {
    CGridCtrl::OnLButtonDblClk(flags, point);
    const std::optional<GridCellId> cell = HitTest(point);
    // In a check box it was the box's second press.
    const auto* const box = cell ? dynamic_cast<const CGridCheckBoxItem*>(cell->item) : nullptr;
    // Three things must hold: a cell was hit, someone listens, and the row index is not negative.
    if (cell && m_notify && cell->row >= 0 && !(box && box->GetBoxRect().PtInRect(point)))
        m_notify->OnRowDblClk(cell->row);
}
