#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "kelvora/service.h"
#include "models/trust/trust_types.h"

class CTrustListModel;

// The rules that one project no longer checks, at all or for some floors and sub-components. Shared by the host's
// queries and the windows, on any thread.
class CTrustRuleSet {
public:
    CTrustRuleSet(CString path, CString version) : m_path(std::move(path)), m_version(std::move(version)) {}
    void Load();

    RuleTrust QueryRule(const CString& bigCategory, const CString& subCategory) const;
    // The rule's floors, each with its trusted sub-components, or with none when it is trusted whole.
    std::vector<NamedStringList> GetTrustedItems(const CString& bigCategory, const CString& subCategory) const;
    // Of the rules that are trusted whole or in part.
    int GetCount() const;
    TrustRuleTree GetRules() const;

    // The queries answer from these at once, also when the document does not take them. Does not save.
    BOOL SetRules(TrustRuleTree rules);
    BOOL Save();

private:
    const TrustRuleNode* FindRule(const CString& bigCategory, const CString& subCategory) const;
    void SetRulesAndIndex(TrustRuleTree rules);

    const CString m_path;
    const CString m_version;
    std::shared_ptr<CTrustListModel> m_model;
    TrustRuleTree m_rules;
    // The rules of m_rules by big category and sub-category, for the host's queries, which come in the thousands.
    std::unordered_map<CString, std::unordered_map<CString, const TrustRuleNode*>> m_index;
};

// Loaded on the first request for the path, whatever version later ones name. Never null.
std::shared_ptr<CTrustRuleSet> GetTrustRuleSet(const CString& path, const CString& version = kTrustListVersion);
// The next request reads the file again, unless somebody still holds its set or its model.
void ReleaseTrustRuleSets();
