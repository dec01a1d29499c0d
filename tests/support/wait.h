#pragma once

#include <windows.h>

#include <functional>

// Generous: it is only ever used up by a test that fails.
constexpr DWORD kTestDeadlineMs = 20'000;

// The threads of this process, Wine's own among them.
int CountOwnThreads();

// Serves the messages that are queued for this thread.
void PumpMessages();

// Serves this thread's messages until the condition holds. False when the deadline came first.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, DWORD deadlineMs = kTestDeadlineMs);
