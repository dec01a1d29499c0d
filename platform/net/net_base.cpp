#include "net/net_base.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "afx/app.h"
#include "afx/date_time.h"
#include "afx/handle.h"
#include "afx/module_state.h"
#include "afx/wnd.h"
#include "net/crypto.h"
#include "net/session.h"

// The two objects below are never deleted: other libraries still use them while they are being unloaded.
namespace {

struct AccountObservers {
    std::recursive_mutex lock;
    std::vector<IUserAndPwdChangeNotify*> list;
};

AccountObservers& Observers() {
    static AccountObservers& observers = *new AccountObservers;
    return observers;
}

// Calls arrive as messages to a window, because nested loops drop those to a thread. A main thread that ends takes its
// window along; the next one that opens gets a new window, as when a process makes its host anew.
class CMainThreadMailbox {
public:
    static CMainThreadMailbox& Instance() {
        static CMainThreadMailbox& mailbox = *new CMainThreadMailbox;
        return mailbox;
    }

    BOOL Open() {
        const std::lock_guard lock(m_lock);
        if (IsWindow(m_window))
            return GetWindowThreadProcessId(m_window, nullptr) == GetCurrentThreadId();
        m_calls.clear();  // for a thread that has gone
        m_window = CreateWindowA(ClassName(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Module(), nullptr);
        return m_window != nullptr;
    }

    BOOL Post(std::function<void()> call) {
        const std::lock_guard lock(m_lock);
        m_calls.push_back(std::move(call));
        if (m_window && PostMessageA(m_window, WM_DISPATCHED_CALL, 0, 0))
            return TRUE;
        m_calls.pop_back();
        return FALSE;
    }

private:
    static constexpr UINT WM_DISPATCHED_CALL = WM_USER + 1;

    static HINSTANCE Module() {
        HMODULE module = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<const char*>(&Proc), &module);
        return module;
    }

    static const char* ClassName() {
        static constexpr char kName[] = "VarekNetMainThread";
        static const ATOM registered = [] {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = Proc;
            windowClass.hInstance = Module();
            windowClass.lpszClassName = kName;
            return RegisterClassA(&windowClass);
        }();
        (void)registered;
        return kName;
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_DISPATCHED_CALL)
            return DefWindowProcA(window, message, wParam, lParam);
        Instance().RunNext();
        return 0;
    }

    void RunNext() {
        std::unique_lock lock(m_lock);
        if (m_calls.empty())
            return;
        const std::function<void()> call = std::move(m_calls.front());
        m_calls.pop_front();
        lock.unlock();
        AfxCallGuarded(call);
    }

    std::mutex m_lock;
    HWND m_window = nullptr;
    std::deque<std::function<void()>> m_calls;
};

}  // namespace

BOOL CNetBase::InitMainThread() {
    return CMainThreadMailbox::Instance().Open();
}

BOOL CNetBase::DispatchProc2MainThread(std::function<void()> call) {
    return CMainThreadMailbox::Instance().Post(std::move(call));
}

void CNetBase::SetBaseAddress(const CString& address) {
    CSession::Instance().SetBaseAddress(address);
}

void CNetBase::SetPublicKey(const CString& modulus) {
    CSession::Instance().SetPublicKey(modulus);
}

void CNetBase::SetCurUserName(const CString& name) {
    if (!CSession::Instance().SetUser(name))
        return;
    auto& [lock, list] = Observers();
    const std::lock_guard guard(lock);
    // An observer may take itself or another off the list.
    for (IUserAndPwdChangeNotify* const observer : std::vector(list)) {
        if (std::ranges::count(list, observer) > 0)
            AfxCallGuarded([observer] { observer->OnLogonChanged(); });
    }
}

CString CNetBase::GetCurUserName() {
    return CSession::Instance().Get().user;
}

CString CNetBase::GetProductFullVer() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::vector<char> block(GetFileVersionInfoSizeA(path, nullptr));
    void* found = nullptr;
    UINT size = 0;
    if (block.empty() || !GetFileVersionInfoA(path, 0, block.size(), block.data()) ||
        !VerQueryValueA(block.data(), "\\", &found, &size) || size < sizeof(VS_FIXEDFILEINFO))
        return "0.0.0.0";
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(found);
    return CString::Formatted("%u.%u.%u.%u", HIWORD(info.dwProductVersionMS), LOWORD(info.dwProductVersionMS),
                              HIWORD(info.dwProductVersionLS), LOWORD(info.dwProductVersionLS));
}

std::string CNetBase::RSADecypt(const std::string& signature, int radix) {
    return radix == kHexSignature ? RecoverSignedText(signature, CSession::Instance().Get().publicKey.View()) : "";
}

void CNetBase::AddAccountChangeObserver(IUserAndPwdChangeNotify* observer) {
    auto& [lock, list] = Observers();
    const std::lock_guard guard(lock);
    if (std::ranges::count(list, observer) == 0)
        list.push_back(observer);
}

void CNetBase::DelAccountChangeObserver(IUserAndPwdChangeNotify* observer) {
    auto& [lock, list] = Observers();
    const std::lock_guard guard(lock);
    std::erase(list, observer);
}

QVLinkInfo CNetBase::GetQVLinkInfo(int linkId) {
    if (linkId == kLinkTemplateHelp)
        return {"模板使用帮助", "https://www.example.com/kelvora/help/templates"};
    return {};
}

BOOL CNetBase::WriteLocalFunctionUseLog(const CString& functionName) {
    const CString line = COleDateTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S\t") + functionName + "\r\n";
    const CHandle file(CreateFileA(InstallationFile("function_use.log"), FILE_APPEND_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
    DWORD written = 0;
    return file && WriteFile(file, line.GetString(), line.GetLength(), &written, nullptr);
}
