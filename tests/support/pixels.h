#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "afx/geometry.h"

// What a window shows in `area` of its client area, row by row. Paint it first.
std::vector<COLORREF> PixelsOf(HWND window, const CRect& area);

// The contrast of two colours as the usual guidelines for legible text reckon it, from 1 (none) to 21.
double ContrastRatio(COLORREF a, COLORREF b);
// What those guidelines ask of ordinary text.
constexpr double kLegibleContrast = 4.5;

// How well a text reads on what it was drawn over. `with` and `without` are the same pixels painted with the text and
// without it; of the pixels that the text changed, answers the contrast that its strongest fiftieth reach at least
// against what lies beneath them, which is its strokes' and not their smoothed edges'. Nothing when no pixel changed.
std::optional<double> TextContrast(const std::vector<COLORREF>& with, const std::vector<COLORREF>& without);
