#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "check/check_history.h"
#include "foundation/host_calls.h"
#include "kelvora/host.h"
#include "records/template_requests.h"

// The project's trust_list.xml; empty when the host names no project folder.
CString GetTrustListPath(IKelvoraHost& host);

// One check, from its preparation to its entry in the history. It drives the host's check and the rule download.
// Made on the host's thread, and then used by the library's UI thread; QuitCheck may come from any.
class CKelvoraModel {
public:
    // Reads the history from the result files.
    CKelvoraModel(IKelvoraHost& host, const std::vector<std::string>& resultFiles, std::string major);

    IKelvoraHost& GetHost() const { return m_host; }
    CString GetTrustListPath() const { return ::GetTrustListPath(m_host); }
    // The rule library's date is empty while it is unknown.
    void GetVersionInfo(CString& productVersion, CString& ruleLibDate) const;

    // Fetches the recommended template with its categories, behind a wait. On FALSE the user has been told or has
    // cancelled.
    BOOL InitCheckInfo(const std::string& major, const std::vector<DllFileInfo>& dllInfos,
                       Get_TemplateAndBigCategory_Res& recommended);

    // Checks the scope with the current template's rules of those categories.
    void StartCheck(std::vector<int> categoryIds, std::vector<DllFileInfo> dllInfos, CheckScope scope);
    void PauseCheck();
    void ResumeCheck();
    void CancelCheck();
    // Reaches the host once for each start.
    void QuitCheck();

    // Writes the check's parameters into the host's result file and enters it in the history. When the file cannot be
    // loaded or saved, answers false and changes nothing.
    bool SaveCheckResult();

    void LoadHistory(const std::vector<std::string>& paths) { m_history.Load(paths); }
    // The current user's results, and those that name no user.
    std::vector<CheckingParamInfo> GetOwnHistory() const;
    BOOL RemoveHistory(const CString& path, bool deleteFile) { return m_history.Remove(path, deleteFile); }
    // The newest result of any user; empty when there is none.
    CString GetLatestResultPath() const;

private:
    static CString MakePrivateKey(const CString& time);
    static bool IsOwnResult(const CheckingParamInfo& entry);

    std::vector<NamedStringList> GetComponentScope() const;
    void StartHostCheck(bool resume);
    void StopHostCheck(bool cancel);
    CheckingParamInfo DescribeCheck(const std::string& path) const;

    IKelvoraHost& m_host;
    std::string m_major;
    std::string m_projectName;
    CString m_ruleLibDate;
    CheckScope m_scope;
    std::vector<int> m_categoryIds;
    CCheckHistory m_history;
    std::atomic<bool> m_quitSent = false;
};
