#include "grid/grid_drawing.h"

#include <commctrl.h>

#include "afx/wnd.h"

int DrawTextLine(CDC& dc, const CString& text, const CRect& rect, COLORREF color, UINT alignment) {
    const COLORREF oldColor = dc.SetTextColor(color);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (!rect.IsRectEmpty())
        dc.DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | alignment);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    return dc.GetTextExtent(text).cx;
}

void DrawBox(CDC& dc, const CRect& rect, COLORREF border, COLORREF fill, int corner) {
    const CGdiSelection pen(dc, GetStockObject(DC_PEN));
    const CGdiSelection brush(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, border);
    SetDCBrushColor(dc, fill);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

UINT TextAlignmentOf(int columnFormat) {
    static_assert(LVCFMT_RIGHT == HDF_RIGHT && LVCFMT_CENTER == HDF_CENTER);
    if (columnFormat & LVCFMT_RIGHT)
        return DT_RIGHT;
    return columnFormat & LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}

LOGFONTA DescribeFont(const CWnd& window) {
    const HFONT font = window.GetFont();
    LOGFONTA description{};
    GetObjectA(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    return description;
}
