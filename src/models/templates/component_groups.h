#pragma once

#include <string>
#include <vector>

#include "kelvora/records.h"
#include "records/rule_records.h"

// A component class with some of its subclasses.
struct ComponentGroup {
    std::string name;
    std::vector<std::string> subclasses;
};

// Turns a rule's pairs of class and subclass into groups, in their order. A wildcard takes what the project has, and
// always makes groups of its own, so a class can stand in several.
std::vector<ComponentGroup> ExpandComponents(const std::vector<TextPair>& pairs,
                                             const std::vector<NamedStringList>& projectClasses);
