#include "kelvora/tavrun_guide.h"

#include <algorithm>

namespace NS_TAVRUN_GUIDE {
namespace {

void AddOnce(std::vector<GenericType*>& list, GenericType* object) {
    if (std::ranges::find(list, object) == list.end())
        list.push_back(object);
}

}  // namespace

CTavrunGuide::CTavrunGuide() = default;

CTavrunGuide::CTavrunGuide(const CTavrunGuide& other) : m_service(other.m_service), m_callback(other.m_callback) {}

CTavrunGuide& CTavrunGuide::operator=(const CTavrunGuide& other) {
    m_service = other.m_service;
    m_callback = other.m_callback;
    return *this;
}

CTavrunGuide::~CTavrunGuide() {
    // The services first: they may still call their hosts.
    for (GenericType* const service : std::exchange(m_ownedServices, {}))
        delete service;
    for (GenericType* const callback : m_ownedCallbacks)
        delete callback;
}

void CTavrunGuide::SetService(GenericType* service, GenericType* callback, int own) {
    m_service = service;
    m_callback = callback;
    m_own = own;
    if (m_own) {
        AddOnce(m_ownedServices, service);
        AddOnce(m_ownedCallbacks, callback);
    }
}

void CTavrunGuide::ForgetService(const GenericType* service) {
    std::erase(m_ownedServices, service);
    if (m_service == service)
        m_service = m_callback = nullptr;
}

}  // namespace NS_TAVRUN_GUIDE
