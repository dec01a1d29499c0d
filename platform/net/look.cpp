#include "net/look.h"

#include "afx/app.h"

CFont MakeFont(int weight) {
    constexpr int kHeight = 12;
    return CFont(CreateFontA(-kHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, "Microsoft YaHei"));
}

HWND FindOwnerWindow() {
    for (const HWND window : {GetActiveWindow(), SafeHwnd(AfxGetMainWnd())}) {
        if (IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

BOOL CFlatButton::Create(const char* text, const CRect& rect, CWnd* parent, UINT id) {
    return CWnd::Create("BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rect, parent, id);
}

void CFlatButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC dc(item->hDC);
    const CSavedDC saved(dc);
    const COLORREF border = item->itemState & ODS_FOCUS ? kAccentColor : kBorderColor;
    dc.FillSolidRect(item->rcItem, item->itemState & ODS_SELECTED ? kSelectionColor : kPaperColor);
    dc.Draw3dRect(item->rcItem, border, border);
    SelectObject(dc, m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(item->itemState & ODS_DISABLED ? kFaintTextColor : kAccentColor);
    dc.DrawText(GetWindowText(), item->rcItem, kSingleLine | DT_CENTER);
}
