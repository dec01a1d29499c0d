#include "support/window_driver.h"

#include <commctrl.h>
#include <objidl.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

#include "afx/gdi.h"
#include "support/wait.h"

// After the COM headers, which it needs and does not include.
#include <gdiplus.h>

namespace driver {
namespace {

constexpr int kMessageTextId = 0xFFFF;

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// With null, the top-level windows.
std::vector<HWND> VisibleWindows(HWND parent) {
    std::vector<HWND> windows;
    const auto list = reinterpret_cast<LPARAM>(&windows);
    parent ? EnumChildWindows(parent, Collect, list) : EnumWindows(Collect, list);
    return windows;
}

HWND FindVisible(HWND parent, const std::function<bool(HWND)>& matches) {
    for (const HWND window : VisibleWindows(parent)) {
        if (matches(window))
            return window;
    }
    return nullptr;
}

HWND WaitFor(const std::function<HWND()>& find, const CString& what) {
    HWND found = nullptr;
    Expect([&] { return (found = find()) != nullptr; }, what);
    return found;
}

bool IsPainted(HWND window) {
    const auto isDirty = [](HWND part) { return GetUpdateRect(part, nullptr, FALSE) != 0; };
    return !isDirty(window) && !FindVisible(window, isDirty);
}

bool TakesInput(HWND window) {
    for (; window && window != GetDesktopWindow(); window = GetAncestor(window, GA_PARENT)) {
        if (!IsWindowEnabled(window))
            return false;
    }
    return window != nullptr;
}

// Where PointAt last put the mouse, on the screen, and the top-level window that it aimed at there.
CPoint g_pointer;
HWND g_aim = nullptr;

// Wine's way in for the display's own input, which names the top-level window under the pointer on the screen.
using SendDisplayInput = BOOL(CDECL*)(HWND window, const INPUT* input, const void* raw);

SendDisplayInput DisplayInput() {
    static const auto send = reinterpret_cast<SendDisplayInput>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("win32u.dll"), "__wine_send_input")));
    return send;
}

// Wine keeps its own stacking of the windows, which follows the screen late: a thread that handles an event of the
// display's lifts the window that the event names over every window shown there since, and under load the owner's
// thread can handle the exposure of a closed box's place after the next box has opened there. The owner then lies over
// the new box for Wine while the user sees the box in front. A press from SendInput names no window, and went where
// that stacking said; the display names the window under the pointer on the screen, so the mouse's events name the
// window that they aim at as the display's do. SendInput serves where Wine is absent. Each event names its place too:
// a window that has just appeared can still report the mouse where it was before.
void SendMouse(DWORD event) {
    event |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    if (const SendDisplayInput send = DisplayInput()) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi = {g_pointer.x, g_pointer.y, 0, event, 0, 0};
        send(g_aim, &input, nullptr);
        return;
    }
    const auto scaled = [](int pixel, int metric) { return MulDiv(2 * pixel + 1, 0x8000, GetSystemMetrics(metric)); };
    mouse_event(event, scaled(g_pointer.x, SM_CXSCREEN), scaled(g_pointer.y, SM_CYSCREEN), 0, 0);
}

// Moves the pointer there on the screen. The display then tells the thread of the window that it shows at the point,
// which puts that window on top there in Wine's stacking too; it tells nothing when the pointer is there already.
void PointAt(HWND window, CPoint point) {
    ClientToScreen(window, &point);
    g_pointer = point;
    g_aim = GetAncestor(window, GA_ROOT);
    if (CPoint now; GetCursorPos(&now) && now == point)
        SetCursorPos(point.x + (point.x > 0 ? -1 : 1), point.y);
    SetCursorPos(point.x, point.y);
}

void SendKey(WORD key, WORD character, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki = {key, character, flags, 0, 0};
    SendInput(1, &input, sizeof input);
}

