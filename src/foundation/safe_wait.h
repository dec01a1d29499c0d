#pragma once

#include <windows.h>

// The wait of a thread that owns windows: it serves the thread's messages meanwhile, so any handler may run before it
// returns. With `disableWindows` the host's main window and its front pop-up take no input for that time.
// Answers as WaitForSingleObject does. A WM_QUIT that arrives is posted again afterwards.
DWORD SafeWait(HANDLE handle, DWORD timeoutMs = INFINITE, BOOL disableWindows = FALSE);

// Takes no posted message and no input, but answers what other threads send: the awaited one may be among them. True
// when the handle was signalled.
bool WaitServingSentMessages(HANDLE handle, DWORD timeoutMs = INFINITE);
