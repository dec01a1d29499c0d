/*
 * Paints in layers: the header lays the gradient, lets its items draw over it, and adds the bottom
 * line last so that nothing covers it.
 */
#include "side_windows/history/history_header.h"

#include "skin/gdi_tool_box.h"

namespace {

constexpr ColorPair kBackground{0xFFFBF4, 0xF2EEE7};
constexpr COLORREF kLine = 0xDFDCD8;
constexpr COLORREF kCaption = 0x444444;
constexpr int kCaptionHeight = 12;

}  // namespace

IMPLEMENT_DYNAMIC(CHistoryHeader, CHeaderCtrlEx)

void CHistoryHeader::Draw(CDC& dc, const CRect& rect) {
    CGdiToolBox::DrawGraduateRect(dc, rect, kBackground);
    DrawItems(dc);
    dc.DrawLine({rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1}, kLine);
}

void CHistoryHeaderItem::Draw(CDC& dc) {
    const CRect rect = GetRect();
    {
        // The block ends the font's selection before the separator is drawn.
        const CGdiSelection font(dc, CGdiToolBox::GetFont(kCaptionHeight));
        DrawCaption(dc, rect, kCaption);
    }
    dc.DrawLine({rect.right - 1, rect.top}, {rect.right - 1, rect.bottom}, kLine);
}
