#include "side_windows/trust_list/trust_list_tab_bar_item.h"

#include "resources/module.h"
#include "resources/trust_list.h"

namespace {

constexpr COLORREF kCaption = 0x7A5725;
constexpr COLORREF kSelectedCaption = 0x333333;

}  // namespace

CTrustListTabBarItem::CTrustListTabBarItem(CString text)
    : CTabBarItem(std::move(text)),
      m_face(CPictureStrip::FromBitmap(GetOwnModuleHandle(), IDB_TRUST_TAB, 1)),
      m_selectedFace(CPictureStrip::FromBitmap(GetOwnModuleHandle(), IDB_TRUST_TAB_SELECTED, 1)) {}

void CTrustListTabBarItem::Draw(CDC& dc, const CRect& rect) {
    (IsSelected() ? m_selectedFace : m_face).Draw(dc, 0, rect);
    DrawCaption(dc, rect, IsSelected() ? kSelectedCaption : kCaption);
}
