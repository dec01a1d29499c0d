#pragma once

#include <windows.h>

#include <memory>
#include <set>

#include "afx/cstring.h"
#include "kelvora/records.h"
#include "models/results/result_item.h"
#include "models/results/result_overview.h"

class CCheckResultModelImpl_v1;
class IXMLTree;

inline constexpr char kResultVersion1[] = "1.0";
inline constexpr char kResultVersion2[] = "2.0";  // adds rule keys
inline constexpr char kResultVersion3[] = "3.0";  // adds error levels

// One result file. The host's check writes its errors; we read them, and add the overview, the check's parameters and
// the lists of ignored and fixed errors. Without a successful Load everything answers FALSE.
//
// One thread at a time may use it. An operation that saves answers the save's result; a failed save leaves the file as
// it was and the change in memory.
class CCheckResultModel {
public:
    explicit CCheckResultModel(CString path = {});
    ~CCheckResultModel();

    void SetPath(const CString& path) { m_path = path; }
    BOOL Load();
    CString GetVersion() const { return m_version; }
    bool Save();

    // FALSE when the file has none.
    BOOL GetOverview(CheckResultOverview& overview);
    // Saves.
    BOOL SetOverview(const CheckResultOverview& overview);

    // The first call of either decides which errors this object knows: every later one answers those again, with the
    // marks as they are then.
    BOOL GetErrorItems(const std::set<CString>& bigCategories, CheckResultItemMap& items);
    BOOL GetAllErrorItems(CheckResultItemMap& items);

    // These two save, and pass over keys that are not among the errors read.
    // Keeps the overview's counts in step. Restoring an error that is not listed stops with FALSE, unsaved.
    BOOL SetItemsIgnored(const std::set<CString>& guids, BOOL ignore);
    // A fix cannot be taken back: with FALSE this answers FALSE.
    BOOL SetItemsFixed(const std::set<CString>& guids, BOOL fixed);

    // These add to the caller's set.
    BOOL GetIgnoredItems(std::set<CString>& guids);
    BOOL GetFixedItems(std::set<CString>& guids);
    // These append to the file's lists, also keys that are there already, and do not save.
    BOOL AddIgnoredItems(const std::set<CString>& guids);
    BOOL AddFixedItems(const std::set<CString>& guids);

    // FALSE when the file has none. A field that the file lacks keeps its value.
    BOOL GetCheckingParam(CheckingParamInfo& param);
    // Saves.
    BOOL SetCheckingParam(const CheckingParamInfo& param);

private:
    CString m_path;
    CString m_version;
    std::unique_ptr<IXMLTree> m_tree;
    std::unique_ptr<CCheckResultModelImpl_v1> m_impl;  // borrows the tree
};
