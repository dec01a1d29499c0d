#pragma once

#include <windows.h>

// The colours that several of the skin's controls share.

// Text, unless a control is told otherwise.
inline constexpr COLORREF kSkinInk = RGB(68, 68, 68);
// The frame of an entry field or a plain button, and that frame while it has the focus or the pointer.
inline constexpr COLORREF kSkinFieldBorder = RGB(180, 190, 198);
inline constexpr COLORREF kSkinFocusBorder = RGB(45, 136, 193);
// The text of a disabled control, or the prompt in an empty field.
inline constexpr COLORREF kSkinMutedText = RGB(160, 165, 170);
// The face of a disabled control.
inline constexpr COLORREF kSkinDisabledFace = RGB(244, 245, 246);
