#pragma once

#include "afx/wnd.h"

// Private to the network library: what its windows share.

constexpr COLORREF kPaperColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBandColor = RGB(0xEE, 0xF3, 0xF8);
constexpr COLORREF kBorderColor = RGB(0xB4, 0xC3, 0xD3);
constexpr COLORREF kSelectionColor = RGB(0xD9, 0xE8, 0xF7);
constexpr COLORREF kAccentColor = RGB(0x2F, 0x74, 0xB5);
constexpr COLORREF kTextColor = RGB(0x2B, 0x36, 0x42);
constexpr COLORREF kFaintTextColor = RGB(0x7C, 0x89, 0x97);
constexpr COLORREF kHighlightColor = RGB(0xD9, 0x48, 0x3B);

constexpr UINT kSingleLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

CFont MakeFont(int weight = FW_NORMAL);

// The calling thread's window that something modal should open over; null when it shows none.
HWND FindOwnerWindow();

class CFlatButton : public CWnd {
public:
    BOOL Create(const char* text, const CRect& rect, CWnd* parent, UINT id);

protected:
    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    const CFont m_font = MakeFont();
};
