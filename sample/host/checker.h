#pragma once

#include <string>
#include <vector>

#include "host/project.h"
#include "host/rule_methods.h"
#include "kelvora/service.h"

namespace sample {

struct Finding {
    // The same for the same rule and component in every check, so that it can be trusted. A valid XML name.
    std::string guid;
    RuleRecord rule;
    std::string floor;
    Component component;
    Defect defect;
};

// What one rule gave on one floor.
struct RuleOutcome {
    int checkedItems = 0;
    std::vector<Finding> findings;
};

// Applies the rule to the floor's components that it and `scope` both name, leaving out what the user trusts.
RuleOutcome CheckRule(IKelvoraService& service, const KelvoraRuleData& rule, const Floor& floor,
                      const std::vector<NamedStringList>& scope);

// The sums of a check so far.
struct CheckTally {
    // Lists the rules' categories as waiting.
    void Expect(const std::vector<KelvoraRuleData>& rules);
    void Add(const RuleRecord& rule, RuleOutcome outcome);
    // Has the rule's category show as being checked; after the last floor, those before it as done.
    void Begin(const RuleRecord& rule, bool lastFloor);
    void Finish();

    int ruleCount = 0;
    int checkedItems = 0;
    std::vector<CategoryProgress> categories;
    std::vector<Finding> findings;
};

// Writes a result file of version "1.0", "2.0" or "3.0". False when it cannot.
bool WriteResultFile(const std::filesystem::path& path, const std::string& version,
                     const std::vector<Finding>& findings);

}  // namespace sample
