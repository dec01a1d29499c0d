#include "skin/list_item.h"

#include "skin/rich_list_box.h"

void CQVBaseCtrl::Invalidate() const {
    if (m_item)
        m_item->GetList().RedarwItem(m_item->GetList().IndexOf(m_item));
}

QVItemState CQVItem::GetState() const {
    if (!m_enabled)
        return QVItemState::Disabled;
    return m_list.GetQVItem(m_list.GetCurSel()) == this ? QVItemState::Selected : QVItemState::Normal;
}

CQVBaseCtrl* CQVItem::GetSubItemCtrl(int index) const {
    return index >= 0 && index < GetSubItemCount() ? m_controls[index].get() : nullptr;
}

std::unique_ptr<CQVBaseCtrl> CQVItem::ExchangeSubItemCtrl(int index, std::unique_ptr<CQVBaseCtrl> control) {
    if (index == GetSubItemCount())
        m_controls.emplace_back();
    control->m_item = this;
    m_controls.at(index).swap(control);
    if (control)
        control->m_item = nullptr;
    return control;
}

void CQVTextCtrl::DrawItemCtrl(CDC& dc, const CRect& rect) {
    m_truncated = CGdiToolBox::GetTextExtent(dc, m_text, m_style).cx > rect.Width();
    CGdiToolBox::DrawText(dc, m_text, rect, m_style);
}

void CQVIconCtrl::DrawItemCtrl(CDC& dc, const CRect& rect) {
    CGdiToolBox::DrawIcon(dc, m_module, m_id, rect.Centered(m_size));
}

CQVCheckBoxCtrl::CQVCheckBoxCtrl(HINSTANCE module, UINT tickedBitmap, UINT clearBitmap, bool checked)
    : m_ticked(CPictureStrip::FromBitmap(module, tickedBitmap, 1)),
      m_clear(CPictureStrip::FromBitmap(module, clearBitmap, 1)),
      m_checked(checked) {}

void CQVCheckBoxCtrl::SetCheck(bool checked) {
    m_checked = checked;
    Invalidate();
}

void CQVCheckBoxCtrl::DrawItemCtrl(CDC& dc, const CRect& rect) {
    const CPictureStrip& picture = m_checked ? m_ticked : m_clear;
    picture.Draw(dc, 0, rect.Centered(picture.GetSize()));
}
