#pragma once

#include <windows.h>

#include <any>
#include <memory>
#include <optional>

#include "afx/cstring.h"
#include "net/export.h"

// The header of a request. An empty text is not set.
struct SoapHeaderTexts {
    CString tag;
    CString sessionId;
    CString customTag;
};

// Why a call failed.
struct SoapFailure {
    enum class Kind { Unreachable, HttpStatus, Fault, BadReply };

    Kind kind;
    int code;           // the HTTP status, else the SOAP runtime's error
    CString faultText;  // the service's own words, in the system's code page
};

// How a command ended.
struct ACTION_RESPONSE {
    BOOL success = FALSE;
    std::any result;  // the command's result record, if it has one
    CString message;  // of a failure, for CVarekException

    // Null unless the result is a T.
    template <class T>
    T* ResultAs() {
        return std::any_cast<T>(&result);
    }
};

// One call of a web-service operation. It is made, run once by a CUserAction and deleted on the same thread.
class NET_API CSoapCommand {
public:
    CSoapCommand(const CSoapCommand&) = delete;
    CSoapCommand& operator=(const CSoapCommand&) = delete;
    virtual ~CSoapCommand();

    // Relative to the base address.

protected:
    // The address to call is stored in `*endpoint` before the run, unless the installation has none.
    CSoapCommand(CString servicePath, const char** endpoint);

private:
    friend class CUserAction;

    // The steps of a run, in order.

    // Takes a copy of the caller's argument, which the next step changes.
    virtual void CopyParam() {}
    // Converts the outgoing texts to UTF-8.
    virtual void ArgCharsetConvert() {}
    virtual void SetHeader(const SoapHeaderTexts& header) = 0;
    // Answers the result record, if the operation has one.
    virtual std::any DoSoapCall() = 0;
    virtual std::optional<SoapFailure> GetFailure() = 0;

    ACTION_RESPONSE Command(const CString& customTag);

    const CString m_servicePath;
    const char** const m_endpointSlot;
    CString m_endpoint;
};

// Runs a command on the calling thread.
class NET_API CUserAction {
public:
    explicit CUserAction(std::unique_ptr<CSoapCommand> command) : m_command(std::move(command)) {}

    void SetQVCustomTagVal(CString tag) { m_customTag = std::move(tag); }

    // Returns when the operation has ended, however long that takes. Null without a command, and the second time.
    std::unique_ptr<ACTION_RESPONSE> SyncAction();

private:
    std::unique_ptr<CSoapCommand> m_command;
    CString m_customTag;
};