// Counts the key-ups of one key that a thread takes from its queue. The count is written on that thread.
class KeyUpWatch {
public:
    KeyUpWatch(HWND window, WORD key) {
        s_key = key;
        s_taken = 0;
        m_hook = SetWindowsHookExW(WH_GETMESSAGE, Count, nullptr, GetWindowThreadProcessId(window, nullptr));
    }
    ~KeyUpWatch() {
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
    }
    KeyUpWatch(const KeyUpWatch&) = delete;
    KeyUpWatch& operator=(const KeyUpWatch&) = delete;

    bool Watches() const { return m_hook != nullptr; }
    bool Taken() const { return s_taken > 0; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM removed, LPARAM message) {
        const MSG& taken = *reinterpret_cast<const MSG*>(message);
        if (code == HC_ACTION && removed == PM_REMOVE && taken.message == WM_KEYUP && taken.wParam == s_key)
            ++s_taken;
        return CallNextHookEx(nullptr, code, removed, message);
    }

    static inline std::atomic<WORD> s_key = 0;
    static inline std::atomic<int> s_taken = 0;
    HHOOK m_hook = nullptr;
};

CString ScreenshotFolder() {
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof program);
    const CString folder = CString(program).Left(CString(program).ReverseFind('\\')) + "\\screenshots";
    CreateDirectoryA(folder, nullptr);
    return folder;
}

CBitmap Capture(HWND window) {
    CRect area;
    GetWindowRect(window ? window : GetDesktopWindow(), &area);
    const HDC source = window ? GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE) : GetDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(source, area.Width(), area.Height());
    CDC memory;
    memory.CreateCompatibleDC(source);
    const CGdiSelection selection(memory, bitmap);
    memory.BitBlt({{}, area.Size()}, source);
    ReleaseDC(window, source);
    return bitmap;
}

