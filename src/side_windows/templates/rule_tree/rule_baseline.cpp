#include "side_windows/templates/rule_tree/rule_baseline.h"

#include <algorithm>

void CRuleBaseline::Reset(const std::vector<TemplBigCategoryItem>& categories) {
    m_rules.clear();
    for (const TemplBigCategoryItem& category : categories) {
        for (const TemplRuleItem& rule : category.rules)
            m_rules.try_emplace(rule.ruleId, rule);
    }
}

const TemplRuleItem* CRuleBaseline::Find(int ruleId) const {
    const auto found = m_rules.find(ruleId);
    return found == m_rules.end() ? nullptr : &found->second;
}

std::vector<TemplComponentParam> CRuleBaseline::FlattenComponents(const TemplRuleItem& rule) {
    std::vector<TemplComponentParam> flat;
    for (const TemplComponentState& group : rule.components) {
        for (const TemplSubclassState& subclass : group.subclasses)
            flat.push_back({group.name, subclass.name, subclass.checked != FALSE});
    }
    return flat;
}

std::map<int, const TemplRuleState*> CRuleBaseline::Index(const std::vector<TemplRuleState>& states) {
    std::map<int, const TemplRuleState*> index;
    for (const TemplRuleState& state : states)
        index.try_emplace(state.ruleId, &state);
    return index;
}

bool CRuleBaseline::Compare(const TemplRuleItem& rule, const TemplRuleState& state, TemplRuleChange& change) {
    change = {state.ruleId, state.checked, {}, {}};
    bool changed = (state.checked != FALSE) != (rule.isChecked != FALSE);
    for (size_t position = 0; position < state.params.size(); ++position) {
        const TemplParamValue& value = state.params[position];
        if (position >= rule.params.size() || !(value == static_cast<const TemplParamValue&>(rule.params[position]))) {
            change.params.push_back(value);
            changed = true;
        }
    }
    // A state without components had no scope tree to read them from.
    const std::vector<TemplComponentParam> loaded = FlattenComponents(rule);
    const size_t count = std::min(loaded.size(), state.components.size());
    for (size_t position = 0; position < count; ++position) {
        const TemplComponentParam& now = state.components[position];
        if (now.checked != loaded[position].checked) {
            change.components.push_back({now.second, now.checked ? TRUE : FALSE, now.first});
            changed = true;
        }
    }
    return changed;
}

bool CRuleBaseline::IsModified(const std::vector<TemplRuleState>& states) const {
    TemplRuleChange change;
    for (const auto& [ruleId, state] : Index(states)) {
        const TemplRuleItem* const rule = Find(ruleId);
        if (!rule || Compare(*rule, *state, change))
            return true;
    }
    return false;
}

std::vector<TemplRuleChange> CRuleBaseline::GetChanges(const std::vector<TemplRuleState>& states) const {
    std::vector<TemplRuleChange> changes;
    TemplRuleChange change;
    for (const auto& [ruleId, state] : Index(states)) {
        if (const TemplRuleItem* const rule = Find(ruleId); rule && Compare(*rule, *state, change))
            changes.push_back(std::move(change));
    }
    return changes;
}

void CRuleBaseline::Commit(const std::vector<TemplRuleChange>& changes, const std::vector<TemplRuleState>& states) {
    const std::map<int, const TemplRuleState*> index = Index(states);
    for (const TemplRuleChange& change : changes) {
        const auto entry = m_rules.find(change.ruleId);
        if (entry == m_rules.end())
            continue;
        TemplRuleItem& rule = entry->second;
        rule.isChecked = change.checked;
        for (const TemplParamValue& value : change.params) {
            const auto same = std::ranges::find_if(rule.params, [&](const TemplParamInfo& param) {
                return param.id == value.id && param.kind == value.kind;
            });
            if (same != rule.params.end()) {
                same->checked = value.checked;
                same->value = value.value;
            }
        }
        const auto state = index.find(change.ruleId);
        if (change.components.empty() || state == index.end())
            continue;
        // A position is committed where the state departs from the baseline as one of the changes says.
        const std::vector<TemplComponentParam>& now = state->second->components;
        size_t position = 0;
        for (TemplComponentState& group : rule.components) {
            for (TemplSubclassState& subclass : group.subclasses) {
                if (position < now.size() && (now[position].checked) != (subclass.checked != FALSE) &&
                    std::ranges::any_of(change.components, [&](const TemplComponentChange& component) {
                        return component.className == now[position].first &&
                               component.subclass == now[position].second &&
                               (component.checked != FALSE) == now[position].checked;
                    }))
                    subclass.checked = now[position].checked ? TRUE : FALSE;
                ++position;
            }
        }
    }
}
