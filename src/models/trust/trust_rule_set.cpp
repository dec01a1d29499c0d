/*
 * Answers trust queries from a rule tree in memory and an index of pointers into it. Load fills
 * both from the trust list's model; SetRules replaces both and then writes the tree to the model's
 * document, which Save stores. The public methods take the trust lock, and the private helpers
 * rely on their callers holding it.
 */
#include "models/trust/trust_rule_set.h"

#include "models/trust/trust_cache.h"
#include "models/trust/trust_list_model.h"

void CTrustRuleSet::Load() {
    const CSAutoLock lock(GetTrustLock());
    m_model = GetTrustListModel(m_path, m_version);
    SetRulesAndIndex(m_model->ReadTrustRules());
}

// Looks at the rule's own flag only: a rule with nothing but a trusted floor counts as listed, not
// trusted, and GetTrustedItems gives the details.
RuleTrust CTrustRuleSet::QueryRule(const CString& bigCategory, const CString& subCategory) const {
    const CSAutoLock lock(GetTrustLock());
    const TrustRuleNode* const rule = FindRule(bigCategory, subCategory);
    if (!rule)
        return kRuleNotListed;
    return rule->trusted ? kRuleTrusted : kRuleListedNotTrusted;
}

std::vector<NamedStringList> CTrustRuleSet::GetTrustedItems(const CString& bigCategory,
                                                            const CString& subCategory) const {
    const CSAutoLock lock(GetTrustLock());
    const TrustRuleNode* const rule = FindRule(bigCategory, subCategory);
    if (!rule)
        return {};
    std::vector<NamedStringList> floors;
    for (const auto& [floorName, floor] : rule->children) {
        std::vector<std::string> names;
        for (const auto& [name, subComponent] : floor.children) {
            // A trusted floor covers all its sub-components, so it goes out with an empty list
            // even if some have flags of their own.
            if (subComponent.trusted && !floor.trusted)
                names.push_back(name.ToStd());
        }
        floors.push_back({floorName.ToStd(), CDataArray(std::move(names))});
    }
    return floors;
}

int CTrustRuleSet::GetCount() const {
    const CSAutoLock lock(GetTrustLock());
    size_t count = 0;
    // Counts sub-categories whatever their flags: big categories with 3 and 2 of them give 5.
    for (const auto& [name, bigCategory] : m_rules)
        count += bigCategory.children.size();
    return static_cast<int>(count);
}

TrustRuleTree CTrustRuleSet::GetRules() const {
    const CSAutoLock lock(GetTrustLock());
    return m_rules;
}

BOOL CTrustRuleSet::SetRules(TrustRuleTree rules) {
    const CSAutoLock lock(GetTrustLock());
    SetRulesAndIndex(std::move(rules));
    // Before Load there is no model, so this returns FALSE although the new rules are already in
    // use.
    return m_model && m_model->WriteTrustRules(m_rules);
}

BOOL CTrustRuleSet::Save() {
    const CSAutoLock lock(GetTrustLock());
    return m_model && m_model->Save();
}

const TrustRuleNode* CTrustRuleSet::FindRule(const CString& bigCategory, const CString& subCategory) const {
    const auto big = m_index.find(bigCategory);
    if (big == m_index.end())
        return nullptr;
    const auto rule = big->second.find(subCategory);
    return rule != big->second.end() ? rule->second : nullptr;
}

// The index points into the nodes of m_rules, so whatever replaces or erases nodes must rebuild it
// under the same lock, or FindRule would return dangling pointers.
void CTrustRuleSet::SetRulesAndIndex(TrustRuleTree rules) {
    m_rules = std::move(rules);
    m_index.clear();
    for (const auto& [bigName, bigCategory] : m_rules) {
        auto& rulesOfCategory = m_index[bigName];
        for (const auto& [ruleName, rule] : bigCategory.children)
            rulesOfCategory.emplace(ruleName, &rule);
    }
}

std::shared_ptr<CTrustRuleSet> GetTrustRuleSet(const CString& path, const CString& version) {
    return TrustCache<CTrustRuleSet>::Get(path, version);
}

void ReleaseTrustRuleSets() {
    TrustCache<CTrustRuleSet>::Release();
}
