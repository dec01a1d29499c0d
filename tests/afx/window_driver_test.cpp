#include "support/window_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <iterator>
#include <memory>
#include <thread>
#include <type_traits>

#include "afx/gdi.h"
#include "support/wait.h"

namespace {

constexpr char kClass[] = "DriverTestWindow";
// What each of the two windows shows, and how often it was pressed.
constexpr COLORREF kColours[] = {RGB(128, 128, 128), RGB(255, 255, 255)};
std::atomic<int> g_presses[std::size(kColours)];

struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

LRESULT CALLBACK CountPresses(HWND window, UINT message, WPARAM w, LPARAM l) {
    const LONG_PTR index = GetWindowLongPtrA(window, GWLP_USERDATA);
    if (message == WM_LBUTTONDOWN)
        ++g_presses[index];
    if (message == WM_ERASEBKGND) {
        CRect client;
        GetClientRect(window, &client);
        CDC(reinterpret_cast<HDC>(w)).FillSolidRect(client, kColours[index]);
        return TRUE;
    }
    return DefWindowProcA(window, message, w, l);
}

OwnedWindow MakeWindow(int index, const CRect& place) {
    static const ATOM registered = [] {
        WNDCLASSA kind{};
        kind.lpfnWndProc = CountPresses;
        kind.hInstance = GetModuleHandleA(nullptr);
        kind.lpszClassName = kClass;
        return RegisterClassA(&kind);
    }();
    OwnedWindow window(CreateWindowExA(0, MAKEINTATOM(registered), "", WS_POPUP | WS_BORDER, place.left, place.top,
                                       place.Width(), place.Height(), nullptr, nullptr, nullptr, nullptr));
    SetWindowLongPtrA(window.get(), GWLP_USERDATA, index);
    // Not active: hiding the active window would activate the other one, which would then come to the front.
    ShowWindow(window.get(), SW_SHOWNA);
    return window;
}

// A window of its own thread, which serves its messages until it is told to pause.
class WindowBehind {
public:
    explicit WindowBehind(const CRect& place) : m_thread([this, place] { Serve(place); }) { m_madeSignal.wait(); }
    ~WindowBehind() {
        m_ended = true;
        m_thread.join();
    }
    WindowBehind(const WindowBehind&) = delete;
    WindowBehind& operator=(const WindowBehind&) = delete;

    HWND Window() const { return m_window; }
    [[nodiscard]] bool Pause() {
        m_pausing = true;
        return WaitUntil([&] { return m_paused.load(); });
    }
    void Resume() { m_pausing = false; }
    // Until the thread has served its messages, and with them the display's events, after this call.
    [[nodiscard]] bool TakeTurn() const {
        const int before = m_turns;
        return WaitUntil([&] { return m_turns > before + 1; });
    }

private:
    void Serve(const CRect& place) {
        const OwnedWindow window = MakeWindow(0, place);
        m_window = window.get();
        m_made.set_value();
        while (!m_ended) {
            // Waiting for messages would handle the display's events as well.
            if ((m_paused = m_pausing.load())) {
                Sleep(5);
                continue;
            }
            PumpMessages();
            ++m_turns;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }

    std::atomic<HWND> m_window = nullptr;
    std::promise<void> m_made;
    std::future<void> m_madeSignal = m_made.get_future();
    std::atomic<bool> m_pausing = false, m_paused = false, m_ended = false;
    std::atomic<int> m_turns = 0;
    std::thread m_thread;
};

// A thread that handles the display's events late lifts its window, in Wine's stacking, over a window that the screen
// shows in front of it. The user still sees the front window and can click it.
TEST(DriverWindowTest, AClickReachesTheWindowInFrontWhenAnotherThreadHearsOfTheScreenLate) {
    constexpr CPoint kPoint(400, 300);
    for (std::atomic<int>& presses : g_presses)
        presses = 0;
    WindowBehind behind({{100, 100}, CSize(600, 400)});
    const OwnedWindow owned = MakeWindow(1, {kPoint + CSize(-100, -50), CSize(200, 100)});
    const HWND front = owned.get();
    const auto lies = [&](HWND window) { return WindowFromPoint(kPoint) == window; };

    // Wine asks the display where the pointer is when it last moved more than 100 ms ago, and the display answers once
    // it has done what this thread asked of it before, and has sent the events that this caused.
    const auto syncWithTheDisplay = [] {
        constexpr DWORD kWineAsksTheDisplayAfterMs = 100;
        Sleep(kWineAsksTheDisplayAfterMs + 50);
        CPoint pointer;
        GetCursorPos(&pointer);
    };

    // The mouse rests on the front window; the thread behind stops serving while the front window is hidden and shown
    // again, and afterwards hears that the mouse entered its window when the other one went.
    SetCursorPos(kPoint.x, kPoint.y);
    ASSERT_TRUE(WaitUntil([&] { return lies(front); }));
    ASSERT_TRUE(behind.TakeTurn());
    ASSERT_TRUE(behind.Pause());
    ShowWindow(front, SW_HIDE);
    syncWithTheDisplay();
    ShowWindow(front, SW_SHOWNA);
    syncWithTheDisplay();
    PumpMessages();  // this thread hears that its window is shown
    behind.Resume();
    ASSERT_TRUE(behind.TakeTurn());
    ASSERT_TRUE(lies(behind.Window()));
    EXPECT_EQ(GetPixel(CClientDC(nullptr), kPoint.x, kPoint.y), kColours[1]) << "the screen shows the front window";

    CRect client;
    GetClientRect(front, &client);
    driver::ClickAt(front, client.CenterPoint());
    EXPECT_TRUE(WaitUntil([] { return g_presses[0] + g_presses[1] > 0; }));
    EXPECT_EQ(g_presses[1], 1);
    EXPECT_EQ(g_presses[0], 0);
}

}  // namespace
