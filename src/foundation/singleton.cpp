#include "foundation/singleton.h"

#include <vector>

namespace {

std::mutex g_registryLock;
constinit std::vector<ISingleton*> g_registry;

ISingleton* TakeOldest() {
    const std::lock_guard lock(g_registryLock);
    if (g_registry.empty())
        return nullptr;
    ISingleton* const oldest = g_registry.front();
    std::erase(g_registry, oldest);
    return oldest;
}

}  // namespace

void RegisterSingleton(ISingleton* instance) {
    const std::lock_guard lock(g_registryLock);
    g_registry.push_back(instance);
}

void UnregisterSingleton(ISingleton* instance) {
    const std::lock_guard lock(g_registryLock);
    std::erase(g_registry, instance);
}

void DeleteAllSingletons() {
    // One by one from the live list: a destructor may destroy another singleton, or make one.
    while (ISingleton* const instance = TakeOldest())
        delete instance;
}
