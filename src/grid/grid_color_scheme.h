#pragma once

#include <windows.h>

#include "resources/palette.h"

// The colours of one grid. Rows and cells read them at every draw.
struct GridColorScheme {
    COLORREF evenRow = 0xFFF9EC;
    COLORREF oddRow = 0xFCFCFC;  // also the area outside the rows
    COLORREF selectedRow = 0xCCFBFF;
    COLORREF selectedCell = 0xFFDCA0;
    COLORREF hotRow = 0xCCFBFF;
    COLORREF hotCell = 0xE1C0C0;
    COLORREF text = kInk;
    COLORREF disabledText = 0x969696;
    COLORREF linkText = 0x97591D;
    COLORREF selectedBorder = 0xE1C050;
    COLORREF hotBorder = 0xE1E180;
    COLORREF border = 0xD4D4D4;
};

// For cells that stand out against a strongly coloured selected row.
constexpr COLORREF kSelectedRowText = 0xFCFCFC;
