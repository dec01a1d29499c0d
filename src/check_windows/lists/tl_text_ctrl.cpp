/*
 * Draws the two kinds of text cell used by the check lists: a title over a row of coloured pieces,
 * and an indented icon with text. Drawing the first kind also records where its row landed and
 * whether it was cut. The mouse, tip and cursor methods rely on these records, so they answer for
 * the last drawing and not for pieces set since.
 */
#include "check_windows/lists/tl_text_ctrl.h"

#include <algorithm>

#include "skin/rich_list_box.h"

CQVTLTextCtrl::CQVTLTextCtrl(CRichListBox& owner, CString title, COLORREF titleColor, bool linkEnabled)
    : m_owner(owner), m_title(std::move(title)), m_titleColor(titleColor), m_linkEnabled(linkEnabled) {}

void CQVTLTextCtrl::SetSegment(COLORREF color, const CString& text, int height, int weight) {
    m_segments = {{text, color, height, weight}};
}

CSize CQVTLTextCtrl::MeasureSegments(HDC dc) const {
    CSize size;
    for (const TLTextSegment& segment : m_segments) {
        const CSize extent = CGdiToolBox::GetTextExtent(dc, segment.text, segment.Style(segment.color));
        size.cx += extent.cx + segment.extraWidth;
        size.cy = std::max(size.cy, extent.cy);
    }
    return size;
}

void CQVTLTextCtrl::DrawItemCtrl(CDC& dc, const CRect& rect) {
    CRect area = rect;
    area.left += kLeftIndent;
    const TextStyle titleStyle{m_titleColor, kTitleHeight, FW_BOLD};
    // An empty title is measured as a letter, so that the row below keeps its place.
    const int titleHeight = CGdiToolBox::GetTextExtent(dc, m_title.IsEmpty() ? "A" : m_title, titleStyle).cy;
    const CSize row = MeasureSegments(dc);
    const int block = titleHeight + kTitleGap + row.cy;
    // Centres both lines as one block: in an area 83 high, a title of 15 and a row of 12 give 15 +
    // 18 + 12 = 45, so the top is 19 down.
    const int top = area.top + (area.Height() - block) / 2;
    CGdiToolBox::DrawText(dc, m_title, {area.left, top, area.right, top + titleHeight}, titleStyle);

    const int rowTop = top + titleHeight + kTitleGap;
    const int room = area.Width();
    // A row that fits to the pixel already counts as cut.
    m_truncated = room <= row.cx;
    int used = 0;
    for (const TLTextSegment& segment : m_segments) {
        const int left = room - used;
        if (left < 1)
            break;
        int width = CGdiToolBox::GetTextExtent(dc, segment.text, segment.Style(segment.color)).cx + segment.extraWidth;
        // The last piece that still has room gets only what is left, and the ellipsis falls inside
        // it.
        width = std::min(width, left);
        const COLORREF shown = m_linkEnabled && m_hot ? kHotColor : segment.color;
        CGdiToolBox::DrawText(dc, segment.text, {area.left + used, rowTop, area.left + used + width, rowTop + row.cy},
                              segment.Style(shown), DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS);
        used += width;
    }
    m_linkRect = {area.left, rowTop, area.left + used, rowTop + row.cy};
}

void CQVTLTextCtrl::SetHot(bool hot) {
    // Repaints only on a change, as mouse moves come in quick succession.
    if (std::exchange(m_hot, hot) != hot)
        Invalidate();
}

void CQVTLTextCtrl::OnMouseMove(CPoint point) {
    if (m_linkEnabled)
        SetHot(m_linkRect.PtInRect(point));
}

void CQVTLTextCtrl::OnMouseLeave() {
    SetHot(false);
}

CString CQVTLTextCtrl::OnShowToolTip(CPoint point) const {
    return m_truncated && m_linkRect.PtInRect(point) ? JoinedText() : CString();
}

CString CQVTLTextCtrl::JoinedText() const {
    CString text;
    for (const TLTextSegment& segment : m_segments)
        text += segment.text;
    return text;
}

void CQVTLTextCtrl::UpdateLinkState() {
    // Without a window there is no device context to measure with and no client area to map the
    // cursor to.
    if (!m_owner.GetSafeHwnd())
        return;
    const HDC dc = GetDC(m_owner);
    const CSize row = MeasureSegments(dc);
    ReleaseDC(m_owner, dc);
    CPoint cursor;
    GetCursorPos(&cursor);
    // The pieces may have changed since the last drawing, so the old corner is joined with the
    // newly measured size.
    const CRect measured(m_linkRect.TopLeft(), row);
    m_hot = m_linkEnabled && measured.PtInRect(m_owner.ScreenToClient(cursor));
    Invalidate();
}

void CQVTLTextCtrl::ResetHot(CPoint point) {
    if (IsOverLink(point))
        SetHot(false);
}

void CQVOffsetText::DrawItemCtrl(CDC& dc, const CRect& rect) {
    const int x = rect.left + kLeftOffset + m_indent;
    m_iconRect = {x, rect.top, x + m_iconSize.cx, rect.bottom};
    // Centres the icon: with a height of 24 and an icon of 10, 7 pixels go at the top and 7 at the
    // bottom. A lower row keeps its full height.
    if (m_iconRect.Height() > m_iconSize.cy)
        m_iconRect.DeflateRect(0, (m_iconRect.Height() - m_iconSize.cy) / 2);
    CGdiToolBox::DrawIcon(dc, m_module, m_iconId, m_iconRect);
    CGdiToolBox::DrawText(dc, m_text, {m_iconRect.right + kIconGap, rect.top, rect.right, rect.bottom}, m_style);
}
