#pragma once

#include "skin/gdi_tool_box.h"

// The colours that more than one of the library's windows uses, so that one look has one name.

// Ordinary text: captions, counts, the rows of lists, trees and grids. The skin's TextStyle defaults to it too.
inline constexpr COLORREF kInk = RGB(68, 68, 68);
// Text that has to stand out from kInk in the result window.
inline constexpr COLORREF kDarkInk = RGB(32, 32, 32);
// Errors, and what the pointer is over in the lists of the main window.
inline constexpr COLORREF kErrorRed = RGB(255, 0, 0);
// The toolbars at the foot of the main window's pages.
inline constexpr ColorPair kToolbarStrip{RGB(243, 245, 246), RGB(220, 221, 225)};
// The bands of the result window: the search bar and the loading box.
inline constexpr ColorPair kResultBand{0xF6F6F2, 0xDFDCD8};
