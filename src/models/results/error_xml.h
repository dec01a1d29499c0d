#pragma once

#include "foundation/xml_tree.h"
#include "models/results/result_item.h"

// What result files and the trust list have in common in how they store errors.

// The trust list offers no batch fix.
enum class BatchFixTags { Read, Ignore };

struct GroupElement {
    const char* element;
    const char* level;
};

// The groups between a rule and its errors, the outermost first.
inline constexpr GroupElement kGroupElements[] = {
    {"Floor", kLevelFloor},
    {"BigComponent", kLevelBigComponent},
    {"SubComponent", kLevelSubComponent},
    {"Component", kLevelComponent},
};

// With the cursor on a rule's element: what its errors share, but for the rule's key and error level.
CheckResultItem ReadRuleElement(IXMLTree& tree, BatchFixTags tags);

// With the cursor on a rule's element: calls `visit` with the cursor on each Component below it, and with `rule`
// completed by the groups on the way there.
void ForEachComponent(IXMLTree& tree, const CheckResultItem& rule, BatchFixTags tags,
                      const std::function<void(const CheckResultItem&)>& visit);

// With the cursor on an error's element: reads its position, name, type and argument.
void ReadErrorTexts(IXMLTree& tree, CheckResultItem& item);

// Appends an empty element that is named after an error and moves the cursor to it. A key that makes no element name
// is logged, and the cursor stays.
bool AddKeyElement(IXMLTree& tree, const CString& name);
