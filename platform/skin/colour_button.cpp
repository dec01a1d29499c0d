/*
 * Paints a push button from a table of colours instead of pictures. The theme selects a row and
 * the state from CButtonBase a column, which together give the fill, border and text colours.
 */
#include "skin/colour_button.h"

#include "skin/gdi_tool_box.h"
#include "skin/skin_colours.h"

namespace {

// The look of one state in one theme. A fill with two equal colours, as in the disabled entries,
// gives a flat face.
struct Face {
    ColorPair fill;
    COLORREF border;
    COLORREF text;
};

// Per theme, in the order of ButtonState.
constexpr Face kFaces[][kButtonStateCount] = {
    {
        {{RGB(255, 255, 255), RGB(236, 238, 240)}, kSkinFieldBorder, kSkinInk},
        {{RGB(255, 255, 255), RGB(226, 238, 248)}, kSkinFocusBorder, kSkinInk},
        {{RGB(222, 230, 236), RGB(236, 240, 244)}, RGB(31, 111, 166), kSkinInk},
        {{RGB(255, 255, 255), RGB(236, 238, 240)}, kSkinFocusBorder, kSkinInk},
        {{kSkinDisabledFace, kSkinDisabledFace}, RGB(210, 214, 218), kSkinMutedText},
    },
    {
        {{RGB(60, 152, 210), RGB(38, 124, 182)}, RGB(31, 111, 166), RGB(255, 255, 255)},
        {{RGB(80, 168, 222), RGB(52, 140, 198)}, RGB(31, 111, 166), RGB(255, 255, 255)},
        {{RGB(31, 111, 166), RGB(38, 124, 182)}, RGB(24, 92, 140), RGB(255, 255, 255)},
        {{RGB(60, 152, 210), RGB(38, 124, 182)}, RGB(24, 92, 140), RGB(255, 255, 255)},
        {{RGB(200, 206, 212), RGB(200, 206, 212)}, RGB(190, 196, 202), RGB(245, 245, 245)},
    },
};

}  // namespace

void CQvColourButton::SetBtnColorTheme(int theme) {
    // Any value but kBlueTheme is stored as kGreyTheme, because Paint uses m_theme as an index
    // without checking it.
    m_theme = theme == kBlueTheme ? kBlueTheme : kGreyTheme;
    Invalidate();
}

void CQvColourButton::Paint(CDC& dc, const CRect& client) {
    // Relies on the entries following ButtonState: Pressed is 2 and takes the third one of its
    // row.
    const Face& face = kFaces[m_theme][static_cast<int>(GetState())];
    CGdiToolBox::DrawGraduateRect(dc, client, face.fill);
    // Follows the fill, which covers the whole client area and would hide the border.
    dc.Draw3dRect(client, face.border, face.border);
    CGdiToolBox::DrawText(dc, GetWindowText(), client, {face.text},
                          DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}
