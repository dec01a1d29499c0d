#include "side_windows/history/history_list.h"

#include "side_windows/history/history_header.h"
#include "side_windows/history/history_row.h"

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kTipWidth = 450;
constexpr UINT_PTR kTipTimer = 8271;
constexpr UINT kTipPeriodMs = 350;

constexpr const char* kCaptions[kHistoryColumnCount] = {"楼层", "构件", "错误大类", "时间"};

}  // namespace

IMPLEMENT_DYNAMIC(CHistoryList, CGridCtrl)

BEGIN_MESSAGE_MAP(CHistoryList, CGridCtrl)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CHistoryList::CHistoryList(IHistoryListNotify* notify) : m_notify(notify) {
    SetHeader(boost::make_shared<CHistoryHeader>());
}

int CHistoryList::OnCreate(CREATESTRUCTA* create) {
    if (CGridCtrl::OnCreate(create) < 0)
        return -1;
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

void CHistoryList::InitToolTip(BOOL enable) {
    if (!enable || !m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return;
    m_toolTip.AddTool(this, "");
    m_toolTip.SetMaxTipWidth(kTipWidth);
    m_toolTip.Activate(TRUE);
    SetTimer(kTipTimer, kTipPeriodMs);
}

void CHistoryList::OnTimer(UINT_PTR id) {
    if (id != kTipTimer)
        return CGridCtrl::OnTimer(id);
    if (!GetParent())
        return;
    CPoint mouse;
    GetCursorPos(&mouse);
    const std::optional<GridCellId> cell = HitTest(ScreenToClient(mouse));
    const CHistoryRow* const row = cell ? GetRow<CHistoryRow>(cell->row) : nullptr;
    UpdateTipText(row && WindowFromPoint(mouse) == GetSafeHwnd() ? row->GetTipText() : CString());
}

void CHistoryList::UpdateTipText(const CString& text) {
    if (text == m_tipText)
        return;
    m_tipText = text;
    m_toolTip.UpdateTipText(text, this);
    m_toolTip.UpdateWindow();
}

void CHistoryList::OnLButtonDblClk(UINT flags, CPoint point) {
    CGridCtrl::OnLButtonDblClk(flags, point);
    if (const std::optional<GridCellId> cell = HitTest(point); cell && m_notify && cell->row >= 0)
        m_notify->OnRowDblClk(cell->row);
}
