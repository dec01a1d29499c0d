#include "afx/wnd.h"

#include <algorithm>
#include <utility>

#include "afx/app.h"
#include "afx/handle_map.h"
#include "afx/module_state.h"

namespace {

struct CurrentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    WNDPROC superProc;

    LRESULT CallSuper() const {
        return CallWindowProcA(superProc ? superProc : DefWindowProcA, window, message, wParam, lParam);
    }
};

thread_local const CurrentMessage* t_current = nullptr;
thread_local CWnd* t_awaitingWindow = nullptr;

// Only a window's own thread can destroy it; other threads ask with this message.
UINT DestroyRequest() {
    static const UINT message = RegisterWindowMessageA("VarekAfx.Destroy");
    return message;
}

BOOL DestroyOnOwnThread(HWND window) {
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        return ::DestroyWindow(window);
    return SendMessageA(window, DestroyRequest(), 0, 0) != 0;
}

// The control that a parent's message is about, if any.
HWND ControlOf(HWND parent, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : GetDlgItem(parent, item->CtlID);
    }
    default:
        return nullptr;
    }
}

UINT NotificationCode(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY)
        return reinterpret_cast<NMHDR*>(lParam)->code;
    // Menus and accelerators have no control, and count as code 0.
    return message == WM_COMMAND && lParam ? HIWORD(wParam) : 0;
}

UINT SenderId(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY)
        return static_cast<UINT>(reinterpret_cast<NMHDR*>(lParam)->idFrom);
    return message == WM_COMMAND ? LOWORD(wParam) : 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::CWnd() : m_modal(std::make_shared<ModalState>()) {}

CWnd::~CWnd() {
    const HWND window = m_hWnd;
    if (!window)
        return;
    CHandleMap::Instance().Detach(*this);
    DestroyOnOwnThread(window);
}

CWnd* CWnd::FromHandle(HWND window) {
    return window ? CHandleMap::Instance().Wrap(window) : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    return CHandleMap::Instance().Find(window).object;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, const CRect& rect, CWnd* parent,
                    UINT id) {
    const CString name =
        className ? CString(className) : AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW));
    return CreateAttached([&] {
               return CreateWindowExA(exStyle, name, text, style, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SafeHwnd(parent), reinterpret_cast<HMENU>(UINT_PTR{id}), AfxGetInstanceHandle(),
                                      nullptr);
           }) != nullptr;
}

HWND CWnd::CreateAttached(const std::function<HWND()>& create) {
    if (m_hWnd)
        return nullptr;
    const std::unique_ptr<HHOOK__, decltype(&UnhookWindowsHookEx)> hook(
        SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId()), UnhookWindowsHookEx);
    if (!hook)
        return nullptr;
    t_awaitingWindow = this;
    const HWND window = create();
    t_awaitingWindow = nullptr;
    return window;
}

LRESULT CALLBACK CWnd::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && t_awaitingWindow && !(GetClassLongA(window, GCL_STYLE) & CS_IME))
        AfxCallGuarded([&] { std::exchange(t_awaitingWindow, nullptr)->SubclassWindow(window); });
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (m_hWnd || !IsWindow(window) || FromHandlePermanent(window))
        return FALSE;
    CHandleMap::Instance().Attach(window, *this, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return SubclassWindow(::GetDlgItem(SafeHwnd(parent), id));
}

BOOL CWnd::DestroyWindow() {
    const HWND window = m_hWnd;
    return window && DestroyOnOwnThread(window);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == DestroyRequest())
        return ::DestroyWindow(window);

    const CHandleMap::Entry entry = CHandleMap::Instance().Find(window);
    const CurrentMessage current{window, message, wParam, lParam, entry.superProc};
    const CurrentMessage* const outer = std::exchange(t_current, &current);
    LRESULT result = message == WM_CREATE ? -1 : 0;
    const bool finished = AfxCallGuarded(
        [&] { result = entry.object ? entry.object->WindowProc(message, wParam, lParam) : current.CallSuper(); });
    if (!finished && message == WM_PAINT)
        ValidateRect(window, nullptr);  // or the message would come again at once
    if (message == WM_NCDESTROY) {
        if (CWnd* const object = CHandleMap::Instance().Remove(window)) {
            object->m_modal->running = false;
            AfxCallGuarded([&] { object->PostNcDestroy(); });
        }
    }
    t_current = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && !lParam)
        return 0;
    LRESULT result = 0;
    if (Reflect(message, wParam, lParam, result) ||
        Dispatch(message, NotificationCode(message, wParam, lParam), SenderId(message, wParam, lParam), wParam, lParam,
                 result)) {
        return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const HWND handle = ControlOf(m_hWnd, message, lParam);
    CWnd* const control = handle ? FromHandlePermanent(handle) : nullptr;
    if (!control)
        return false;
    if (message == WM_DRAWITEM)
        control->DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    else if (message == WM_MEASUREITEM)
        control->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    else
        return control->Dispatch(WM_REFLECT_BASE + message, NotificationCode(message, wParam, lParam), 0, wParam,
                                 lParam, result);
    result = TRUE;
    return true;
}

