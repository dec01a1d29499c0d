#pragma once

#include <windows.h>

#include <functional>

#include "afx/handle.h"

// Starts a thread that runs `routine`. The thread keeps this library loaded until it ends, so nobody need wait for it,
// and an exception ends only the routine. On failure: no handle, and GetLastError says why.
CHandle StartThread(std::function<void()> routine, DWORD* threadId = nullptr);

// The same, with a line in the log under that name.
CHandle CreateNamedThread(std::function<void()> routine, const char* name, DWORD* threadId = nullptr);
