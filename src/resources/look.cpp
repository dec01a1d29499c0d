/*
 * Sets the colours and pictures of recurring controls, passing the library's own module handle
 * with each picture id instead of relying on the thread's current resource handle.
 */
#include "resources/look.h"

#include "resources/common.h"
#include "resources/module.h"

void UsePlainLook(CRichButton& button) {
    button.LoadImageFromResource(GetOwnModuleHandle(), IDP_PLAIN_BUTTON);
}

void UsePrimaryLook(CRichButton& button) {
    constexpr CRichButton::Colors kGreen{0x37A862, 0x239048};
    constexpr CRichButton::Colors kPressedGreen{0x4DAF4F, 0x26944C};
    constexpr CRichButton::Colors kGrey{0xBBBBBB, 0x424242};
    constexpr COLORREF kText = RGB(255, 255, 255), kDisabledText = RGB(160, 165, 170);
    // Normal, hover and focus share one green, so only pressing or disabling the button changes
    // its colours.
    button.SetDefaultColor(kGreen);
    button.SetHoverColor(kGreen);
    button.SetPressColor(kPressedGreen);
    button.SetFocusColor(kGreen);
    button.SetDisalbeColor(kGrey);
    button.SetTextColor(kText, kDisabledText);
    button.LoadImageFromResource(GetOwnModuleHandle(), IDP_PRIMARY_BUTTON);
}

void UseCheckBoxLook(CQvCheckBox& box) {
    // Must match the number of images in the bitmap.
    constexpr int kImageCount = 4;
    box.LoadBitmaps(GetOwnModuleHandle(), IDB_CHECK_BOX, kImageCount);
}

void AttachScrollBars(CSkinScrollWnd& frame, CWnd& control) {
    frame.Attach(&control, GetOwnModuleHandle(), IDP_SCROLL_BAR);
}
