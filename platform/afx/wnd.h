#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "afx/cstring.h"
#include "afx/export.h"
#include "afx/gdi.h"
#include "afx/geometry.h"
#include "afx/message_map.h"
#include "afx/object.h"

// RunModalLoop: show the window once the queue is empty.
constexpr DWORD MLF_SHOWONIDLE = 0x4;

// A window. Its messages reach the message map on the thread that created it; the plain wrappers, DestroyWindow and
// EndModalLoop may be called from any thread.
//
// A handler may destroy the window and delete the object. An exception that leaves a handler ends that message and is
// reported (AfxSetExceptionReporter); it never unwinds through the system.
class AFX_API CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    // Destroys a window that is still there; the handlers of derived classes no longer run.
    ~CWnd() override;

    // The object of a window of any thread; null for null. A window without one gets a plain wrapper, which is dropped
    // some time after the window has gone: keep the handle of a foreign window, never the pointer.
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Expires when the object is deleted: for code that goes on after a call that may have done so.
    std::weak_ptr<const void> WatchLifetime() const { return m_modal; }

    // A child window. Without a class name it gets the arrow cursor, double clicks and no background.
    BOOL Create(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    virtual BOOL DestroyWindow();

    // Sees a queued message of this window or a descendant before it is dispatched; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* message);

    // Serves the thread's messages until EndModalLoop (whose value it answers), the window's end or WM_QUIT (-1).
    int RunModalLoop(DWORD flags = 0);
    void EndModalLoop(int result);
    bool IsInModalLoop() const { return m_modal->depth > 0; }

    LRESULT SendMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessageA(m_hWnd, message, w, l);
    }
    BOOL PostMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const;

    CString GetWindowText() const;
    void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    DWORD GetStyle() const { return GetWindowLongA(m_hWnd, GWL_STYLE); }
    void ModifyStyle(DWORD remove, DWORD add) { SetWindowLongA(m_hWnd, GWL_STYLE, (GetStyle() & ~remove) | add); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // Up the parents and owners, as far as they go.
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    void SetFocus() { ::SetFocus(m_hWnd); }
    void SetCapture() { ::SetCapture(m_hWnd); }

    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    CPoint ScreenToClient(CPoint point) const;
    CRect ScreenToClient(CRect rect) const;
    CPoint ClientToScreen(CPoint point) const;
    CRect ClientToScreen(CRect rect) const;
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    // Over `over`, else over the owner, else on the screen; always inside the monitor's work area.
    void CenterWindow(const CWnd* over = nullptr);

    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw); }

    void SetTimer(UINT_PTR id, UINT intervalMs);
    void KillTimer(UINT_PTR id) { ::KillTimer(m_hWnd, id); }
    // Asks for one WM_MOUSELEAVE (TME_LEAVE) or WM_MOUSEHOVER (TME_HOVER).
    void TrackMouse(DWORD events = TME_LEAVE, DWORD hoverMs = HOVER_DEFAULT);

    // Without a caption the box shows the application's name.
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Gives this object the first window that `create` makes on this thread, before that window's first message.
    HWND CreateAttached(const std::function<HWND()>& create);
    // The object has just got its window, by creation or by subclassing.
    virtual void PreSubclassWindow() {}
    // The window is gone. The last call that the object gets: it may delete itself here.
    virtual void PostNcDestroy() {}

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window would do with the message being handled if it had no object. Safe after the object's deletion.
    static LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // An owner-drawn control draws and measures itself; its parent, of whatever class, passes the request on.
    virtual void DrawItem(DRAWITEMSTRUCT*) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT*) {}

    int OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return Default() != 0; }
    void OnTimer(UINT_PTR) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnHScroll(UINT, UINT, CWnd*) { Default(); }
    void OnVScroll(UINT, UINT, CWnd*) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnMouseHover(UINT, CPoint) { Default(); }
    void OnMouseLeave() { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return Default() != 0; }
    LRESULT OnNcHitTest(CPoint) { return Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return Default() != 0; }

    // Shared with the running loops, which may outlive the object.
    struct ModalState {
        std::atomic<bool> running = false;
        std::atomic<int> depth = 0;
        std::atomic<int> result = -1;
    };
    const std::shared_ptr<ModalState> m_modal;
    // The loop of RunModalLoop, for a caller that has set `running` itself.
    static int ServeModal(std::shared_ptr<ModalState> state, HWND window, DWORD flags);

private:
    friend class CHandleMap;

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    bool Dispatch(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    std::atomic<HWND> m_hWnd = nullptr;
};

inline HWND SafeHwnd(const CWnd* window) {
    return window ? window->GetSafeHwnd() : nullptr;
}

// Registers the class unless its instance has one of that name already.
AFX_API BOOL AfxRegisterClass(const WNDCLASSA* windowClass);

// The name of a class with these properties and the system's default procedure. Throws CResourceException.
AFX_API CString AfxRegisterWndClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr);
