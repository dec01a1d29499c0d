#pragma once

#include <windows.h>

#include "afx/export.h"
#include "afx/wnd.h"

// The system's combo box, as a dialog's template makes it.
class AFX_API CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    // Answers the item's index, or CB_ERR.
    int AddString(LPCSTR text) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // CB_ERR while no item is chosen.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Does not notify the parent.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
};
