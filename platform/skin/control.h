#pragma once

#include <windows.h>

#include "afx/wnd.h"
#include "skin/export.h"

// A control that draws itself, without flicker, on what its parent has beneath it. It is either bound to a control of
// a dialog template, whose own look it replaces, or created.
class SKIN_API CSkinControl : public CWnd {
public:
    BOOL Create(LPCSTR text, DWORD style, const CRect& rect, CWnd* parent, UINT id);

protected:
    virtual void Paint(CDC& dc, const CRect& client) = 0;
    virtual void OnTextChanged() {}

    DECLARE_MESSAGE_MAP()

private:
    void OnPaint();
    LRESULT OnSetText(WPARAM wParam, LPARAM text);
};
