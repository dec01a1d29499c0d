#pragma once

#include <windows.h>

#include <commctrl.h>

#include "afx/export.h"
#include "afx/wnd.h"

// Tool tips. A tool is a whole window or a numbered rectangle in one; the control watches its mouse by itself.
class AFX_API CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* owner, DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX);

    // Without `rect` the tool is the whole window, and `id` stays 0.
    BOOL AddTool(const CWnd* window, LPCSTR text, const RECT* rect = nullptr, UINT_PTR id = 0);
    // A tool with an empty text shows nothing.
    void UpdateTipText(LPCSTR text, const CWnd* window, UINT_PTR id = 0);
    void SetToolRect(const CWnd* window, UINT_PTR id, const RECT& rect);

    void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
    void Pop() { SendMessage(TTM_POP); }
    // Longer texts wrap, and line breaks count, only once this is set.
    void SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
    void SetDelayTime(DWORD which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, milliseconds); }

private:
    LRESULT SendTool(UINT message, const CWnd* window, UINT_PTR id, LPCSTR text = nullptr, const RECT* rect = nullptr);
};
