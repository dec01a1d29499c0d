#include "afx/module_state.h"

#include <mutex>
#include <vector>

namespace {

thread_local HINSTANCE t_resourceHandle = nullptr;

std::mutex g_extensionsLock;
std::vector<HMODULE> g_extensions;

std::vector<HMODULE> Extensions() {
    const std::lock_guard lock(g_extensionsLock);
    return g_extensions;
}

}  // namespace

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return t_resourceHandle ? t_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module) {
    t_resourceHandle = module;
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
    if (!FindResourceA(AfxGetResourceHandle(), name, type)) {
        for (const HMODULE module : Extensions()) {
            if (FindResourceA(module, name, type))
                return module;
        }
    }
    return AfxGetResourceHandle();
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    state.hModule = module;
    return module != nullptr;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) {
    const std::lock_guard lock(g_extensionsLock);
    std::erase(g_extensions, state.hModule);
    state.hModule = nullptr;
}

CDynLinkLibrary::CDynLinkLibrary(const AFX_EXTENSION_MODULE& state) {
    const std::lock_guard lock(g_extensionsLock);
    g_extensions.insert(g_extensions.begin(), state.hModule);
}
