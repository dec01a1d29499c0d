#pragma once

#include <windows.h>

#include <functional>

#include "afx/cstring.h"
#include "afx/geometry.h"

// Works this process's windows as a user does, with real mouse and keyboard input. Every step waits for what it needs,
// serving the calling thread's messages. A step that fails saves a picture of the screen and throws
// std::runtime_error, which says what was missing and where the picture is.
//
// Input is only queued: follow it with a step that waits for its effect.
namespace driver {

void Expect(const std::function<bool()>& condition, const CString& what);

// The visible top-level window whose title begins so, the front one first; null when there is none.
HWND FindTopWindow(const CString& title);
HWND WaitForWindow(const CString& title);
// Until it is destroyed or hidden.
void WaitUntilGone(HWND window);

// The visible control with that id, at any depth; null when there is none.
HWND FindControl(HWND window, int id);
HWND WaitForControl(HWND window, int id);

CString TextOf(HWND window);
// Until a visible control with that id has exactly that text.
void ExpectText(HWND window, int id, const CString& text);

// Points are in the window's client area. These wait until the window is enabled, and is what lies under the point.
void MoveMouse(HWND window, CPoint point);
void ClickAt(HWND window, CPoint point);
void DoubleClickAt(HWND window, CPoint point);
void Drag(HWND window, CPoint from, CPoint to);
void Click(HWND window, int id);

// To the window that has the focus. `modifier` is a key such as VK_SHIFT, held meanwhile.
void PressKey(WORD key, WORD modifier = 0);
// To the window that has the focus, which belongs to the thread of `window`; waits until that thread has handled the
// key down, so that what the key does at once, such as disabling a window, has been done.
void PressKeyIn(HWND window, WORD key);
void TypeText(const CString& text);

// The text of this process's visible tool tip; empty while none shows.
CString ShownTip();

// The skinned message box whose text contains `text`.
HWND FindMessageBox(const CString& text);
HWND WaitForMessageBox(const CString& text);
// Clicks a button of that box and waits until the box has gone.
void AnswerMessageBox(const CString& text, int buttonId);

// Saves the window once it has painted, or with null the screen, as NAME.png in the folder "screenshots" beside the
// program. Answers the file's path.
CString SaveScreenshot(HWND window, const CString& name);

// For a call that returns only when its window has been answered, such as DoModal: runs it on this thread, and the
// user's steps on another. When a step fails, this thread's pop-ups are closed and the failure is thrown here.
void WhileBlocked(const std::function<void()>& call, const std::function<void()>& user);

}  // namespace driver
