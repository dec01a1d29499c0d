#include "check/kelvora_model.h"

#include <algorithm>
#include <ctime>

#include "afx/date_time.h"
#include "check/rule_downloader.h"
#include "foundation/file_util.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/text_util.h"
#include "foundation/window_util.h"
#include "models/results/result_model.h"
#include "models/templates/template_categories.h"
#include "models/templates/template_model.h"
#include "net/net_base.h"
#include "skin/message_box.h"
#include "web_client/commands/service_time.h"

namespace {

// The chosen names with the separator between them, or `all` when none was left out.
std::string DescribeChoice(const auto& chosen, size_t available, auto nameOf, const char* separator, const char* all) {
    if (chosen.size() >= available)
        return all;
    CString text;
    for (const auto& item : chosen)
        text += CString(std::invoke(nameOf, item)) + separator;
    return text.TrimRight(separator).ToStd();
}

CString GetCategoryName(const std::vector<KelvoraBigCategoryInfo>& categories, int id) {
    const auto found = std::ranges::find(categories, id, &KelvoraBigCategoryInfo::bigCategoryId);
    return found != categories.end() ? found->bigCategoryName : CString();
}

CString DateOf(const std::string& serviceTime) {
    std::time_t time = -1;
    string2time_t(serviceTime, &time);
    std::tm local;
    char date[32];
    return time != -1 && localtime_s(&local, &time) == 0 && std::strftime(date, sizeof date, "%Y-%m-%d", &local)
               ? CString(date)
               : CString();
}

}  // namespace

CString GetTrustListPath(IKelvoraHost& host) {
    const std::string folder = AskHostText(host, &IKelvoraHost::GetProjectFolder);
    return folder.empty() ? folder : folder + "\\trust_list.xml";
}

CKelvoraModel::CKelvoraModel(IKelvoraHost& host, const std::vector<std::string>& resultFiles, std::string major)
    : m_host(host), m_major(std::move(major)) {
    LoadHistory(resultFiles);
}

void CKelvoraModel::GetVersionInfo(CString& productVersion, CString& ruleLibDate) const {
    productVersion = CNetBase::GetProductFullVer();
    ruleLibDate = m_ruleLibDate;
}

BOOL CKelvoraModel::InitCheckInfo(const std::string& major, const std::vector<DllFileInfo>& dllInfos,
                                  Get_TemplateAndBigCategory_Res& recommended) {
    const std::optional<ProjectCheckInfo> project = AskProjectCheckInfo(m_host);
    if (!project) {
        QVMessageBox(GetDialogParent(FALSE), "获取工程Kelvora信息失败！", kCompanyName, MB_OK,
                     MSG_BOX_ICON_TYPE::Error);
        return FALSE;
    }
    CZQTTemplModel* const templates = CZQTTemplModel::Instance();
    if (!templates || !templates->GetTemplateAndCategoryInfo(m_host, {major, dllInfos, *project}, recommended))
        return FALSE;
    m_major = major;
    m_projectName = project->projectName;
    m_ruleLibDate = DateOf(recommended.ruleLatestUpdateTime);
    return TRUE;
}

void CKelvoraModel::StartCheck(std::vector<int> categoryIds, std::vector<DllFileInfo> dllInfos, CheckScope scope) {
    m_quitSent = false;
    m_scope = std::move(scope);
    m_categoryIds = std::move(categoryIds);
    const CZQTTemplModel* const templates = CZQTTemplModel::Instance();
    RuleDownloader::GetInstance()->Start({templates ? templates->GetCurrentTemplate() : TemplKey(), m_categoryIds,
                                          std::move(dllInfos), m_projectName, GetComponentScope()});
    StartHostCheck(false);
}

void CKelvoraModel::PauseCheck() {
    RuleDownloader::GetInstance()->Pause();
    StopHostCheck(false);
}

void CKelvoraModel::ResumeCheck() {
    RuleDownloader::GetInstance()->Resume();
    StartHostCheck(true);
}

void CKelvoraModel::CancelCheck() {
    RuleDownloader::GetInstance()->Cancel();
    CLog4C::LogDebug("[Info]:Cancel Kelvora!");
    StopHostCheck(true);
}

void CKelvoraModel::QuitCheck() {
    if (!m_quitSent.exchange(true))
        m_host.QuitCheck();
}

bool CKelvoraModel::SaveCheckResult() {
    const std::string path = AskHostText(m_host, &IKelvoraHost::GetResultFilePath);
    if (path.empty() || !FileExists(path))
        return false;
    const CheckingParamInfo entry = DescribeCheck(path);
    CCheckResultModel file(path);
    return file.Load() && file.SetCheckingParam(entry) && m_history.Add(entry);
}

std::vector<CheckingParamInfo> CKelvoraModel::GetOwnHistory() const {
    std::vector<CheckingParamInfo> own;
    std::ranges::copy_if(m_history.GetEntries(), std::back_inserter(own), IsOwnResult);
    return own;
}

CString CKelvoraModel::GetLatestResultPath() const {
    return m_history.GetEntries().empty() ? std::string() : m_history.GetEntries().front().path;
}

CString CKelvoraModel::MakePrivateKey(const CString& time) {
    return ::MakePrivateKey(time, CNetBase::GetCurUserName(), GetSettings().cipherKey);
}

bool CKelvoraModel::IsOwnResult(const CheckingParamInfo& entry) {
    return entry.privateKey.empty() || MakePrivateKey(entry.time) == entry.privateKey;
}

std::vector<NamedStringList> CKelvoraModel::GetComponentScope() const {
    return AskCheckScope(m_host, m_major).components;
}

void CKelvoraModel::StartHostCheck(bool resume) {
    const CDataArray floors(m_scope.floors);
    const CDataArray components(m_scope.components);
    m_host.StartCheck(&floors, &components, &resume);
}

void CKelvoraModel::StopHostCheck(bool cancel) {
    m_host.StopCheck(&cancel);
}

CheckingParamInfo CKelvoraModel::DescribeCheck(const std::string& path) const {
    const CString time = COleDateTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S");
    const CheckScope project = AskCheckScope(m_host, m_major);
    const std::vector<KelvoraBigCategoryInfo> categories = g_TemplateCategories.Get();
    const auto categoryName = [&](int id) { return GetCategoryName(categories, id); };
    return {
        .floor = DescribeChoice(m_scope.floors, project.floors.size(), std::identity(), ";", "所有楼层"),
        .component =
            DescribeChoice(m_scope.components, project.components.size(), &NamedStringList::name, "/", "所有构件"),
        .category = DescribeChoice(m_categoryIds, categories.size(), categoryName, "/", "所有分类"),
        .time = time.ToStd(),
        .path = path,
        .privateKey = MakePrivateKey(time).ToStd(),
    };
}
