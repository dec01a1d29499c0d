#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kelvora/host.h"

// Receives what the host hands out, and gives it back through the matching release slot.
template <class T>
class HostOwned {
public:
    explicit HostOwned(IKelvoraHost& host) : m_host(host) {}
    HostOwned(const HostOwned&) = delete;
    HostOwned& operator=(const HostOwned&) = delete;
    ~HostOwned() {
        if (m_value)
            Release(&m_value);
    }

    // The out-parameter, for one call.
    T** Receive() { return &m_value; }
    // Null when the host gave nothing.
    const T* Get() const { return m_value; }
    const T* operator->() const { return m_value; }

private:
    void Release(std::string** value) { m_host.ReleaseString(value); }
    void Release(CDataArray<std::string>** value) { m_host.ReleaseStringList(value); }
    void Release(CDataArray<NamedStringList>** value) { m_host.ReleaseNamedStringLists(value); }
    void Release(CDataArray<CategoryProgress>** value) { m_host.ReleaseCategoryProgress(value); }
    void Release(CDataArray<DllFileInfo>** value) { m_host.ReleaseDllFileInfos(value); }
    void Release(ProjectCheckInfo** value) { m_host.ReleaseProjectCheckInfo(value); }
    void Release(GuideCheckResult** value) { m_host.ReleaseGuideCheckResult(value); }

    IKelvoraHost& m_host;
    T* m_value = nullptr;
};

// A copy of a list from the host; null counts as empty.
template <class T>
std::vector<T> ToVector(const CDataArray<T>* list) {
    return list ? std::vector<T>(list->begin(), list->end()) : std::vector<T>();
}

// The host's answers as plain values, with everything released again.

struct CheckScope {
    std::vector<std::string> floors;
    std::vector<NamedStringList> components;
};

struct ProjectFiles {
    std::vector<DllFileInfo> dllInfos;
    std::vector<std::string> resultFiles;
};

struct CheckProgress {
    int state = kHostCheckIdle;
    int percent = 0;
    std::string floorName;
    std::vector<CategoryProgress> categories;
};

// For the slots that answer one text, such as &IKelvoraHost::GetProjectKey.
std::string AskHostText(IKelvoraHost& host, void (IKelvoraHost::*slot)(std::string**));
CheckScope AskCheckScope(IKelvoraHost& host, const std::string& major);
ProjectFiles AskProjectFiles(IKelvoraHost& host);
CheckProgress AskCheckProgress(IKelvoraHost& host);
std::optional<ProjectCheckInfo> AskProjectCheckInfo(IKelvoraHost& host);