bool SavePng(HBITMAP bitmap, const CString& path) {
    static constexpr CLSID kPngEncoder{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const bool saved =
        Gdiplus::Bitmap(bitmap, nullptr).Save(path.ToWide().c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
    Gdiplus::GdiplusShutdown(token);
    return saved;
}

BOOL CALLBACK ClosePopup(HWND window, LPARAM) {
    if (IsWindowVisible(window) && (GetWindowLongA(window, GWL_STYLE) & WS_POPUP))
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

void Expect(const std::function<bool()>& condition, const CString& what) {
    if (WaitUntil(condition))
        return;
    const CString picture = SaveScreenshot(nullptr, CString::Formatted("failure-%lu", GetTickCount()));
    throw std::runtime_error(("waited in vain for " + what + "; see " + picture).ToStd());
}

HWND FindTopWindow(const CString& title) {
    return FindVisible(nullptr, [&](HWND window) { return TextOf(window).View().starts_with(title.View()); });
}

HWND WaitForWindow(const CString& title) {
    return WaitFor([&] { return FindTopWindow(title); }, "the window " + title);
}

void WaitUntilGone(HWND window) {
    Expect([&] { return !IsWindowVisible(window); }, "the end of the window " + TextOf(window));
}

HWND FindControl(HWND window, int id) {
    return window ? FindVisible(window, [&](HWND control) { return GetDlgCtrlID(control) == id; }) : nullptr;
}

HWND WaitForControl(HWND window, int id) {
    return WaitFor([&] { return FindControl(window, id); }, CString::Formatted("control %d of %s", id, TextOf(window)));
}

// Without a message, so that a busy thread's window can be read.
CString TextOf(HWND window) {
    wchar_t text[2048] = L"";
    InternalGetWindowText(window, text, std::size(text));
    return CString(std::wstring_view(text));
}

void ExpectText(HWND window, int id, const CString& text) {
    const auto matches = [&](HWND control) { return GetDlgCtrlID(control) == id && TextOf(control) == text; };
    WaitFor([&] { return FindVisible(window, matches); }, CString::Formatted("control %d to say %s", id, text));
}

void MoveMouse(HWND window, CPoint point) {
    PointAt(window, point);
    Expect(
        [&] {
            CPoint onScreen = point;
            ClientToScreen(window, &onScreen);
            if (onScreen != g_pointer)  // the window has moved
                PointAt(window, point);
            const HWND under = WindowFromPoint(onScreen);
            return TakesInput(window) && (under == window || IsChild(window, under)) && IsPainted(window);
        },
        CString::Formatted("window %d (%s) to take the mouse", GetDlgCtrlID(window), TextOf(window)));
    SendMouse(MOUSEEVENTF_MOVE);
}

void ClickAt(HWND window, CPoint point) {
    MoveMouse(window, point);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void DoubleClickAt(HWND window, CPoint point) {
    ClickAt(window, point);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Drag(HWND window, CPoint from, CPoint to) {
    MoveMouse(window, from);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PointAt(window, to);
    SendMouse(MOUSEEVENTF_MOVE);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Click(HWND window, int id) {
    const HWND control = WaitForControl(window, id);
    CRect client;
    GetClientRect(control, &client);
    ClickAt(control, client.CenterPoint());
}

void PressKey(WORD key, WORD modifier) {
    if (modifier)
        SendKey(modifier, 0, 0);
    SendKey(key, 0, 0);
    SendKey(key, 0, KEYEVENTF_KEYUP);
    if (modifier)
        SendKey(modifier, 0, KEYEVENTF_KEYUP);
}

void PressKeyIn(HWND window, WORD key) {
    const KeyUpWatch watch(window, key);
    if (!watch.Watches())
        throw std::runtime_error("cannot watch the input of the window's thread");
    PressKey(key);
    Expect([&] { return watch.Taken(); }, CString::Formatted("%s to take key %d", TextOf(window), key));
}

void TypeText(const CString& text) {
    for (const wchar_t character : text.ToWide()) {
        SendKey(0, character, KEYEVENTF_UNICODE);
        SendKey(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
}

CString ShownTip() {
    const HWND tip = FindVisible(nullptr, [](HWND window) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        return CString(name) == TOOLTIPS_CLASSA;
    });
    wchar_t text[1024] = L"";
    if (tip)
        SendMessageW(tip, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return CString(std::wstring_view(text));
}

HWND FindMessageBox(const CString& text) {
    return FindVisible(nullptr, [&](HWND window) {
        const HWND message = GetDlgItem(window, kMessageTextId);
        return message && TextOf(message).Find(text) >= 0;
    });
}

HWND WaitForMessageBox(const CString& text) {
    return WaitFor([&] { return FindMessageBox(text); }, "the message " + text);
}

void AnswerMessageBox(const CString& text, int buttonId) {
    const HWND box = WaitForMessageBox(text);
    Click(box, buttonId);
    WaitUntilGone(box);
}

CString SaveScreenshot(HWND window, const CString& name) {
    if (window) {
        Expect([&] { return IsPainted(window); }, name + " to be painted");
        SendMessageA(window, WM_NULL, 0, 0);  // the last paint has begun: this waits for its end
    }
    const CString path = ScreenshotFolder() + "\\" + name + ".png";
    if (!SavePng(Capture(window), path))
        throw std::runtime_error(("cannot write " + path).ToStd());
    return path;
}

void WhileBlocked(const std::function<void()>& call, const std::function<void()>& user) {
    std::atomic<bool> returned = false;
    auto steps = std::async(std::launch::async, [&, caller = GetCurrentThreadId()] {
        try {
            user();
        } catch (...) {
            (void)WaitUntil([&] { return returned || (EnumThreadWindows(caller, ClosePopup, 0), false); });
            throw;
        }
    });
    call();
    returned = true;
    // The steps may still be sending to this thread's windows.
    while (!WaitUntil([&] { return steps.wait_for(std::chrono::seconds(0)) == std::future_status::ready; })) {
    }
    steps.get();
}

}  // namespace driver
