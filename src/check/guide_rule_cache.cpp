#include "check/guide_rule_cache.h"

#include "afx/app.h"
#include "check/downloaded_rules.h"
#include "foundation/host_calls.h"
#include "foundation/log.h"
#include "foundation/thread.h"
#include "net/guide_mgr.h"
#include "net/varek_exception.h"
#include "web_client/commands/exec_soap_cmd.h"

using NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator;
using NS_TAVRUN_GUIDE::GuideState;

namespace {

// Nothing on failure. That the service has no rules for the request is no failure.
std::optional<std::vector<KelvoraRuleData>> DownloadRules(const GuideCheckRuleParam& request) {
    // Bounded, because the host may be waiting for this without a time limit.
    constexpr int kMaxRepeats = 3;
    constexpr DWORD kBusyPanelWaitMs = 3000;

    for (int repeats = 0; repeats <= kMaxRepeats; ++repeats) {
        const std::unique_ptr<ACTION_RESPONSE> response = RunSoapCmd(SoapCmd::GetGuideCheckRules, &request);
        if (!response)
            break;
        if (response->success) {
            auto* const answer = response->ResultAs<Get_KelvoraRules_ResV2>();
            if (!answer || !IsSignedFor(*answer, request.signStr))
                break;
            WaitGuideMgrReady(kBusyPanelWaitMs);
            return ConvertRules(std::move(answer->rules), request.components);
        }
        const CVarekException error(response->message);
        CLog4C::LogInfo("[ERROR]: Get guide check rule from server failed!Error info:'%s'.", response->message);
        if (error.GetErrorCode() == kErrorNoMatch)
            return std::vector<KelvoraRuleData>();
        if (error.GetErrorCode() == kErrorGuideRefused || !error.HandleConcurrencyException(FALSE))
            break;
    }
    return std::nullopt;
}

}  // namespace

bool WaitGuideMgrReady(DWORD limitMs) {
    constexpr DWORD kPollMs = 100;
    const DWORD start = GetTickCount();
    for (;; Sleep(kPollMs)) {
        const GuideState state = CTavrunGuideMgrCreator::GetTavrunGuideMgr()->GetState();
        if (state != GuideState::Busy || limitMs == 0 || GetTickCount() - start > limitMs)
            return state == GuideState::Ready;
    }
}

std::shared_ptr<const CHandle> CGuideRuleCache::StartRuleDownload(IKelvoraHost& host, const std::string& triggerName) {
    const GuideCheckRuleParam request = MakeRuleRequest(host, triggerName);
    const std::string key = MakeCacheKey(triggerName, request.major);

    const CSAutoLock lock(&m_lock);
    if (m_rules.contains(key))
        return nullptr;
    if (const auto running = m_downloads.find(key); running != m_downloads.end())
        return running->second.thread;
    DWORD threadId = 0;
    const auto thread = std::make_shared<const CHandle>(
        CreateNamedThread([this, request] { GetGuideCheckRulesFunc(request); }, "GetGuideCheckRulesFunc", &threadId));
    if (!*thread)
        return nullptr;
    m_downloads[key] = {thread, threadId};
    return thread;
}

std::optional<std::vector<KelvoraRuleData>> CGuideRuleCache::GetCachedRules(const std::string& triggerName,
                                                                            const std::string& major) {
    const CSAutoLock lock(&m_lock);
    const auto found = m_rules.find(MakeCacheKey(triggerName, major));
    return found != m_rules.end() ? std::optional(found->second) : std::nullopt;
}

void CGuideRuleCache::ClearCache() {
    const CSAutoLock lock(&m_lock);
    m_rules.clear();
    m_downloads.clear();
}

std::string CGuideRuleCache::MakeCacheKey(const std::string& triggerName, const std::string& major) {
    return major.empty() ? triggerName : triggerName + "-" + major;
}

GuideCheckRuleParam CGuideRuleCache::MakeRuleRequest(IKelvoraHost& host, const std::string& triggerName) {
    GuideCheckRuleParam request;
    request.triggerName = triggerName;
    request.major = AskHostText(host, &IKelvoraHost::GetProjectKey);
    request.dllInfos = AskProjectFiles(host).dllInfos;
    request.project = AskProjectCheckInfo(host).value_or(ProjectCheckInfo());
    request.components = AskCheckScope(host, request.major).components;
    request.signStr = NewSignToken();
    return request;
}

void CGuideRuleCache::GetGuideCheckRulesFunc(const GuideCheckRuleParam& request) {
    std::optional<std::vector<KelvoraRuleData>> rules;
    AfxCallGuarded([&] { rules = DownloadRules(request); });
    StoreRules(MakeCacheKey(request.triggerName, request.major), std::move(rules));
}

void CGuideRuleCache::StoreRules(const std::string& key, std::optional<std::vector<KelvoraRuleData>> rules) {
    const CSAutoLock lock(&m_lock);
    const auto download = m_downloads.find(key);
    if (download == m_downloads.end() || download->second.threadId != GetCurrentThreadId())
        return;
    m_downloads.erase(download);
    if (rules)
        m_rules[key] = std::move(*rules);
}
