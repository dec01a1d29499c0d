#pragma once

#include <optional>
#include <string>

#include "host/project.h"
#include "kelvora/records.h"

namespace sample {

// What a rule found wrong with one component. Type and argument travel through the result file and come back with a
// request to locate or fix.
struct Defect {
    std::string text;
    std::string type;
    std::string argument;

    bool CanFix() const;
};

// Nothing when the component is in order, or when this application does not know the rule's method.
std::optional<Defect> Evaluate(const KelvoraRuleData& rule, const Floor& floor, const Component& component);

// The component that a defect's argument names.
int ComponentIdOf(const std::string& argument);

// False when the defect cannot be repaired, or its component has gone.
bool Repair(Project& project, const std::string& type, const std::string& argument);

}  // namespace sample
