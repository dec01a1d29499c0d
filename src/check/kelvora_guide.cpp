#include "check/kelvora_guide.h"

#include "check/floor_count.h"
#include "foundation/host_calls.h"
#include "foundation/log.h"
#include "foundation/safe_wait.h"
#include "foundation/text_util.h"
#include "foundation/window_util.h"
#include "kelvora/service.h"
#include "models/results/result_model.h"

using namespace NS_TAVRUN_GUIDE;
using NS_KELVORA::RuleErrorInfo;

namespace {

ITavrunGuideMgr& GuideManager() {
    return *CTavrunGuideMgrCreator::GetTavrunGuideMgr();
}

DWORD DownloadTimeout(DWORD timeLimitMs) {
    constexpr DWORD kGraceMs = 3000;
    return timeLimitMs >= INFINITE - kGraceMs ? INFINITE : timeLimitMs + kGraceMs;
}

void AddRow(CheckResultOverview& overview, const CategoryProgress& category) {
    using enum CheckResultCategory::State;
    const bool hasFindings =
        category.errorCount > 0 || category.suspectedErrorCount > 0 || category.remindErrorCount > 0;
    overview.categories.push_back({category.name, category.completeCount, category.subCategoryCount,
                                   category.errorCount, category.suspectedErrorCount, category.remindErrorCount, 0,
                                   hasFindings ? Error : Success});
    overview.errorCount += category.errorCount;
    overview.suspectedErr += category.suspectedErrorCount;
    overview.remindErr += category.remindErrorCount;
}

CString Summary(const GuideCheckResult& result) {
    if (!result.partial)
        return CString::Formatted("发现 <HL>%d</HL> 个错误，建议进行", result.errorCount);
    return CString::Formatted(
        "已查 <hl>%d</hl> 条规则，发现 <hl>%d</hl> 个错误！\r\n还有 <hl>%d</hl> 条规则未检查，建议进行",
        result.checkedRules, result.errorCount, result.uncheckedRules);
}

}  // namespace

CKelvoraGuide::CKelvoraGuide() {
    CNetBase::AddAccountChangeObserver(this);
}

CKelvoraGuide::~CKelvoraGuide() {
    CNetBase::DelAccountChangeObserver(this);
    GuideManager().CloseTip(kGuideTipFindings);
}

std::optional<GuideTipRecord> CKelvoraGuide::RunGuideCheck(IKelvoraHost& host, const std::string& triggerName,
                                                           DWORD timeLimitMs) {
    if (GuideManager().GetState() == GuideState::Unavailable || IsCheckWindowOpen())
        return std::nullopt;

    const std::string major = AskHostText(host, &IKelvoraHost::GetProjectKey);
    auto rules = m_ruleCache.GetCachedRules(triggerName, major);
    DWORD waitedMs = 0;
    if (!rules) {
        const DWORD start = GetTickCount();
        if (const auto download = m_ruleCache.StartRuleDownload(host, triggerName))
            SafeWait(*download, DownloadTimeout(timeLimitMs), TRUE);
        waitedMs = GetTickCount() - start;
        rules = m_ruleCache.GetCachedRules(triggerName, major);
    }
    if (!rules)
        CLog4C::LogInfo("[ERROR]: Guide check rule from server timeout(%ds) or failed!", timeLimitMs / 1000);
    else if (rules->empty())
        CLog4C::LogInfo("[ERROR]: Guide check rule is empty!");
    if (!rules || rules->empty() || !WaitGuideMgrReady(0))
        return std::nullopt;

    const CDataArray list(std::move(*rules));
    HostOwned<GuideCheckResult> result(host);
    if (!host.RunGuideCheck(&triggerName, &list, static_cast<int>(waitedMs), result.Receive()) || !result.Get() ||
        result->findings.GetCount() == 0 || !WriteResultOverview(host, result->resultFilePath)) {
        return std::nullopt;
    }
    return MakeTip(*result.Get());
}

void CKelvoraGuide::OnServiceDeleted(const GenericType* service) {
    if (GetService() == service)
        GuideManager().CloseTip(kGuideTipFindings);
    ForgetService(service);
}

void CKelvoraGuide::OnTipItem(GenericType* finding, GenericType* resultFile) {
    GuideOpenParam param;
    if (const auto* const file = dynamic_cast<StrWrapper*>(resultFile))
        param.resultFile = file->text;
    if (const auto* const info = dynamic_cast<RuleErrorInfo*>(finding)) {
        param.secondText = info->name;
        param.firstText = info->key;
    }
    OpenCheckWindows(param);
}

void CKelvoraGuide::OnTipLink(GenericType* resultFile) {
    const auto* const file = dynamic_cast<StrWrapper*>(resultFile);
    if (OpenCheckWindows(file ? std::optional(GuideOpenParam{file->text, {}, {}}) : std::nullopt))
        GuideManager().CloseTip(kGuideTipFindings);
}

bool CKelvoraGuide::OnLogonChanged() {
    CLog4C::LogInfo("[EVENT]: Logon user may be changed,clear cached rules.");
    m_ruleCache.ClearCache();
    return true;
}

BOOL CKelvoraGuide::WriteResultOverview(IKelvoraHost& host, const CString& resultFile) {
    CheckResultOverview overview;
    host.GetCheckCounts(&overview.subCategoryCount, &overview.itemCount);
    const CheckProgress progress = AskCheckProgress(host);
    overview.floorCount = GetFloorCount(progress.floorName);
    for (const CategoryProgress& category : progress.categories)
        AddRow(overview, category);

    CCheckResultModel file(resultFile);
    if (!file.Load()) {
        MessageBoxA(SafeHwnd(GetDialogParent(FALSE)), "结果文件不存在", kCompanyName, MB_OK);
        return FALSE;
    }
    return file.SetOverview(overview);
}

GuideTipRecord CKelvoraGuide::MakeTip(const GuideCheckResult& result) {
    auto pane = std::make_unique<TextListPaneInfo>();
    pane->title = "模型问题：";
    pane->text = Summary(result);
    for (const RuleErrorInfo& finding : result.findings) {
        TextListItem& item = pane->items.emplace_back();
        item.text.Format("%d.%s：<HL>%d</HL>个", static_cast<int>(pane->items.size()), finding.name, finding.count);
        item.payload = std::make_unique<RuleErrorInfo>(finding);
    }
    return {kGuideTipFindings, std::move(pane), std::make_unique<StrWrapper>(result.resultFilePath), this};
}

bool CKelvoraGuide::OpenCheckWindows(const std::optional<GuideOpenParam>& param) {
    auto* const host = dynamic_cast<IKelvoraHost*>(GetCallback());
    auto* const service = dynamic_cast<IKelvoraService*>(GetService());
    if (!host || !service)
        return false;

    // A window that is open already is only brought to the front, and goes on as what it was opened for.
    if (!IsCheckWindowOpen()) {
        g_bGuideLaunch = param.has_value();
        if (auto* const ownService = dynamic_cast<ICheckService*>(service); ownService && param)
            ownService->SetGuideOpenParam(*param);
    }
    ProjectFiles files = AskProjectFiles(*host);
    const std::string major = AskHostText(*host, &IKelvoraHost::GetProjectKey);
    const CDataArray dllInfos(std::move(files.dllInfos));
    const CDataArray resultFiles(std::move(files.resultFiles));
    service->StartKelvora(&major, &dllInfos, &resultFiles);
    if (!IsCheckWindowOpen())
        g_bGuideLaunch = false;
    return IsCheckWindowOpen();
}
