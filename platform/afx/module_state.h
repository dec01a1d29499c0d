#pragma once

#include <windows.h>

#include "afx/export.h"

// The host's executable.
AFX_API HINSTANCE AfxGetInstanceHandle();

// The module in which the calling thread looks for resources first; at first, and after setting null, the executable.
// Every thread has its own, so that one thread's switch never redirects another's loading.
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API void AfxSetResourceHandle(HINSTANCE module);

// The first module that has the resource: the resource handle, then the extension modules, the newest first. When none
// has it, the resource handle.
AFX_API HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

// A library that shares the host's class library.
struct AFX_EXTENSION_MODULE {
    HMODULE hModule = nullptr;
};

AFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Takes the module out of the resource search.
AFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Constructing one enters an initialised module into the resource search, until AfxTermExtensionModule.
class AFX_API CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(const AFX_EXTENSION_MODULE& state);
};
