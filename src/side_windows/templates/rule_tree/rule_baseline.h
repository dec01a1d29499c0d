#pragma once

#include <map>
#include <vector>

#include "records/template_records.h"

// The rules of the template that the rule tree shows, as they were loaded or last saved, and the comparison of the
// tree's current state with them. Plain logic on records: the tree collects the states, this tells what changed.
//
// Components are compared by position: a rule's state lists the subclasses of its scope tree in the order of the
// rule's component classes, which is the order of the baseline's. A class may stand in two groups under one name, so
// names alone would pair a subclass with the wrong one.
class CRuleBaseline {
public:
    // Every rule of every category; a rule id met twice keeps its first rule.
    void Reset(const std::vector<TemplBigCategoryItem>& categories);

    // Null when the rule is not in the baseline.
    const TemplRuleItem* Find(int ruleId) const;

    // States in tree order; a rule id met twice keeps its first state. A rule the baseline lacks counts as changed.
    bool IsModified(const std::vector<TemplRuleState>& states) const;
    // One entry per changed rule, in rule-id order, with only what differs. Rules the baseline lacks are left out.
    std::vector<TemplRuleChange> GetChanges(const std::vector<TemplRuleState>& states) const;
    // The baseline takes the changes. `states` are those the changes were collected from; they place the component
    // changes. A parameter is matched by its id and its kind, since custom parameters and expressions number apart.
    void Commit(const std::vector<TemplRuleChange>& changes, const std::vector<TemplRuleState>& states);

    // The subclasses of a rule in the order of its scope tree.
    static std::vector<TemplComponentParam> FlattenComponents(const TemplRuleItem& rule);

private:
    static std::map<int, const TemplRuleState*> Index(const std::vector<TemplRuleState>& states);
    // Fills `change` with what differs; false when nothing does.
    static bool Compare(const TemplRuleItem& rule, const TemplRuleState& state, TemplRuleChange& change);

    std::map<int, TemplRuleItem> m_rules;
};
