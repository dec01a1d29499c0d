#include "grid/tab_bar.h"

#include "grid/grid_drawing.h"

namespace {

constexpr COLORREF kTransparent = 0x000000;
constexpr COLORREF kCaption = 0x2D2D2D;
constexpr COLORREF kBorder = 0xE1E1E1;
constexpr COLORREF kFill = 0xF5F5F0;
constexpr COLORREF kSelectedBorder = 0xC89646;
constexpr COLORREF kSelectedFill = 0xBE963C;
constexpr int kCorner = 1;

}  // namespace

void CTabBarItem::Draw(CDC& dc, const CRect& rect) {
    DrawBox(dc, rect, m_selected ? kSelectedBorder : kBorder, m_selected ? kSelectedFill : kFill, kCorner);
    DrawCaption(dc, rect, kCaption);
}

void CTabBarItem::DrawCaption(CDC& dc, const CRect& rect, COLORREF color) const {
    const CGdiSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextLine(dc, m_text, rect, color, DT_CENTER);
}

IMPLEMENT_DYNAMIC(CTabBar, CWnd)

BEGIN_MESSAGE_MAP(CTabBar, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    // A quick second click, which the system makes a double click, is a click as well.
    AFX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDown)
END_MESSAGE_MAP()

int CTabBar::AddItem(boost::shared_ptr<CTabBarItem> item) {
    m_items.push_back(std::move(item));
    Invalidate();
    return GetItemCount() - 1;
}

CTabBarItem* CTabBar::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].get() : nullptr;
}

CRect CTabBar::GetItemRect(int index) const {
    if (!GetItem(index))
        return {};
    CRect rect = GetClientRect();
    const int width = rect.Width() / GetItemCount();
    rect.left = width * index;
    if (index < GetItemCount() - 1)
        rect.right = rect.left + width;
    return rect;
}

BOOL CTabBar::SetCurSel(int index) {
    if (!GetItem(index))
        return FALSE;
    if (index != m_current) {
        if (CTabBarItem* const old = GetItem(m_current))
            old->SetSelected(FALSE);
        m_current = index;
        m_items[index]->SetSelected(TRUE);
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

void CTabBar::DrawItems(CDC& dc) {
    for (int index = 0; index < GetItemCount(); ++index)
        m_items[index]->Draw(dc, GetItemRect(index));
}

void CTabBar::OnPaint() {
    CPaintDC screen(this);
    const CRect rect = GetClientRect();
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(screen) || !bitmap.CreateCompatibleBitmap(screen, rect.Width(), rect.Height()))
        return;
    const CGdiSelection selection(memory, bitmap);
    memory.FillSolidRect(rect, kTransparent);
    DrawItems(memory);
    TransparentBlt(screen, 0, 0, rect.Width(), rect.Height(), memory, 0, 0, rect.Width(), rect.Height(), kTransparent);
}

void CTabBar::OnLButtonDown(UINT, CPoint point) {
    Default();
    for (int index = 0; index < GetItemCount(); ++index) {
        if (GetItemRect(index).PtInRect(point))
            SetCurSel(index);
    }
    if (m_notify)
        m_notify->OnTabChanged(m_current);
}
