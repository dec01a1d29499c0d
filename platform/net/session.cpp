#include "net/session.h"

#include <lmcons.h>

#include "net/crypto.h"

namespace {

CString ReadSetting(const char* key, const CString& fallback) {
    char value[4096];
    const DWORD length =
        GetPrivateProfileStringA("VarekNet", key, "", value, sizeof value, InstallationFile("VarekNet.ini"));
    return length > 0 ? CString(value) : fallback;
}

CString WindowsUserName() {
    char name[UNLEN + 1];
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? name : "";
}

CString NewSessionId(const CString& user) {
    constexpr size_t kIdBytes = 16;
    return user.IsEmpty() ? CString() : RandomHex(kIdBytes);
}

}  // namespace

CString InstallationFile(const char* name) {
    char buffer[MAX_PATH];
    const CString path(buffer, GetModuleFileNameA(GetModuleHandleA("VarekNet.dll"), buffer, sizeof buffer));
    return path.Left(path.ReverseFind('\\') + 1) + name;
}

CSession& CSession::Instance() {
    // Never deleted: other libraries still ask while they are being unloaded.
    static CSession& session = *new CSession;
    return session;
}

CSession::CSession() {
    m_state.baseAddress = ReadSetting("BaseAddress", "http://127.0.0.1:8080/");
    m_state.publicKey = ReadSetting("PublicKey", "");
    SetUser(ReadSetting("User", WindowsUserName()));
}

CSession::State CSession::Get() const {
    const std::lock_guard lock(m_lock);
    return m_state;
}

void CSession::SetBaseAddress(const CString& address) {
    const std::lock_guard lock(m_lock);
    m_state.baseAddress = address;
}

void CSession::SetPublicKey(const CString& modulus) {
    const std::lock_guard lock(m_lock);
    m_state.publicKey = modulus;
}

bool CSession::SetUser(const CString& user) {
    const std::lock_guard lock(m_lock);
    if (user == m_state.user)
        return false;
    m_state.id = NewSessionId(user);
    m_state.user = user;
    return true;
}

bool CSession::Activate() {
    const std::lock_guard lock(m_lock);
    m_state.id = NewSessionId(m_state.user);
    return !m_state.id.IsEmpty();
}
