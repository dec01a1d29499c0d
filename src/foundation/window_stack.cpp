#include "foundation/window_stack.h"

#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
constinit std::vector<HWND> g_windows;  // the most recent last

}  // namespace

void WindowStack::Push(HWND window) {
    const std::lock_guard lock(g_lock);
    g_windows.push_back(window);
}

void WindowStack::Remove(HWND window) {
    const std::lock_guard lock(g_lock);
    std::erase(g_windows, window);
}

HWND WindowStack::Front() {
    const std::lock_guard lock(g_lock);
    std::erase_if(g_windows, [](HWND window) { return !IsWindow(window); });
    return g_windows.empty() ? nullptr : g_windows.back();
}
