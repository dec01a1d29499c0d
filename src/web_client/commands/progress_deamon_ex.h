#pragma once

#include <functional>
#include <memory>

#include "net/progress_deamon.h"
#include "net/varek_exception.h"
#include "web_client/commands/exec_soap_cmd.h"

// How a CProgressDeamonEx waits.
struct DeamonOptions {
    int showAfterMs = 1000;
    int timeLimitMs = CProgressDeamon::kNoTimeLimit;
    // Whether the work runs again once a concurrent login has been dealt with.
    bool allowRepeat1007 = true;
};

// The part of CProgressDeamonEx that does not depend on its types.
class CProgressDeamonBase {
public:
    void SetErrorMode(ErrorMode mode) { m_errorMode = mode; }

    // Of the last run.
    bool IsCancelled() const { return m_cancelled; }
    const CString& GetErrorMsg() const { return m_errorMsg; }

protected:
    // Runs on the worker, and owns all that it uses.
    using Work = std::function<BOOL(CString* errorText)>;

    // `makeWork` is called on this thread, before each attempt.
    BOOL Run(const std::function<Work()>& makeWork, const char* threadName, const CString& waitText,
             const DeamonOptions& options);

private:
    BOOL RunOnce(Work work, const char* threadName, const CString& waitText, const DeamonOptions& options);
    // After a failure: whether to try again. Otherwise tells the user what went wrong.
    bool HandleDeamonResult(const DeamonOptions& options, int& activations) const;

    ErrorMode m_errorMode = ErrorMode::Warning;
    CString m_errorMsg;
    bool m_cancelled = false;
};

// Runs web-service work on a worker while the calling thread sits in a modal wait that the user can cancel. Work that
// failed for a reason that the network library could deal with is run again.
//
// A run answers TRUE with the result in `*out`, or FALSE with `*out` untouched. `arg` and `out` may be null; the worker
// only ever sees copies of them. After a cancel it still runs to its end, unwatched.
template <class Arg, class Res>
class CProgressDeamonEx : public CProgressDeamonBase {
public:
    // `result` starts as a copy of the caller's. What else the function uses must outlive a cancelled caller.
    using Function = std::function<BOOL(Arg* arg, Res* result, CString* errorText)>;

    BOOL ExecSoapAsDeamon(const CString& waitText, SoapCmd id, const Arg* arg, Res* out) {
        const auto command = [id](Arg* copy, Res* result, CString* errorText) {
            return ExecSoapCmd(id, copy, result, errorText);
        };
        return ExecFuncAsDeamon(command, arg, out, "ExecSoapAsDeamon", waitText);
    }

    BOOL ExecFuncAsDeamon(const Function& function, const Arg* arg, Res* out, const char* threadName,
                          const CString& waitText, const DeamonOptions& options = {}) {
        std::shared_ptr<Res> result;
        const auto makeWork = [&]() -> Work {
            result = out ? std::make_shared<Res>(*out) : std::make_shared<Res>();
            const std::shared_ptr<Arg> argCopy = arg ? std::make_shared<Arg>(*arg) : nullptr;
            return [function, argCopy, result](CString* errorText) {
                return function(argCopy.get(), result.get(), errorText);
            };
        };
        if (!Run(makeWork, threadName, waitText, options))
            return FALSE;
        if (out)
            *out = std::move(*result);
        return TRUE;
    }
};
