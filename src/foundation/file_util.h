#pragma once

#include <windows.h>

#include "afx/cstring.h"

// The folder of the host installation, with a backslash at its end: that of Patchloom.dll, else of VarekNet.dll, else
// of the host's executable.
CString GetModuleFolder();

// The folder that this library was loaded from, with a backslash at its end.
CString GetOwnModuleFolder();

// True for a folder too, and for a pattern that matches anything.
BOOL FileExists(const CString& path);
