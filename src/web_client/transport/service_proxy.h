#pragma once

#include <vector>

#include "soapQVKelvora201212WebServiceServiceSoapBindingProxy.h"
#include "web_client/transport/transport.h"

// The generated proxy with the installation's settings and our transport. It serves one call on one thread, and what
// it has read lives as long as it does.
class CServiceProxy : public QVKelvora201212WebServiceServiceSoapBindingProxy {
public:
    CServiceProxy();
    CServiceProxy(const CServiceProxy&) = delete;
    CServiceProxy& operator=(const CServiceProxy&) = delete;

    // Copies the texts into the context, which frees them however the call ends. Null is a text that is not set.
    void SetRequestHeader(const char* qvTag, const char* sessionId, const char* customTag);

    // Answers SOAP_OK or the runtime's error. Without a soap_endpoint the default addresses are tried.
    template <class Request, class Response>
    using Operation = int (QVKelvora201212WebServiceServiceSoapBindingProxy::*)(const char*, const char*, Request*,
                                                                                Response*);
    template <class Request, class Response>
    int Call(Operation<Request, Response> operation, Request& request, Response& response) {
        return (this->*operation)(ChooseEndpoint(), "", &request, &response);
    }

private:
    const char* ChooseEndpoint() const;

    std::vector<Namespace> m_namespaces;
    TransportState m_transport;
};
