#pragma once

#include <windows.h>

#include <string>

// For the report of a step that failed: the active, focus and capture windows of the thread of `window` and whether it
// answers, the foreground window, the process's shown top-level windows from the top down, and its hidden ones that
// have a title.
std::string DescribeWindowsOf(HWND window);
