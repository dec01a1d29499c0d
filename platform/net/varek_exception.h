#pragma once

#include <windows.h>

#include "afx/cstring.h"
#include "net/export.h"

// The codes of CVarekException::GetErrorCode that callers act on.
constexpr int kErrorClient = 1;  // did not come from the service: no connection, an unreadable reply
constexpr int kErrorSessionInactive = 1002;
constexpr int kErrorNoMatch = 1005;
constexpr int kErrorGuideRefused = 1006;
constexpr int kErrorConcurrentLogin = 1007;

// Whether the user can go on after the failure; it only changes how that is shown.
enum class ErrorMode { Warning = 0, Severe = 1 };

// The error text of a failed command: "QVInfoTip::<code>&&Common?&&ClientMsg&&<message>".
NET_API CString FormatErrorText(int code, const CString& message);

// Reads the error text of a failed command and decides how to go on. It is never thrown.
class NET_API CVarekException {
public:
    // A text of another form is a kErrorClient with that message.
    explicit CVarekException(const CString& errorText, ErrorMode mode = ErrorMode::Warning);

    int GetErrorCode() const { return m_code; }
    const CString& GetErrorMsg() const { return m_message; }

    // These answer TRUE when the cause is dealt with and the command may run again. Only with `interactive` do they
    // show a message box, on the calling thread.

    // Activates an inactive session again, and treats a concurrent login as below. Any other error is shown; a session
    // that cannot be activated is left to the caller to report.
    BOOL HandleException(BOOL interactive) const;
    // Asks whether to take the account back from the other computer. Leaves any other error alone.
    BOOL HandleConcurrencyException(BOOL interactive) const;

private:
    int m_code = kErrorClient;
    CString m_message;
    ErrorMode m_mode;
};
