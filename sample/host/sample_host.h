#pragma once

#include <windows.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/checker.h"
#include "host/project.h"
#include "kelvora/host.h"
#include "kelvora/service.h"

// How the host behaves. Tests change it.
struct HostOptions {
    std::string resultVersion = "3.0";
    // The time that a rule takes on a floor, as it would in a real model.
    int stepDelayMs = 0;
    bool withoutCheckInfo = false;
    bool failErrorActions = false;
    bool failGuideCheck = false;
    // The guide check reports success and gives no result.
    bool withoutGuideResult = false;
    // The guide check stops after that many rules, as if its time had run out.
    int guideRuleLimit = INT_MAX;
};

// Where a test can hold the host.
enum class HostPoint {
    SecondFloor,  // the checking thread, after the scope's first floor; pausing or cancelling gets past it
    FloorSwitch,  // the checking thread, between PreSwitchFloor and EndSwitchFloor
    ErrorAction,  // inside DoErrorAction
};

// The sample application without its window: it owns the model, checks it on a thread of its own, and serves the
// library from any thread. It never calls the library while it holds its lock.
class CSampleHost : public IKelvoraHost {
public:
    // What the window shows.
    struct View {
        std::string projectName;
        std::vector<std::string> floorNames;
        sample::Floor floor;
        int selectedId = 0;
    };

    // Opens project.xml in the folder; throws when it cannot.
    explicit CSampleHost(std::filesystem::path projectFolder);
    ~CSampleHost() override;

    // Puts the sample project into a folder.
    static void CopySampleProject(const std::filesystem::path& folder);

    // The service to check with. Before deleting it, set null: that ends the check and waits, serving messages, for the
    // calls under way, except a PreSwitchFloor that the library holds back until its windows have gone.
    void SetService(IKelvoraService* service);
    // Calls StartKelvora with the project's major and files.
    bool OpenCheckWindow();
    // Called, on any thread and under the host's lock, whenever the view has changed.
    void SetViewObserver(std::function<void()> observer);
    View GetView() const;
    void ShowFloor(const std::string& name);

    void SetOptions(const HostOptions& options);
    // Changes the model, as the user would.
    void EditProject(const std::function<void(sample::Project&)>& edit);
    void Hold(HostPoint point);
    bool IsHeldAt(HostPoint point) const;
    void Release(HostPoint point);

    ProjectCheckInfo GetCheckInfo() const;
    HostCheckState GetCheckState() const;
    // Of the latest check, full or guide.
    std::vector<sample::Finding> GetFindings() const;
    std::vector<KelvoraRuleData> GetRules() const;
    std::string GetResultPath() const;
    // The calls that change something, in order: "Start", "Continue", "Pause", "Cancel", "Quit", "Template", "Guide"
    // and the names of error actions.
    std::vector<std::string> GetCalls() const;
    // What the library has not given back, plus what it gave back wrongly.
    int GetUnreleasedCount() const;

    void StartCheck(const CDataArray<std::string>* floors, const CDataArray<NamedStringList>* components,
                    bool* resume) override;
    void StopCheck(bool* cancel) override;
    void QuitCheck() override;
    int GetCheckProgress(int* percent, std::string** floorName, CDataArray<CategoryProgress>** categories) override;
    void GetCheckCounts(int* subCategories, int* checkedItems) override;
    bool DoErrorAction(const std::string* action, const CDataArray<ErrorLocatorItem>* targets,
                       CDataArray<std::string>** messages) override;
    void GetResultFilePath(std::string** path) override;
    void GetCheckScope(const std::string* major, CDataArray<std::string>** floors,
                       CDataArray<NamedStringList>** components) override;
    bool CompareSortText(int sortKey, const std::string* a, const std::string* b) override;
    void GetCurrentFloor(std::string** floorName) override;
    void WaitCheckingThreadStop() override;
    void GetProjectKey(std::string** major) override;
    void GetProjectFiles(CDataArray<DllFileInfo>** dllInfos, CDataArray<std::string>** resultFiles) override;
    void GetProjectFolder(std::string** folder) override;
    void GetProjectCheckInfo(ProjectCheckInfo** info) override;
    void SetCurrentTemplate(const int* templateCategory, const int* templateId) override;
    int RunGuideCheck(const std::string* triggerName, const CDataArray<KelvoraRuleData>* rules, int milliseconds,
                      GuideCheckResult** out) override;

    void ReleaseGuideCheckResult(GuideCheckResult** result) override { TakeBack(result); }
    void ReleaseProjectCheckInfo(ProjectCheckInfo** info) override { TakeBack(info); }
    void ReleaseDllFileInfos(CDataArray<DllFileInfo>** list) override { TakeBack(list); }
    void ReleaseCategoryProgress(CDataArray<CategoryProgress>** list) override { TakeBack(list); }
    void ReleaseNamedStringLists(CDataArray<NamedStringList>** list) override { TakeBack(list); }
    void ReleaseStringList(CDataArray<std::string>** list) override { TakeBack(list); }
    void ReleaseString(std::string** text) override { TakeBack(text); }

private:
    using Lock = std::unique_lock<std::mutex>;

    // One check, from its start to the next.
    struct Run {
        HostCheckState state = kHostCheckIdle;
        bool paused = false;
        std::vector<std::string> floors;
        std::vector<NamedStringList> scope;
        std::vector<KelvoraRuleData> rules;
        bool hasAllRules = false;
        size_t step = 0;  // counts rules within floors
        std::string floorName;
        sample::CheckTally tally;
        std::filesystem::path resultPath;

        bool IsActive() const { return state == kHostCheckRunning && !paused; }
        size_t StepCount() const { return floors.size() * rules.size(); }
    };

    // The checking thread. Each step gives up the lock round its calls to the library, and drops their outcome when the
    // run was stopped meanwhile.
    void CheckLoop();
    void FetchRules(Lock& lock, Run& run);
    void SwitchFloor(Lock& lock, const std::string& name);
    void CheckNextRule(Lock& lock, Run& run);
    void Sleep(Lock& lock, const Run& run, int milliseconds);
    void WaitWhileHeld(Lock& lock, HostPoint point, const Run* run = nullptr);

    // These are called with the lock held.
    void EndRun();
    void WriteResult(const Run& run) const;
    void NotifyView() const;
    std::vector<std::string> FloorNames() const;
    std::vector<std::string> ResultFiles() const;

    template <class T>
    T* HandOut(T value) {
        auto owned = std::make_shared<T>(std::move(value));
        m_handedOut.emplace(owned.get(), owned);
        return owned.get();
    }
    template <class T>
    void TakeBack(T** value) {
        const Lock lock(m_lock);
        if (m_handedOut.erase(std::exchange(*value, nullptr)) == 0)
            ++m_wrongReleases;
    }

    const std::filesystem::path m_folder;
    mutable std::mutex m_lock;  // over all that follows
    std::condition_variable m_changed;
    sample::Project m_project;
    std::string m_currentFloor;
    int m_selectedId = 0;
    std::function<void()> m_viewObserver;
    IKelvoraService* m_service = nullptr;
    std::shared_ptr<Run> m_run = std::make_shared<Run>();
    bool m_stepping = false;         // the checking thread is inside a step
    bool m_switchAbandoned = false;  // and its service may have been deleted
    bool m_ending = false;
    HostOptions m_options;
    std::set<HostPoint> m_holds, m_heldAt;
    std::vector<std::string> m_calls;
    std::map<const void*, std::shared_ptr<void>> m_handedOut;
    int m_wrongReleases = 0;
    std::thread m_thread;
};
