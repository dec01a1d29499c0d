#pragma once

#include <windows.h>

// The library's open top-level windows (main, result, trust list), the most recent first. Any thread may use it.
class WindowStack {
public:
    WindowStack() = delete;

    static void Push(HWND window);
    // Takes out that window's own entry, wherever it stands, if it has one.
    static void Remove(HWND window);
    // Null when the stack is empty. Windows that went without a word, as those of a terminated thread do, don't count.
    static HWND Front();
    static bool IsEmpty() { return Front() == nullptr; }
};
