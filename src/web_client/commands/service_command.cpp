#include "web_client/commands/service_command.h"

#include "web_client/commands/wire.h"

void CServiceCommand::SetHeader(const SoapHeaderTexts& texts) {
    const auto orNull = [](const CString& text) { return text.IsEmpty() ? nullptr : text.GetString(); };
    SetRequestHeader(orNull(texts.tag), orNull(texts.sessionId), orNull(texts.customTag));
}

std::optional<SoapFailure> CServiceCommand::GetFailure() {
    using Kind = SoapFailure::Kind;
    constexpr int kFirstHttpFailure = 300;
    constexpr int kLastHttpFailure = 599;
    if (error == SOAP_CLI_FAULT || error == SOAP_SVR_FAULT || error == SOAP_FAULT)
        return SoapFailure{Kind::Fault, error, FromWire(soap_fault_string())};
    if (error == SOAP_TCP_ERROR || error == SOAP_SSL_ERROR)
        return SoapFailure{Kind::Unreachable, error, {}};
    // The runtime reads the body under some of these, and is content when that holds a response.
    if (status >= kFirstHttpFailure && status <= kLastHttpFailure)
        return SoapFailure{Kind::HttpStatus, status, {}};
    if (error != SOAP_OK)
        return SoapFailure{Kind::BadReply, error, {}};
    return std::nullopt;
}
