#pragma once

#include <string>
#include <vector>

#include "afx/cstring.h"
#include "kelvora/records.h"

// The key that ties a result file to the user who made it at that time; empty without a user. Stored files hold such
// keys, so its form must not change.
CString MakePrivateKey(const CString& time, const CString& userName, const CString& cipherKey);

// A project's result files, of all users, the newest first.
class CCheckHistory {
public:
    static constexpr size_t kMaxResults = 5;

    // Files that cannot be read, or have no check parameters, are left out.
    void Load(const std::vector<std::string>& paths);
    // Enters a result that has just been saved, and deletes the oldest file beyond the limit. False when that fails.
    bool Add(const CheckingParamInfo& entry);
    // False when the file could not be deleted; its entry is gone all the same.
    bool Remove(const CString& path, bool deleteFile);

    const std::vector<CheckingParamInfo>& GetEntries() const { return m_entries; }

private:
    std::vector<CheckingParamInfo> m_entries;
};
