#include "check/check_history.h"

#include <algorithm>

#include "afx/date_time.h"
#include "foundation/des.h"
#include "foundation/log.h"
#include "models/results/result_model.h"

namespace {

COleDateTime ParseTime(const char* text) {
    COleDateTime time;
    time.ParseDateTime(text);
    return time;
}

bool IsOlder(const CheckingParamInfo& a, const CheckingParamInfo& b) {
    const COleDateTime first = ParseTime(a.time.c_str()), second = ParseTime(b.time.c_str());
    return first.GetStatus() == COleDateTime::valid && second.GetStatus() == COleDateTime::valid && first < second;
}

}  // namespace

CString MakePrivateKey(const CString& time, const CString& userName, const CString& cipherKey) {
    const CString date = CString::Formatted("%.12lf", ParseTime(time).GetValue());
    std::string mixed;
    for (int i = 0; i < std::min(userName.GetLength(), date.GetLength()); ++i)
        mixed += static_cast<char>(userName.GetAt(i) + date.GetAt(i));

    CString key;
    for (const signed char byte : DesEncryptor(cipherKey.View()).EncryptBuffer(mixed))
        key += CString::Formatted("%x", int{byte});
    return key;
}

void CCheckHistory::Load(const std::vector<std::string>& paths) {
    m_entries.clear();
    for (const std::string& path : paths) {
        CCheckResultModel file(path);
        CheckingParamInfo entry;
        if (!file.Load() || !file.GetCheckingParam(entry))
            continue;
        const auto place = std::ranges::find_if(m_entries, [&](const auto& other) { return IsOlder(other, entry); });
        m_entries.insert(place, std::move(entry));
    }
}

bool CCheckHistory::Add(const CheckingParamInfo& entry) {
    std::erase_if(m_entries, [&](const CheckingParamInfo& old) { return old.path == entry.path; });
    m_entries.insert(m_entries.begin(), entry);
    return m_entries.size() <= kMaxResults || Remove(m_entries.back().path, true);
}

bool CCheckHistory::Remove(const CString& path, bool deleteFile) {
    if (const auto found = std::ranges::find(m_entries, path.View(), &CheckingParamInfo::path);
        found != m_entries.end())
        m_entries.erase(found);
    if (!deleteFile || DeleteFileA(path))
        return true;
    CLog4C::LogInfo("[ERROR]: Delete result file failed!Error code:%d.", GetLastError());
    return false;
}
