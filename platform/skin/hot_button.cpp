#include "skin/hot_button.h"

#include <algorithm>

namespace {

constexpr int kBadgeHeight = 15;
// Above the pictures, so much that the badge covers no more of them than their frame and the margin above the caption.
constexpr int kBadgeOverhang = 12;
constexpr int kBadgePadding = 4;
constexpr COLORREF kBadgeColor = RGB(224, 74, 63);
constexpr TextStyle kNumberStyle{RGB(255, 255, 255), 11, FW_BOLD};

}  // namespace

void CQVHotButton::SetTextNumber(const CString& number) {
    m_number = number;
    Invalidate();
}

CSize CQVHotButton::GetBtnSize() const {
    const CSize size = GetPictures().GetSize();
    return {size.cx, size.cy + (m_number.IsEmpty() ? 0 : kBadgeOverhang)};
}

void CQVHotButton::Paint(CDC& dc, const CRect& client) {
    if (m_number.IsEmpty())
        return CSkinButton::Paint(dc, client);
    CSkinButton::Paint(dc, {client.left, client.top + kBadgeOverhang, client.right, client.bottom});

    const int textWidth = CGdiToolBox::GetTextExtent(dc, m_number, kNumberStyle).cx;
    const int width = std::max(kBadgeHeight, textWidth + 2 * kBadgePadding);
    const CRect badge({client.right - width, client.top}, {width, kBadgeHeight});
    const CPen pen(PS_SOLID, 1, kBadgeColor);
    const CBrush brush(kBadgeColor);
    const CGdiSelection usePen(dc, pen), useBrush(dc, brush);
    RoundRect(dc, badge.left, badge.top, badge.right, badge.bottom, kBadgeHeight, kBadgeHeight);
    CGdiToolBox::DrawText(dc, m_number, badge, kNumberStyle, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}
