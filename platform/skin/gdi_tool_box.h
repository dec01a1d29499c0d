#pragma once

#include <windows.h>

#include "afx/cstring.h"
#include "afx/gdi.h"
#include "afx/image.h"
#include "skin/export.h"
#include "skin/skin_colours.h"

// The two ends of a vertical gradient.
struct ColorPair {
    COLORREF top;
    COLORREF bottom;
};

// How a piece of text looks. The height is that of the characters, in pixels.
struct TextStyle {
    COLORREF color = kSkinInk;
    int height = 12;
    int weight = FW_NORMAL;
    bool underline = false;
};

// The drawing that all skinned windows share. Any thread may call.
class SKIN_API CGdiToolBox {
public:
    CGdiToolBox() = delete;

    // The interface font with characters `height` pixels high. It is shared, and never deleted by the caller.
    static HFONT GetFont(int height = TextStyle().height, int weight = FW_NORMAL, bool underline = false);
    static HFONT GetFont(const TextStyle& style) { return GetFont(style.height, style.weight, style.underline); }

    // Transparent, and with '&' as it stands. The context keeps its font and colours.
    static void DrawText(HDC dc, const CString& text, const CRect& rect, const TextStyle& style,
                         UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    static CSize GetTextExtent(HDC dc, const CString& text, const TextStyle& style);

    static void DrawGraduateRect(HDC dc, const CRect& rect, COLORREF top, COLORREF bottom);
    static void DrawGraduateRect(HDC dc, const CRect& rect, ColorPair colors) {
        DrawGraduateRect(dc, rect, colors.top, colors.bottom);
    }

    // Null when the module has no such picture.
    static CImage LoadImageFromResource(HINSTANCE module, UINT id, LPCSTR type = "PNG");
    // A missing icon draws nothing.
    static void DrawIcon(HDC dc, HINSTANCE module, UINT id, const CRect& rect);

    // Fills a transparent control with what its parent erases beneath it. `dc` has the control's coordinates.
    static void DrawParentBackground(HWND control, HDC dc);
};
