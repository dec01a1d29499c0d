#pragma once

#include <any>
#include <memory>

#include "web_client/commands/soap_cmd_factory.h"

// These run a command to its end, however long that takes: not for a thread that owns windows.

// Null when the factory makes no command.
std::unique_ptr<ACTION_RESPONSE> RunSoapCmd(SoapCmd id, const SoapArgument& argument, const CString& customTag = {});

// On success `*out` takes the result, if there is one; on failure `*errorText` takes the text for CVarekException.
// Either may be null. Throws std::bad_any_cast when Res is not the command's result type.
template <class Res>
BOOL ExecSoapCmd(SoapCmd id, const SoapArgument& argument, const CString& customTag, Res* out, CString* errorText) {
    const std::unique_ptr<ACTION_RESPONSE> response = RunSoapCmd(id, argument, customTag);
    if (!response)
        return FALSE;
    if (!response->success && errorText)
        *errorText = response->message;
    if (response->success && response->result.has_value() && out)
        *out = std::any_cast<Res>(std::move(response->result));
    return response->success;
}

template <class Res>
BOOL ExecSoapCmd(SoapCmd id, const SoapArgument& argument, Res* out, CString* errorText) {
    return ExecSoapCmd(id, argument, CString(), out, errorText);
}
