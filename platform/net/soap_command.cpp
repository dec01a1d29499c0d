/*
 * Runs one web-service call as a fixed series of steps that subclasses fill in, and packs the
 * outcome into an ACTION_RESPONSE. SyncAction gives its command the custom tag; Command then
 * settles the address, prepares argument and header, makes the call and asks for the failure last.
 * A failure leaves as text in the form that CVarekException can read back.
 */
#include "net/soap_command.h"

#include "net/session.h"
#include "net/varek_exception.h"

namespace {

constexpr char kClientTag[] = "VarekNet/1.0";

CString ErrorTextOf(const SoapFailure& failure) {
    const char* format = "服务器的应答不完整或无法识别，请稍后重试。（错误码 %d）";
    if (failure.kind == SoapFailure::Kind::Unreachable) {
        format = "无法连接到服务器，请检查网络后重试。（错误码 %d）";
    } else if (failure.kind == SoapFailure::Kind::HttpStatus) {
        format = "服务器暂时不可用，请稍后重试。（HTTP %d）";
    } else if (failure.kind == SoapFailure::Kind::Fault) {
        // Parsing the fault and formatting it again gives both forms of fault one shape: a plain
        // "busy" leaves with code 1 (kErrorClient) and "busy" as its message.
        const CVarekException error(failure.faultText);
        return FormatErrorText(error.GetErrorCode(), error.GetErrorMsg());
    }
    return FormatErrorText(kErrorClient, CString::Formatted(format, failure.code));
}

}  // namespace

CSoapCommand::CSoapCommand(CString servicePath, const char** endpoint)
    : m_servicePath(std::move(servicePath)), m_endpointSlot(endpoint) {}

CSoapCommand::~CSoapCommand() = default;

ACTION_RESPONSE CSoapCommand::Command(const CString& customTag) {
    CSession::State session = CSession::Instance().Get();
    if (!session.baseAddress.IsEmpty()) {
        // Kept in a member because the slot receives a bare pointer into this text, which must
        // outlive the call.
        m_endpoint = session.baseAddress.TrimRight("/") + "/" + m_servicePath;
        *m_endpointSlot = m_endpoint;
    }
    CopyParam();
    ArgCharsetConvert();
    SetHeader({kClientTag, session.id, customTag});
    std::any result = DoSoapCall();
    if (const std::optional<SoapFailure> failure = GetFailure())
        return {FALSE, {}, ErrorTextOf(*failure)};
    return {TRUE, std::move(result), {}};
}

std::unique_ptr<ACTION_RESPONSE> CUserAction::SyncAction() {
    // The local owns the command from here on, so it is deleted on return, once the response has
    // been built.
    const std::unique_ptr<CSoapCommand> command = std::move(m_command);
    return command ? std::make_unique<ACTION_RESPONSE>(command->Command(m_customTag)) : nullptr;
}
