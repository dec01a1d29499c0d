#pragma once

#include <string>

#include "kelvora/data_array.h"
#include "kelvora/export.h"
#include "kelvora/generic_type.h"
#include "kelvora/host.h"
#include "kelvora/records.h"

// The library finds its resources by this name, and must be loaded under it.
inline constexpr char kKelvoraLibraryName[] = "Kelvora.dll";

// The answers of IKelvoraService::GetRuleList.
enum RuleDownloadState : int { kDownloadFailed = 0, kDownloadRunning = 1, kDownloadFinished = 2 };

// The answers of IKelvoraService::QueryRuleTrust.
enum RuleTrust : int { kRuleNotListed = 0, kRuleTrusted = 1, kRuleListedNotTrusted = 2 };

// What the library does for the host. The order of the declarations is the contract.
//
// The host ends the service by deleting it. A list stored through `out` is the host's until it comes back through the
// matching Release slot, which takes null too, clears the pointer and answers true.
class IKelvoraService : public GenericType {
public:
    // Runs the quick check for the assistant panel. With `keep` its pane is held back until CloseGuide; with
    // `ownObjects` the library deletes this service and the host object when it is unloaded.
    virtual bool GuideCheck(const std::string* triggerName, unsigned timeLimitMs, bool keep, bool ownObjects) = 0;
    virtual void CloseGuide() = 0;
    // With `async` only starts the download, and leaves `out` alone.
    virtual bool GetGuideCheckRules(const std::string* triggerName, bool async, CDataArray<KelvoraRuleData>** out) = 0;

    // Opens the check window and returns once it is up.
    virtual bool StartKelvora(const std::string* major, const CDataArray<DllFileInfo>* dllInfos,
                              const CDataArray<std::string>* resultFiles) = 0;
    // The rules downloaded since the last call, always as a list. Answers a RuleDownloadState.
    virtual int GetRuleList(CDataArray<KelvoraRuleData>** out) = 0;

    // The host changes floors during a check only between these two, and always calls the second after the first.
    virtual bool PreSwitchFloor() = 0;
    virtual bool EndSwitchFloor() = 0;

    // Answers a RuleTrust.
    virtual int QueryRuleTrust(const std::string* bigCategory, const std::string* subCategory) = 0;
    // False, with `out` left alone, when there are none.
    virtual bool GetTrustedRuleItems(const std::string* bigCategory, const std::string* subCategory,
                                     CDataArray<NamedStringList>** out) = 0;
    virtual bool IsErrorTrusted(const std::string* errorKey) = 0;
    // GUID and Argument of the rule's trusted errors. False, with `out` left alone, when there are none.
    virtual bool GetTrustedErrors(const std::string* ruleKey, CDataArray<StringPair>** out) = 0;

    virtual bool ReleaseTrustedErrors(CDataArray<StringPair>** list) = 0;
    virtual bool ReleaseTrustedRuleItems(CDataArray<NamedStringList>** list) = 0;
    virtual bool ReleaseRuleList(CDataArray<KelvoraRuleData>** list) = 0;
};

// The kinds of ShowKelvoraTipDlg, and its answers.
enum KelvoraTipKind : int { kTipKelvora = 0, kTipLocalKelvora = 1 };
enum KelvoraTipResult : int { kTipFirstChoice = 0, kTipSecondChoice = 1, kTipClosed = 2 };

extern "C" {

// The host object must outlive the service. Null only when memory runs out.
KELVORA_API IKelvoraService* CreateKelvoraService(IKelvoraHost* host);

// Shows a reminder on the calling thread. Once the user has asked not to be reminded, answers 1 without showing it.
KELVORA_API int ShowKelvoraTipDlg(int kind);
}
