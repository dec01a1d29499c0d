#pragma once

#include <windows.h>

#include <commctrl.h>

#include "afx/export.h"
#include "afx/wnd.h"

// Tool tips. A tool is a whole window or a numbered rectangle in one; the control watches its mouse by itself.
//
// A press of a mouse button on a tool takes its tip away, and holds it back until the mouse moves on or leaves the
// tool: the system's control would show a tip that was due all the same, under a mouse that rests after the press.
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

protected:
    DECLARE_MESSAGE_MAP()

private:
    // A tool as the control knows it at one moment.
    struct Tool {
        HWND window = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
    };

    static LRESULT CALLBACK WatchTool(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR tip);

    LRESULT SendTool(UINT message, const CWnd* window, UINT_PTR id, LPCSTR text = nullptr, const RECT* rect = nullptr);
    // Null window when no tool lies there.
    Tool ToolAt(HWND window, CPoint point) const;
    // The held tool is let go once the mouse moves or is elsewhere.
    void OnToolPressed(HWND window, CPoint point);
    void OnToolMouseMove(HWND window, CPoint point);
    bool IsMouseOnHeldTool() const;
    void LetGo();

    LRESULT OnWindowPosChanging(WINDOWPOS* position);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    Tool m_held;
    CPoint m_pressedAt;  // in the held tool's window
};
