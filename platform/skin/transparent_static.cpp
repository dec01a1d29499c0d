/*
 * Paints the window's text as one line, in a style whose changes each ask for a repaint.
 */
#include "skin/transparent_static.h"

void CTransparentStatic::SetTextColor(COLORREF color) {
    m_style.color = color;
    Invalidate();
}

void CTransparentStatic::SetFontSize(int height) {
    m_style.height = height;
    Invalidate();
}

void CTransparentStatic::SetFontWeight(int weight) {
    m_style.weight = weight;
    Invalidate();
}

void CTransparentStatic::Paint(CDC& dc, const CRect& client) {
    const DWORD style = GetStyle();
    // The type bits hold one number, not flags, so they are compared as a whole; types other than
    // these two align left.
    const UINT align = (style & SS_TYPEMASK) == SS_CENTER  ? DT_CENTER
                       : (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT
                                                           : 0;
    CGdiToolBox::DrawText(dc, GetWindowText(), client, m_style, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align);
}
