#pragma once

#include <windows.h>

#include "afx/gdi.h"

// Draws one line of text, centred vertically and cut with an ellipsis, on a transparent background. `alignment` is
// DT_LEFT, DT_CENTER or DT_RIGHT. Answers the width of the whole text.
int DrawTextLine(CDC& dc, const CString& text, const CRect& rect, COLORREF color, UINT alignment = DT_LEFT);

// A filled rectangle with a border of one pixel; `corner` is the size of the ellipse that rounds it.
void DrawBox(CDC& dc, const CRect& rect, COLORREF border, COLORREF fill, int corner = 0);

// The DT_ alignment for a column's LVCFMT_ or HDF_ format.
UINT TextAlignmentOf(int columnFormat);

// The description of the window's font, for making another like it.
LOGFONTA DescribeFont(const CWnd& window);
