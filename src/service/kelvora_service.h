#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "check/check_state.h"
#include "foundation/call_thread.h"
#include "kelvora/service.h"
#include "net/guide_mgr.h"

// The object that the host holds. It owns the life of one check, and forwards the rest.
//
// The host makes and deletes it, and starts checks, on its main thread. The slots from GetRuleList to the releases may
// come from any thread, also while the windows are ending a check. No exception leaves a slot.
class CKelvoraService : public IKelvoraService, public ICheckService {
public:
    // Without a host, no check starts and nothing is trusted.
    explicit CKelvoraService(IKelvoraHost* host);
    ~CKelvoraService() override;

    bool GuideCheck(const std::string* triggerName, unsigned timeLimitMs, bool keep, bool ownObjects) override;
    void CloseGuide() override;
    bool GetGuideCheckRules(const std::string* triggerName, bool async, CDataArray<KelvoraRuleData>** out) override;
    bool StartKelvora(const std::string* major, const CDataArray<DllFileInfo>* dllInfos,
                      const CDataArray<std::string>* resultFiles) override;
    int GetRuleList(CDataArray<KelvoraRuleData>** out) override;
    bool PreSwitchFloor() override;
    bool EndSwitchFloor() override;
    int QueryRuleTrust(const std::string* bigCategory, const std::string* subCategory) override;
    bool GetTrustedRuleItems(const std::string* bigCategory, const std::string* subCategory,
                             CDataArray<NamedStringList>** out) override;
    bool IsErrorTrusted(const std::string* errorKey) override;
    bool GetTrustedErrors(const std::string* ruleKey, CDataArray<StringPair>** out) override;
    bool ReleaseTrustedErrors(CDataArray<StringPair>** list) override;
    bool ReleaseTrustedRuleItems(CDataArray<NamedStringList>** list) override;
    bool ReleaseRuleList(CDataArray<KelvoraRuleData>** list) override;

    BOOL RunOnUIThread(std::function<void()> call, BOOL wait) override;
    void SetGuideOpenParam(GuideOpenParam param) override { m_guideOpenParam = std::move(param); }

private:
    bool OpenCheck(const std::string& major, const std::vector<DllFileInfo>& dllInfos,
                   const std::vector<std::string>& resultFiles, const std::weak_ptr<const bool>& alive);
    void EnsureCheckModel();
    void TearDownCheck();
    void ShowMainWindow();
    CString GetTrustListPath() const;

    IKelvoraHost* const m_host;
    std::atomic<std::shared_ptr<CUIService>> m_uiService;  // null between checks
    std::optional<GuideOpenParam> m_guideOpenParam;
    std::optional<GuideTipRecord> m_keptGuideResult;
    bool m_running = false;  // inside StartKelvora, whose waits let the host call again
    // Expires with this object. The waits inside StartKelvora and the guide slots serve the host's messages, and a
    // handler of one of them may delete the service; what follows such a wait looks here before it touches the object.
    const std::shared_ptr<const bool> m_lifetime = std::make_shared<const bool>(true);
};
