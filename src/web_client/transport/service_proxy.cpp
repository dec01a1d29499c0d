#include "web_client/transport/service_proxy.h"

#include <new>
#include <string_view>

#include "foundation/settings.h"

CServiceProxy::CServiceProxy() {
    for (const Namespace* row = namespaces; row->id; ++row) {
        m_namespaces.push_back(*row);
        if (std::string_view(row->id) == "ns1")
            m_namespaces.back().ns = GetSettings().serviceNamespace;
    }
    m_namespaces.push_back({});
    soap_set_namespaces(this, m_namespaces.data());
    InstallTransport(*this, m_transport);
}

void CServiceProxy::SetRequestHeader(const char* qvTag, const char* sessionId, const char* customTag) {
    header = soap_new_set_SOAP_ENV__Header(this, soap_strdup(this, qvTag), soap_strdup(this, sessionId),
                                           soap_strdup(this, customTag));
    if (!header)
        throw std::bad_alloc();
}

const char* CServiceProxy::ChooseEndpoint() const {
    return soap_endpoint ? soap_endpoint : GetSettings().defaultEndpoints.GetString();
}
