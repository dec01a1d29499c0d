#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kelvora/records.h"
#include "models/trust/trust_types.h"

class CTrustListModel;

// The errors that the user chose not to hear about again, for one project. Shared by the host's queries and the
// windows, on any thread.
class CTrustErrorSet {
public:
    CTrustErrorSet(CString path, CString version) : m_path(std::move(path)), m_version(std::move(version)) {}
    void Load();

    // Changes made during an edit stay invisible to these four until Commit.
    BOOL IsTrusted(const CString& guid) const;
    // The GUID and the argument of each, in the order of the GUIDs.
    std::vector<StringPair> GetErrorsOfRule(const CString& ruleKey) const;
    TrustedErrorMap GetErrors() const;
    int GetCount() const;

    // These two change the edit while one is open, else the set itself. An error that is there already stays as it is.
    void AddError(const CheckResultItem& error);
    BOOL RemoveError(const CString& guid);

    void BeginEdit();
    // Ends the edit; what was not committed is lost.
    void CancelEdit();
    // Takes over the edit, which stays open, and saves the file. On failure the set keeps the change.
    BOOL Commit();

private:
    void SetCommitted(TrustedErrorMap errors);
    // Enters a committed error in the indexes that the queries use.
    void Index(const CheckResultItem& error);

    const CString m_path;
    const CString m_version;
    std::shared_ptr<CTrustListModel> m_model;
    TrustedErrorMap m_committed;
    // The GUIDs of the committed errors. The host asks of every error it finds, in a list of any size.
    std::unordered_set<CString> m_trustedGuids;
    // Of the committed errors: rule key, GUID, argument.
    std::unordered_map<CString, std::map<CString, CString>> m_argumentsByRule;
    std::optional<TrustedErrorMap> m_edit;
};

// Loaded on the first request for the path, whatever version later ones name. Never null.
std::shared_ptr<CTrustErrorSet> GetTrustErrorSet(const CString& path, const CString& version = kTrustListVersion);
// The next request reads the file again, unless somebody still holds its set or its model.
void ReleaseTrustErrorSets();
