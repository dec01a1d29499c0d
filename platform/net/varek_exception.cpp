#include "net/varek_exception.h"

#include <charconv>

#include "net/look.h"
#include "net/session.h"

namespace {

constexpr std::string_view kCodeMark = "QVInfoTip::";
constexpr std::string_view kMessageMark = "&&ClientMsg&&";

// A worker thread shows no window of its own. A box that nothing owns sinks behind the window that the user works in
// as soon as that is raised again, where nobody sees the question that the worker's operation waits for; so it opens
// over the window that the user is looking at, which it keeps disabled until it is answered.
HWND FindBoxOwner() {
    if (const HWND own = FindOwnerWindow())
        return own;
    const HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    return process == GetCurrentProcessId() && IsWindowVisible(foreground) ? foreground : nullptr;
}

int ShowBox(const CString& text, UINT type) {
    const HWND owner = FindBoxOwner();
    return MessageBoxA(owner, text, "Varekio", type | (owner ? 0 : MB_TASKMODAL | MB_TOPMOST));
}

}  // namespace

CString FormatErrorText(int code, const CString& message) {
    return CString::Formatted("%s%d&&Common?%s%s", kCodeMark.data(), code, kMessageMark.data(), message);
}

CVarekException::CVarekException(const CString& errorText, ErrorMode mode) : m_message(errorText), m_mode(mode) {
    const std::string_view text = errorText.View();
    if (!text.starts_with(kCodeMark))
        return;
    std::from_chars(text.data() + kCodeMark.size(), text.data() + text.size(), m_code);
    const size_t mark = text.find(kMessageMark);
    m_message = mark == text.npos ? CString() : CString(text.substr(mark + kMessageMark.size()));
}

BOOL CVarekException::HandleException(BOOL interactive) const {
    if (m_code == kErrorSessionInactive)
        return CSession::Instance().Activate();
    if (m_code == kErrorConcurrentLogin)
        return HandleConcurrencyException(interactive);
    if (interactive) {
        ShowBox(m_message.IsEmpty() ? CString::Formatted("操作失败（错误码 %d），请稍后重试。", m_code) : m_message,
                m_mode == ErrorMode::Severe ? MB_ICONERROR : MB_ICONWARNING);
    }
    return FALSE;
}

BOOL CVarekException::HandleConcurrencyException(BOOL interactive) const {
    return m_code == kErrorConcurrentLogin && interactive &&
           ShowBox("您的账号已在其他电脑上登录。是否在本机重新登录并继续？", MB_YESNO | MB_ICONQUESTION) == IDYES &&
           CSession::Instance().Activate();
}
