#include "web_client/commands/progress_deamon_ex.h"

#include "afx/app.h"
#include "foundation/text_util.h"
#include "foundation/thread.h"
#include "foundation/window_util.h"

namespace {

constexpr int kMaxActivations = 3;

// Shared by the caller and the worker, either of which may be the last to go.
struct DeamonFuncParam {
    CProgressDeamon deamon;
    CString errorText;
    BOOL result = FALSE;
};

}  // namespace

BOOL CProgressDeamonBase::Run(const std::function<Work()>& makeWork, const char* threadName, const CString& waitText,
                              const DeamonOptions& options) {
    int activations = 0;
    while (!RunOnce(makeWork(), threadName, waitText, options)) {
        if (m_cancelled || !HandleDeamonResult(options, activations))
            return FALSE;
    }
    return TRUE;
}

BOOL CProgressDeamonBase::RunOnce(Work work, const char* threadName, const CString& waitText,
                                  const DeamonOptions& options) {
    m_cancelled = false;
    const auto param = std::make_shared<DeamonFuncParam>();
    const auto routine = [param, work = std::move(work)] {
        AfxCallGuarded([&] { param->result = work(&param->errorText); });
        if (!param->deamon.DeamonExit())
            param->deamon.Wait4FreeDeamonEvent();
    };
    const CHandle worker = CreateNamedThread(routine, threadName);
    if (!worker) {
        m_errorMsg = FormatErrorText(kErrorClient, "系统资源不足，无法完成操作。");
        return FALSE;
    }
    m_cancelled = !param->deamon.Waiting(worker, waitText, options.showAfterMs, options.timeLimitMs);
    if (m_cancelled)
        return FALSE;
    m_errorMsg = param->errorText;
    return param->result;
}

bool CProgressDeamonBase::HandleDeamonResult(const DeamonOptions& options, int& activations) const {
    const CVarekException error(m_errorMsg, m_errorMode);
    const bool inactive = error.GetErrorCode() == kErrorSessionInactive;
    if (!error.HandleException(TRUE)) {
        if (inactive)
            MessageBoxA(SafeHwnd(GetDialogParent(FALSE)), "激活会话失败！", kCompanyName, MB_OK);
        return false;
    }
    if (error.GetErrorCode() == kErrorConcurrentLogin)
        return options.allowRepeat1007;
    return !inactive || ++activations <= kMaxActivations;
}