bool CWnd::Dispatch(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            if (entry.call && entry.message == message && entry.code == code && entry.firstId <= id &&
                id <= entry.lastId) {
                result = entry.call(*this, wParam, lParam);
                return true;
            }
        }
    }
    return false;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    return nullptr;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

LRESULT CWnd::Default() {
    return t_current && IsWindow(t_current->window) ? t_current->CallSuper() : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = m_hWnd;
    return CurrentMessage{window, message, wParam, lParam, CHandleMap::Instance().Find(window).superProc}.CallSuper();
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

int CWnd::RunModalLoop(DWORD flags) {
    m_modal->result = -1;
    m_modal->running = true;
    return ServeModal(m_modal, m_hWnd, flags);
}

int CWnd::ServeModal(std::shared_ptr<ModalState> state, HWND window, DWORD flags) {
    ++state->depth;
    bool showPending = (flags & MLF_SHOWONIDLE) && !::IsWindowVisible(window);
    while (state->running && IsWindow(window)) {
        // Not GetMessage: a sent message may end the loop, and would not make that return.
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            AfxDispatchMessage(&message);
        } else if (state->running && IsWindow(window)) {
            if (std::exchange(showPending, false))
                ::ShowWindow(window, SW_SHOWNORMAL);
            else
                MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }
    --state->depth;
    return state->result;
}

void CWnd::EndModalLoop(int result) {
    const HWND window = m_hWnd;
    const std::shared_ptr<ModalState> state = m_modal;  // the loop's thread may delete the object once it is told
    state->result = result;
    if (state->running.exchange(false) && window)
        ::PostMessageA(window, WM_NULL, 0, 0);
}

BOOL CWnd::PostMessage(UINT message, WPARAM w, LPARAM l) const {
    const HWND window = m_hWnd;
    return window && ::PostMessageA(window, message, w, l);
}

CString CWnd::GetWindowText() const {
    std::string text(GetWindowTextLengthA(m_hWnd) + 1, '\0');
    text.resize(::GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size())));
    return text;
}

CRect CWnd::GetClientRect() const {
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

CRect CWnd::GetWindowRect() const {
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

CPoint CWnd::ScreenToClient(CPoint point) const {
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

CRect CWnd::ScreenToClient(CRect rect) const {
    return {ScreenToClient(rect.TopLeft()), rect.Size()};
}

CPoint CWnd::ClientToScreen(CPoint point) const {
    ::ClientToScreen(m_hWnd, &point);
    return point;
}

CRect CWnd::ClientToScreen(CRect rect) const {
    return {ClientToScreen(rect.TopLeft()), rect.Size()};
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
}

void CWnd::CenterWindow(const CWnd* over) {
    const HWND reference = over ? over->GetSafeHwnd() : GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(reference ? reference : GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const CRect work = monitor.rcWork;
    CRect area = work;
    if (::IsWindowVisible(reference) && !IsIconic(reference))
        ::GetWindowRect(reference, &area);

    const CRect rect = area.Centered(GetWindowRect().Size());
    SetWindowPos(nullptr, std::max(work.left, std::min(rect.left, work.right - rect.Width())),
                 std::max(work.top, std::min(rect.top, work.bottom - rect.Height())), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    if (m_hWnd)  // null would redraw every window on the screen
        ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::SetTimer(UINT_PTR id, UINT intervalMs) {
    if (m_hWnd)  // null would start a timer of the thread, which nobody stops
        ::SetTimer(m_hWnd, id, intervalMs, nullptr);
}

void CWnd::TrackMouse(DWORD events, DWORD hoverMs) {
    TRACKMOUSEEVENT request{sizeof request, events, m_hWnd, hoverMs};
    TrackMouseEvent(&request);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
    return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppName().GetString(), type);
}

BOOL AfxRegisterClass(const WNDCLASSA* windowClass) {
    return RegisterClassA(windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

CString AfxRegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background) {
    const CString name = CString::Formatted("Afx:%x:%p:%p", style, cursor, background);
    const WNDCLASSA windowClass{style,   DefWindowProcA, 0,          0,       AfxGetInstanceHandle(),
                                nullptr, cursor,         background, nullptr, name};
    if (!AfxRegisterClass(&windowClass))
        throw CResourceException();
    return name;
}
