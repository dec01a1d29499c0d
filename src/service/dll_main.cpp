/*
 * Sets the library up and tears it down under the exception guard.
 */
#include <windows.h>

#include "afx/app.h"
#include "service/library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    // Starts false for an attach, so that a throw refuses the load.
    bool succeeded = reason != DLL_PROCESS_ATTACH;
    AfxCallGuarded([&] {
        if (reason == DLL_PROCESS_ATTACH)
            succeeded = AttachLibrary(module);
        else if (reason == DLL_PROCESS_DETACH)
            DetachLibrary(reserved != nullptr);
    });
    return succeeded;
}
