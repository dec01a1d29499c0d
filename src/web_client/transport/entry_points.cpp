// The linker sends the proxy's calls of NAME to __wrap_NAME, and __real_NAME to the runtime.

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/log.h"
#include "foundation/text_util.h"
#include "web_client/transport/transport.h"

namespace {

// The runtime recognises these only in a reply that uses our prefix, although it has by then given them ours.
constexpr soap_code_map kFaultCodes[] = {
    {SOAP_SVR_FAULT, "SOAP-ENV:Server"},
    {SOAP_SVR_FAULT, "SOAP-ENV:Receiver"},
    {SOAP_CLI_FAULT, "SOAP-ENV:Client"},
    {SOAP_CLI_FAULT, "SOAP-ENV:Sender"},
    {SOAP_MUSTUNDERSTAND, "SOAP-ENV:MustUnderstand"},
    {SOAP_VERSIONMISMATCH, "SOAP-ENV:VersionMismatch"},
    {},
};

// Goes on to the next of the blank-separated addresses only when one cannot be reached.
int ConnectToAny(soap* context, const char* endpoints, const char* action) {
    if (CString(endpoints).Find(' ') < 0)
        return soap_connect_command(context, SOAP_POST, endpoints, action);
    std::vector<CString> entries;
    SplitString(endpoints, " ", entries);
    std::erase(entries, "");
    for (const CString& entry : entries) {
        if (soap_connect_command(context, SOAP_POST, entry, action) != SOAP_TCP_ERROR) {
            CLog4C::LogInfo("soap_try_connect_command end(ok).");
            return context->error;
        }
    }
    return context->error = SOAP_TCP_ERROR;
}

// Stands between soap_putmime and the application's reader, which may cancel the upload. The runtime takes that for the
// attachment's end, but nothing is read or sent any more.
size_t ReadAttachment(soap* context, void* handle, char* buffer, size_t size) {
    constexpr size_t kMaxReadBytes = 1024;
    constexpr size_t kCancel = static_cast<size_t>(-1);
    TransportState& state = TransportOf(*context);
    if (state.uploadCancelled)
        return 0;
    const size_t count = state.readAttachment(context, handle, buffer, std::min(size, kMaxReadBytes));
    if (count != kCancel)
        return count;
    CLog4C::LogInfo("[EVENT]: gsoap will cancel mtom upload operation as request!");
    state.uploadCancelled = true;
    return 0;
}

}  // namespace

extern "C" {

int __real_soap_end_send(soap* context);
int __real_soap_recv_fault(soap* context, int check);

int __wrap_soap_connect(soap* context, const char* endpoint, const char* action) {
    const int error = ConnectToAny(context, endpoint, action);
    if (error)
        CLog4C::LogInfo("[ERROR]: soap_connect(%s,%s) failed(%d)!", CString(endpoint), CString(action), error);
    return error;
}

int __wrap_soap_end_send(soap* context) {
    if (!context->fmimeread)
        return __real_soap_end_send(context);
    TransportState& state = TransportOf(*context);
    state.readAttachment = std::exchange(context->fmimeread, ReadAttachment);
    const int error = __real_soap_end_send(context);
    context->fmimeread = state.readAttachment;
    return std::exchange(state.uploadCancelled, false) ? context->error = SOAP_EOF : error;
}

// Called when the response element could not be read. The runtime forgives that if the body is empty, and a deletion
// that never happened would then count as done.
int __wrap_soap_recv_fault(soap* context, int check) {
    const int cause = context->error;
    const int error = __real_soap_recv_fault(context, check);
    if (error == SOAP_FAULT)
        return context->error = static_cast<int>(soap_code_int(kFaultCodes, *soap_faultcode(context), SOAP_FAULT));
    if (error || check)
        return error;
    context->error = cause;
    return soap_closesock(context);
}
}
