#pragma once

#include <optional>
#include <string>

#include "check/check_state.h"
#include "check/guide_rule_cache.h"
#include "foundation/singleton.h"
#include "kelvora/host.h"
#include "kelvora/tavrun_guide.h"
#include "net/guide_mgr.h"
#include "net/net_base.h"

// The quick check behind the host's assistant panel. It turns the host's findings into a tip, and opens the check
// windows when the user follows that. Used on the host's main thread.
class CKelvoraGuide : public IUserAndPwdChangeNotify,
                      public NS_TAVRUN_GUIDE::CTavrunGuide,
                      public SingletonTemplate<CKelvoraGuide> {
public:
    // The tip to show; nothing when the check could not run or found nothing. While it waits for the rules, up to a
    // little more than the time limit, it serves the thread's messages.
    std::optional<GuideTipRecord> RunGuideCheck(IKelvoraHost& host, const std::string& triggerName, DWORD timeLimitMs);

    CGuideRuleCache& GetRuleCache() { return m_ruleCache; }
    // The service is being deleted: its tip, which would open its windows, goes too.
    void OnServiceDeleted(const GenericType* service);

    void OnTipItem(GenericType* finding, GenericType* resultFile) override;
    void OnTipLink(GenericType* resultFile) override;
    bool OnTipNotify() override { return true; }

private:
    friend class SingletonTemplate<CKelvoraGuide>;

    CKelvoraGuide();
    ~CKelvoraGuide() override;

    bool OnLogonChanged() override;
    static BOOL WriteResultOverview(IKelvoraHost& host, const CString& resultFile);
    GuideTipRecord MakeTip(const GuideCheckResult& result);
    // False when no window is open afterwards.
    bool OpenCheckWindows(const std::optional<GuideOpenParam>& param);

    CGuideRuleCache m_ruleCache;
};
