#pragma once

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

// Where the library's own pictures are. Only for its own sources.
inline HINSTANCE GetSkinModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}
