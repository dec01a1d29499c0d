#include "skin/control.h"

#include "skin/gdi_tool_box.h"
#include "skin/mem_dc.h"

// A template's control would answer these by drawing its own look.
BEGIN_MESSAGE_MAP(CSkinControl, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, &CSkinControl::OnSetText)
    AFX_ANSWER(WM_ERASEBKGND, (void)self; return TRUE)
    AFX_HANDLE(WM_ENABLE, self.Invalidate())
    AFX_HANDLE(WM_SIZE, self.Invalidate())
    AFX_HANDLE(WM_MOVE, self.Invalidate())
    AFX_HANDLE(WM_UPDATEUISTATE, ::DefWindowProcA(self, WM_UPDATEUISTATE, w, l); self.Invalidate())
END_MESSAGE_MAP()

BOOL CSkinControl::Create(LPCSTR text, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, text, style, rect, parent, id);
}

void CSkinControl::OnPaint() {
    const CPaintDC target(this);
    const CRect client = GetClientRect();
    CMemDC dc(target, client);
    CGdiToolBox::DrawParentBackground(GetSafeHwnd(), dc);
    Paint(dc, client);
}

LRESULT CSkinControl::OnSetText(WPARAM wParam, LPARAM text) {
    const LRESULT result = ::DefWindowProcA(GetSafeHwnd(), WM_SETTEXT, wParam, text);
    OnTextChanged();
    Invalidate();
    return result;
}
