#pragma once

#include <string>
#include <type_traits>

#include "net/soap_command.h"
#include "web_client/transport/service_proxy.h"

inline constexpr char kRuleServicePath[] = "webservice/kelvora/QVKelvora201212";
inline constexpr char kTemplateServicePath[] = "webservice/kelvora/QVKelvoraCustom";

// What joins a command of the network library to its SOAP context.
class CServiceCommand : public CSoapCommand, public CServiceProxy {
protected:
    explicit CServiceCommand(const char* servicePath) : CSoapCommand(servicePath, &soap_endpoint) {}

private:
    void SetHeader(const SoapHeaderTexts& texts) override;
    std::optional<SoapFailure> GetFailure() override;
};

// A command with its argument. The request points into m_arg, the command's own copy.
template <class Arg, const char* kServicePath>
class CCommandOf : public CServiceCommand {
public:
    using Argument = Arg;

    explicit CCommandOf(const Arg& argument) : CServiceCommand(kServicePath) {
        if constexpr (std::is_same_v<Arg, int> || std::is_same_v<Arg, std::string>)
            m_arg = argument;
        else
            m_lent = &argument;
    }

protected:
    Arg m_arg{};

private:
    void CopyParam() override {
        if (m_lent)
            m_arg = *m_lent;
    }

    const Arg* m_lent = nullptr;
};
