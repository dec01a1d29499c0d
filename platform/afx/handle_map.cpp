#include "afx/handle_map.h"

#include "afx/wnd.h"

namespace {

// Wrappers of dead windows are swept out each time this many more have been made.
constexpr size_t kSweepInterval = 256;

}  // namespace

CHandleMap& CHandleMap::Instance() {
    // Never destroyed: windows get messages for as long as the process lives.
    static CHandleMap& map = *new CHandleMap;
    return map;
}

void CHandleMap::Attach(HWND window, CWnd& object, WNDPROC superProc) {
    const std::lock_guard lock(m_lock);
    m_attached[window] = {&object, superProc};
    object.m_hWnd = window;
}

void CHandleMap::Detach(CWnd& object) {
    const std::lock_guard lock(m_lock);
    const auto found = m_attached.find(object.m_hWnd.exchange(nullptr));
    if (found != m_attached.end() && found->second.object == &object)
        found->second.object = nullptr;
}

CWnd* CHandleMap::Remove(HWND window) {
    const std::lock_guard lock(m_lock);
    const auto node = m_attached.extract(window);
    CWnd* const object = node ? node.mapped().object : nullptr;
    if (object)
        object->m_hWnd = nullptr;
    return object;
}

CHandleMap::Entry CHandleMap::Find(HWND window) {
    const std::lock_guard lock(m_lock);
    const auto found = m_attached.find(window);
    return found != m_attached.end() ? found->second : Entry();
}

CWnd* CHandleMap::Wrap(HWND window) {
    if (CWnd* const object = Find(window).object)
        return object;

    const std::lock_guard lock(m_lock);
    if (const auto found = m_wrappers.find(window); found != m_wrappers.end())
        return found->second.get();
    if (m_wrappers.size() % kSweepInterval == kSweepInterval - 1) {
        std::erase_if(m_wrappers, [](const auto& wrapper) {
            if (IsWindow(wrapper.first))
                return false;
            wrapper.second->m_hWnd = nullptr;
            return true;
        });
    }
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = window;
    return m_wrappers.emplace(window, std::move(wrapper)).first->second.get();
}
