#pragma once

#include <string>

#include "kelvora/data_array.h"
#include "kelvora/generic_type.h"
#include "kelvora/records.h"

// The answers of IKelvoraHost::GetCheckProgress.
enum HostCheckState : int { kHostCheckIdle = 0, kHostCheckRunning = 1, kHostCheckFinished = 2 };

// The keys of IKelvoraHost::CompareSortText.
enum HostSortKey : int {
    kSortByFloor = 1,
    kSortBySubCategory = 2,
    kSortByBigComponent = 3,
    kSortBySubComponent = 4,
    kSortByComponentName = 5,
};

// What the modelling application does for the library. The order of the declarations is the contract.
//
// The library calls from the host's main thread and from threads of its own, and the host answers on the calling
// thread. What the host stores through a pointer to a pointer stays the host's: the library hands it back through the
// matching Release slot, and takes null as empty. What the library passes in is only lent for the call.
class IKelvoraHost : public GenericType {
public:
    // Starts the check of these floors and component classes, or with *resume continues it. Does not wait for it.
    virtual void StartCheck(const CDataArray<std::string>* floors, const CDataArray<NamedStringList>* components,
                            bool* resume) = 0;
    // Pauses the check, or with *cancel cancels it.
    virtual void StopCheck(bool* cancel) = 0;
    // The user has left the check windows.
    virtual void QuitCheck() = 0;
    // Answers a HostCheckState.
    virtual int GetCheckProgress(int* percent, std::string** floorName, CDataArray<CategoryProgress>** categories) = 0;
    virtual void GetCheckCounts(int* subCategories, int* checkedItems) = 0;
    // Locates or fixes errors (kActionLocate, ...). After a fix, `messages` holds the keys of those that were fixed.
    virtual bool DoErrorAction(const std::string* action, const CDataArray<ErrorLocatorItem>* targets,
                               CDataArray<std::string>** messages) = 0;
    virtual void Reserved8() {}
    virtual void GetResultFilePath(std::string** path) = 0;
    virtual void GetCheckScope(const std::string* major, CDataArray<std::string>** floors,
                               CDataArray<NamedStringList>** components) = 0;
    // Whether `a` goes before `b` under a HostSortKey.
    virtual bool CompareSortText(int sortKey, const std::string* a, const std::string* b) = 0;
    virtual void GetCurrentFloor(std::string** floorName) = 0;
    virtual void WaitCheckingThreadStop() = 0;
    // The project's major (discipline).
    virtual void GetProjectKey(std::string** major) = 0;
    virtual void GetProjectFiles(CDataArray<DllFileInfo>** dllInfos, CDataArray<std::string>** resultFiles) = 0;
    virtual void GetProjectFolder(std::string** folder) = 0;
    virtual void GetProjectCheckInfo(ProjectCheckInfo** info) = 0;
    virtual void SetCurrentTemplate(const int* templateCategory, const int* templateId) = 0;
    // Evaluates the rules at once; `milliseconds` of the caller's time limit are spent already. Answers 0 on failure.
    virtual int RunGuideCheck(const std::string* triggerName, const CDataArray<KelvoraRuleData>* rules,
                              int milliseconds, GuideCheckResult** out) = 0;

    virtual void ReleaseGuideCheckResult(GuideCheckResult** result) = 0;
    virtual void ReleaseProjectCheckInfo(ProjectCheckInfo** info) = 0;
    virtual void ReleaseDllFileInfos(CDataArray<DllFileInfo>** list) = 0;
    virtual void ReleaseCategoryProgress(CDataArray<CategoryProgress>** list) = 0;
    virtual void Reserved24() {}
    virtual void ReleaseNamedStringLists(CDataArray<NamedStringList>** list) = 0;
    virtual void ReleaseStringList(CDataArray<std::string>** list) = 0;
    virtual void ReleaseString(std::string** text) = 0;
};
