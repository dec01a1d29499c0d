#include "side_windows/trust_list/trust_list_header.h"

#include "skin/gdi_tool_box.h"

namespace {

constexpr ColorPair kBackground{0xFCFCFC, 0xE8E8E8};
constexpr ColorPair kSeparator{0xFCFCFC, 0xA8A8A8};
constexpr COLORREF kBottomLine = 0xC0C0C0;

}  // namespace

IMPLEMENT_DYNAMIC(CTrustListHeader, CHeaderCtrlEx)

void CTrustListHeader::Draw(CDC& dc, const CRect& rect) {
    CGdiToolBox::DrawGraduateRect(dc, rect, kBackground);
    DrawItems(dc);
    // Darkest in the middle, fading out at both ends.
    const int top = rect.top + 1, bottom = rect.bottom - 1, middle = (top + bottom) / 2;
    for (int column = 0; column < GetItemCount(); ++column) {
        const int x = GetItem(column)->GetRect().right - 1;
        CGdiToolBox::DrawGraduateRect(dc, {x, top, x + 1, middle}, kSeparator);
        CGdiToolBox::DrawGraduateRect(dc, {x, middle, x + 1, bottom}, kSeparator.bottom, kSeparator.top);
    }
    dc.DrawLine({rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1}, kBottomLine);
}
