#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/lock.h"
#include "kelvora/service.h"
#include "records/template_records.h"

// All that a download needs. Its thread reads nothing else.
struct RuleRequest {
    TemplKey templateKey;
    std::vector<int> categoryIds;
    std::vector<DllFileInfo> dllInfos;
    std::string projectName;
    std::vector<NamedStringList> scopeComponents;
};

// Fetches a check's rules page by page on a thread of its own, and keeps them until the host takes them. Any thread may
// call it. Each start and cancel begins a new generation; a download of an older one stops and stores nothing.
class RuleDownloader {
public:
    static constexpr int kRulesPerPage = 200;

    static RuleDownloader* GetInstance();

    // The window is sent that message, from the download's thread, when the current download fails.
    void SetFailedNotify(HWND window, UINT message);

    void Start(RuleRequest request);
    // A pause holds back only the hand-over; the download goes on.
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    void Cancel();

    // Hands over what has arrived since the last call.
    RuleDownloadState TakeRules(std::vector<KelvoraRuleData>& out);

private:
    class Download;

    RuleDownloader() = default;

    int BeginGeneration(RuleDownloadState state);
    // These do nothing, or answer false, once the generation has been superseded.
    bool IsCurrent(int generation);
    void SetState(int generation, RuleDownloadState state);
    bool StoreRules(int generation, std::vector<KelvoraRuleData> rules);

    std::atomic<bool> m_paused = false;
    CSLock m_lock;  // over all that follows
    int m_generation = 0;
    RuleDownloadState m_state = kDownloadRunning;
    std::vector<KelvoraRuleData> m_rules;
    HWND m_notifyWnd = nullptr;
    UINT m_failedMsg = WM_NULL;
};
