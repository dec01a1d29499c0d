#include "foundation/thread.h"

#include <memory>

#include "afx/app.h"
#include "foundation/log.h"

namespace {

struct ThreadStart {
    std::function<void()> routine;
    HMODULE module = nullptr;
};

DWORD WINAPI RunThread(void* argument) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    const HMODULE module = start->module;
    AfxCallGuarded(start->routine);
    start.reset();
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace

CHandle StartThread(std::function<void()> routine, DWORD* threadId) {
    auto start = std::make_unique<ThreadStart>(std::move(routine));
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(RunThread),
                            &start->module))
        return {};
    CHandle thread(CreateThread(nullptr, 0, RunThread, start.get(), 0, threadId));
    if (thread) {
        start.release();
    } else {
        const DWORD error = GetLastError();
        FreeLibrary(start->module);
        start.reset();
        SetLastError(error);
    }
    return thread;
}

CHandle CreateNamedThread(std::function<void()> routine, const char* name, DWORD* threadId) {
    DWORD id = 0;
    CHandle thread = StartThread(std::move(routine), &id);
    if (thread)
        CLog4C::LogInfo("[INFO]: Create '%s' thread(0x%x) success!", name, id);
    else
        CLog4C::LogInfo("[ERROR]: Create '%s' thread failed!Error code:0x%x.", name, GetLastError());
    if (threadId)
        *threadId = id;
    return thread;
}
