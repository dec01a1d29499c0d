/*
 * Merges a project's trusted rules with the rules that a check result names, and lets the copy be
 * edited. Load builds m_states, SetTrusted changes flags in it, and the getters cut the trusted or
 * untrusted part out of it. Save hands the trusted part to the shared rule set.
 */
#include "models/trust/trust_rule_data.h"

#include <algorithm>

#include "models/results/result_model.h"
#include "models/trust/trust_rule_set.h"

namespace {

// A big category alone is refused; of five names, the first four are followed and the last is
// ignored.
constexpr size_t kShortestPath = 2;
constexpr size_t kLongestPath = 4;

// The host's sub-component for errors that belong to a place rather than to a component.
constexpr char kPlaceSubComponent[] = "位置";

// The children of the entry of that name, which is added untrusted when it is missing.
TrustRuleTree& Enter(TrustRuleTree& nodes, const CString& name) {
    TrustRuleNode& node = nodes[name];
    node.name = name;
    return node.children;
}

void ClearTrust(TrustRuleTree& nodes) {
    for (auto& [name, node] : nodes) {
        node.trusted = false;
        ClearTrust(node.children);
    }
}

// Copies a trusted entry with its whole subtree, and keeps an untrusted one only as the way to
// something trusted. If just floor F of rule R is trusted, R stays, untrusted, with F alone below
// it.
TrustRuleTree TrustedPart(const TrustRuleTree& nodes) {
    TrustRuleTree part;
    for (const auto& [name, node] : nodes) {
        if (node.trusted)
            part[name] = node;
        else if (TrustRuleTree below = TrustedPart(node.children); !below.empty())
            Enter(part, name) = std::move(below);
    }
    return part;
}

TrustRuleTree UntrustedPart(const TrustRuleTree& nodes) {
    TrustRuleTree part;
    for (const auto& [name, node] : nodes) {
        if (!node.trusted)
            Enter(part, name) = UntrustedPart(node.children);
    }
    return part;
}

}  // namespace

BOOL CTrustRuleData::Load() {
    const auto ruleSet = GetTrustRuleSet(m_trustListPath, m_version);
    CCheckResultModel result(m_resultPath);
    CheckResultItemMap errors;
    m_loaded = result.Load() && result.GetAllErrorItems(errors);
    if (!m_loaded)
        return FALSE;

    m_states = ruleSet->GetRules();
    for (const auto& [guid, error] : errors) {
        TrustRuleTree* nodes = &m_states;
        // Enter keeps the flag of an entry that exists, so rules trusted in the list stay trusted
        // here.
        for (const char* level : {kLevelBigCategory, kLevelSubCategory, kLevelFloor})
            nodes = &Enter(*nodes, error.levels.NameOf(level));
        const CString& subComponent = error.levels.NameOf(kLevelSubComponent);
        if (!subComponent.IsEmpty() && subComponent != kPlaceSubComponent)
            Enter(*nodes, subComponent);
    }
    return TRUE;
}

TrustRuleTree CTrustRuleData::GetTrustedRules() const {
    return TrustedPart(m_states);
}

TrustRuleTree CTrustRuleData::GetUntrustedRules() const {
    TrustRuleTree part = UntrustedPart(m_states);
    // UntrustedPart keeps an untrusted big category even when all its rules are trusted, which
    // leaves it empty.
    std::erase_if(part, [](const auto& bigCategory) { return bigCategory.second.children.empty(); });
    return part;
}

BOOL CTrustRuleData::Save() {
    if (!m_loaded)
        return FALSE;
    // Held over both calls, so that no other thread changes the rules between them.
    const CSAutoLock lock(GetTrustLock());
    const auto ruleSet = GetTrustRuleSet(m_trustListPath, m_version);
    return ruleSet->SetRules(GetTrustedRules()) && ruleSet->Save();
}

BOOL CTrustRuleData::SetTrusted(const Path& path, bool trusted) {
    if (path.size() < kShortestPath)
        return FALSE;
    TrustRuleNode* node = nullptr;
    for (size_t depth = 0; depth < std::min(path.size(), kLongestPath); ++depth) {
        TrustRuleTree& nodes = node ? node->children : m_states;
        const auto found = nodes.find(path[depth]);
        if (found == nodes.end())
            return FALSE;
        node = &found->second;
    }
    // Reached only when the whole path exists, so a missing name changes nothing.
    ClearTrust(node->children);
    node->trusted = trusted;
    return TRUE;
}
