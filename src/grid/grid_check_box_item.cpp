#include "grid/grid_check_box_item.h"

#include "grid/grid_ctrl.h"
#include "grid/grid_pictures.h"

CGridCheckBoxItem::CGridCheckBoxItem(CString text, std::function<void(BOOL)> onCheck, BOOL checked)
    : CNoBorderItem(std::move(text)), m_onCheck(std::move(onCheck)), m_checked(checked) {}

CRect CGridCheckBoxItem::GetBoxRect() const {
    const CRect cell = GetInnerRect();
    const int top = cell.top + std::max(0, (cell.Height() - kCheckBoxSize) / 2);
    const CRect box({cell.left + kCheckBoxSize, top}, {kCheckBoxSize, kCheckBoxSize});
    return box.right <= cell.right ? box : CRect();
}

void CGridCheckBoxItem::Draw(CDC& dc) {
    const CRect box = GetBoxRect();
    if (box.IsRectEmpty())
        return;
    GetCheckBoxImages().Draw(dc, m_checked ? kCheckedImage : kUncheckedImage, box.TopLeft());
    CRect text = GetInnerRect();
    text.left = box.right + kCheckBoxSize;
    DrawText(dc, text, GetGrid()->GetColorScheme());
}

void CGridCheckBoxItem::OnLButtonDown(CPoint point) {
    if (!GetBoxRect().PtInRect(point))
        return;
    m_checked = !m_checked;
    Invalidate();
    if (m_onCheck)
        m_onCheck(m_checked);
}
