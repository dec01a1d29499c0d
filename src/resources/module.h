#pragma once

#include <windows.h>

#include "afx/module_state.h"
#include "kelvora/service.h"

// Null, which stands for the executable, when the library is not loaded under its own name.
inline HMODULE GetOwnModuleHandle() {
    return GetModuleHandleA(kKelvoraLibraryName);
}

// Has the calling thread load dialogs and pictures from this library for a scope, and not the host's of the same id.
class CAutoSetResHandle {
public:
    CAutoSetResHandle() { AfxSetResourceHandle(GetOwnModuleHandle()); }
    CAutoSetResHandle(const CAutoSetResHandle&) = delete;
    CAutoSetResHandle& operator=(const CAutoSetResHandle&) = delete;
    ~CAutoSetResHandle() { AfxSetResourceHandle(m_previous); }

private:
    const HINSTANCE m_previous = AfxGetResourceHandle();
};
