#pragma once

#include <windows.h>

#include "afx/cstring.h"
#include "afx/wnd.h"

// These answer null when there is no such window. Use the object at once, and keep only its handle.

CWnd* GetHostMainWindow();

// What a dialog should open over: the front pop-up of the host's main window, or that window itself. With
// `nullWhenMainWindow`, null in an application that has a main window, so that the class library chooses.
CWnd* GetDialogParent(BOOL nullWhenMainWindow);

// Registers, once, a class for a custom control and answers its name. Throws CResourceException.
CString RegisterWindowClass(const char* baseName);
