#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "afx/handle.h"
#include "foundation/lock.h"
#include "kelvora/host.h"
#include "records/rule_records.h"

// Whether the guide manager is ready, after waiting up to that long for it to stop being busy.
bool WaitGuideMgrReady(DWORD limitMs);

// The rules of guide checks, by trigger and major, each downloaded once on a thread of its own. Any thread may call it;
// it must outlive its downloads.
class CGuideRuleCache {
public:
    // The thread that is fetching the rules, started now or earlier. Null when they are cached, or no thread started.
    std::shared_ptr<const CHandle> StartRuleDownload(IKelvoraHost& host, const std::string& triggerName);
    std::optional<std::vector<KelvoraRuleData>> GetCachedRules(const std::string& triggerName,
                                                               const std::string& major);
    // Also drops what the running downloads will bring.
    void ClearCache();

private:
    struct Download {
        std::shared_ptr<const CHandle> thread;
        DWORD threadId;
    };

    static std::string MakeCacheKey(const std::string& triggerName, const std::string& major);
    static GuideCheckRuleParam MakeRuleRequest(IKelvoraHost& host, const std::string& triggerName);
    void GetGuideCheckRulesFunc(const GuideCheckRuleParam& request);
    void StoreRules(const std::string& key, std::optional<std::vector<KelvoraRuleData>> rules);

    CSLock m_lock;  // never held across a call to the host or the service
    std::map<std::string, std::vector<KelvoraRuleData>> m_rules;
    std::map<std::string, Download> m_downloads;
};
