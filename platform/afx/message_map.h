#pragma once

#include <windows.h>

#include <span>

#include "afx/gdi.h"
#include "afx/geometry.h"

class CWnd;

// One line of a message map. `call` unpacks the parameters for the handler, whose signature the compiler checks.
struct AFX_MSGMAP_ENTRY {
    UINT message = WM_NULL;
    UINT code = 0;  // the notification code of WM_COMMAND and WM_NOTIFY
    UINT firstId = 0;
    UINT lastId = 0;
    LRESULT (*call)(CWnd& window, WPARAM wParam, LPARAM lParam) = nullptr;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* base;
    std::span<const AFX_MSGMAP_ENTRY> entries;
};

// Added to a parent's message when it is offered to the control that it is about.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// clang-format off
#define BEGIN_MESSAGE_MAP(name, base)                                             \
    const AFX_MSGMAP* name::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* name::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = name;                                  \
        using BaseClass = base;                                                   \
        static constexpr AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                     \
            {}};                                                              \
        static const AFX_MSGMAP map{BaseClass::GetThisMessageMap(), entries}; \
        return &map;                                                          \
    }

// In the statements, `self` is the window, and `w` and `l` are the message's parameters.
#define AFX_ENTRY(message, code, firstId, lastId, ...)                                        \
    {message, static_cast<UINT>(code), firstId, lastId,                                       \
     [](CWnd& window, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l) -> LRESULT {      \
         auto& self = static_cast<ThisClass&>(window);                                        \
         __VA_ARGS__;                                                                         \
     }},
// clang-format on

#define AFX_ANSWER(message, ...) AFX_ENTRY(message, 0, 0, 0, __VA_ARGS__)
#define AFX_HANDLE(message, ...) AFX_ANSWER(message, __VA_ARGS__; return 0)
#define AFX_MOUSE(message, handler) AFX_HANDLE(message, self.handler(UINT(w), CPoint(l)))
#define AFX_KEY(message, handler) AFX_HANDLE(message, self.handler(UINT(w), LOWORD(l), HIWORD(l)))
#define AFX_SCROLL(message, handler) \
    AFX_HANDLE(message, self.handler(LOWORD(w), HIWORD(w), CWnd::FromHandle(reinterpret_cast<HWND>(l))))
#define AFX_NOTIFY(message, code, id, handler)                                                                  \
    AFX_ENTRY(message, code, id, id, LRESULT result = 0; (self.*handler)(reinterpret_cast<NMHDR*>(l), &result); \
              return result)

// Handlers are given as &Class::Handler.

// LRESULT (WPARAM, LPARAM)
#define ON_MESSAGE(message, handler) AFX_ANSWER(message, return (self.*handler)(w, l))
// void ()
#define ON_CONTROL(code, id, handler) AFX_ENTRY(WM_COMMAND, code, id, id, (self.*handler)(); return 0)
#define ON_COMMAND(id, handler) ON_CONTROL(0, id, handler)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_CONTROL_REFLECT(code, handler) \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (self.*handler)(); return 0)
// void (UINT id)
#define ON_COMMAND_RANGE(firstId, lastId, handler) \
    AFX_ENTRY(WM_COMMAND, 0, firstId, lastId, (self.*handler)(LOWORD(w)); return 0)
// void (NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, handler) AFX_NOTIFY(WM_NOTIFY, code, id, handler)
#define ON_NOTIFY_REFLECT(code, handler) AFX_NOTIFY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, handler)

// These call the member of that name; CWnd declares each with the default behaviour.
#define ON_WM_CREATE() AFX_ANSWER(WM_CREATE, return self.OnCreate(reinterpret_cast<CREATESTRUCTA*>(l)))
#define ON_WM_DESTROY() AFX_HANDLE(WM_DESTROY, self.OnDestroy())
#define ON_WM_CLOSE() AFX_HANDLE(WM_CLOSE, self.OnClose())
#define ON_WM_SIZE() AFX_HANDLE(WM_SIZE, self.OnSize(UINT(w), LOWORD(l), HIWORD(l)))
#define ON_WM_PAINT() AFX_HANDLE(WM_PAINT, self.OnPaint())
#define ON_WM_ERASEBKGND() AFX_ANSWER(WM_ERASEBKGND, CDC dc(reinterpret_cast<HDC>(w)); return self.OnEraseBkgnd(&dc))
#define ON_WM_TIMER() AFX_HANDLE(WM_TIMER, self.OnTimer(w))
#define ON_WM_KILLFOCUS() AFX_HANDLE(WM_KILLFOCUS, self.OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))))
#define ON_WM_KEYDOWN() AFX_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_CHAR() AFX_KEY(WM_CHAR, OnChar)
#define ON_WM_HSCROLL() AFX_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_MOUSEMOVE() AFX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEHOVER() AFX_MOUSE(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_HANDLE(WM_MOUSELEAVE, self.OnMouseLeave())
#define ON_WM_MOUSEWHEEL() AFX_ANSWER(WM_MOUSEWHEEL, return self.OnMouseWheel(LOWORD(w), SHORT(HIWORD(w)), CPoint(l)))
#define ON_WM_NCHITTEST() AFX_ANSWER(WM_NCHITTEST, return self.OnNcHitTest(CPoint(l)))
#define ON_WM_GETMINMAXINFO() AFX_HANDLE(WM_GETMINMAXINFO, self.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l)))
#define ON_WM_SETCURSOR() \
    AFX_ANSWER(WM_SETCURSOR, return self.OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(w)), LOWORD(l), HIWORD(l)))
