/*
 * Checks a floor's components against rules and writes the findings as XML. CheckRule takes one
 * rule on one floor, leaves out what the user trusts and returns the findings. CheckTally needs
 * Expect first, to set up its categories; Begin then marks the category being checked, Add takes
 * in a rule's outcome and Finish closes the categories. WriteResultFile nests the findings by
 * subcategory, floor and component.
 */
#include "host/checker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>

#include "afx/cstring.h"

namespace sample {
namespace {

bool Names(const auto& classes, const Component& component) {
    return std::ranges::any_of(classes, [&](const NamedStringList& entry) {
        // Class and subclass must match within one entry; the same subclass under another class
        // does not count.
        return entry.name == component.bigClass && std::ranges::count(entry.values, component.subclass) > 0;
    });
}

// What the user trusts of one rule on one floor.
struct Trust {
    Trust(IKelvoraService& service, const RuleRecord& rule, const std::string& floor) {
        // Trust comes in layers: the whole rule, subclasses on this floor, and components with a
        // trusted error of this rule. The last layer is not filtered by floor here.
        const int answer = service.QueryRuleTrust(&rule.bigCategoryName, &rule.subCategoryName);
        everything = answer == kRuleTrusted;

        CDataArray<NamedStringList>* floors = nullptr;
        if (answer == kRuleListedNotTrusted &&
            service.GetTrustedRuleItems(&rule.bigCategoryName, &rule.subCategoryName, &floors)) {
            if (const auto found = std::ranges::find(*floors, floor, &NamedStringList::name); found != floors->end()) {
                // A floor listed without subclasses is trusted as a whole. The strings are copied,
                // since the array goes back to the service below.
                everything = found->values.GetCount() == 0;
                subclasses.insert(found->values.begin(), found->values.end());
            }
            service.ReleaseTrustedRuleItems(&floors);
        }

        CDataArray<StringPair>* errors = nullptr;
        if (service.GetTrustedErrors(&rule.ruleKey, &errors)) {
            // One trusted error takes its whole component out of this rule's check.
            for (const auto& [guid, argument] : *errors)
                components.insert(ComponentIdOf(argument));
            service.ReleaseTrustedErrors(&errors);
        }
    }

    bool Covers(const Component& component) const {
        return everything || subclasses.contains(component.subclass) || components.contains(component.id);
    }

    bool everything = false;
    std::set<std::string> subclasses;
    std::set<int> components;
};

// From the rule's name rather than its key, which changes with the service's address.
std::string MakeGuid(const RuleRecord& rule, const Component& component) {
    // Component 12 gives E12_ and 16 hex digits. The leading letter matters, because WriteFinding
    // can use the guid as an element name, which may not start with a digit.
    return CString::Formatted("E%d_%016llX", component.id, std::hash<std::string>()(rule.ruleName)).ToStd();
}

bool HasFindings(const CategoryProgress& category) {
    return category.errorCount + category.suspectedErrorCount + category.remindErrorCount > 0;
}

void MarkDone(CategoryProgress& category) {
    category.state = HasFindings(category) ? CategoryProgress::kDoneWithFindings : CategoryProgress::kDoneClean;
}

auto CategoryOf(std::vector<CategoryProgress>& categories, const RuleRecord& rule) {
    return std::ranges::find(categories, rule.bigCategoryName, &CategoryProgress::name);
}

std::string ToUtf8(const std::string& text) {
    return pugi::as_utf8(CString(text).ToWide());
}

void Set(pugi::xml_node element, const char* attribute, const std::string& value) {
    // Values are converted here, so a name used for a lookup must be converted as well, as Group
    // does.
    element.append_attribute(attribute) = ToUtf8(value).c_str();
}

// Finds or adds the group. A group can be batch-fixed once it holds an error that can be fixed.
pugi::xml_node Group(pugi::xml_node parent, const char* level, const char* key, const std::string& name, bool fixable) {
    pugi::xml_node group = parent.find_child_by_attribute(level, key, ToUtf8(name).c_str());
    if (!group) {
        group = parent.append_child(level);
        Set(group, key, name);
        Set(group, "BatchFixTag", "0");
    }
    // Never set back to 0, so one fixable error marks all the groups around it, whatever comes
    // later.
    if (fixable)
        group.attribute("BatchFixTag") = "1";
    return group;
}

void DescribeRule(pugi::xml_node element, const RuleRecord& rule, const std::string& version) {
    Set(element, "BigCategory", rule.bigCategoryName);
    Set(element, "According", rule.according);
    Set(element, "URLType", rule.urlType);
    Set(element, "URL", rule.url);
    if (version >= "2.0")
        Set(element, "RuleKey", rule.ruleKey);
    if (version >= "3.0")
        Set(element, "ErrLevel", rule.errorLevel);
    if (rule.urlType == kUrlTypePicture) {
        Set(element, "PicMD5", rule.picMD5);
        Set(element, "PicSize", std::to_string(rule.picSize));
        Set(element, "PicType", rule.picType);
    }
}

void WriteFinding(pugi::xml_node root, const Finding& finding, const std::string& version) {
    const Component& component = finding.component;
    const bool fixable = finding.defect.CanFix();
    pugi::xml_node group = Group(root, "ErrorItems", "SubCategory", finding.rule.subCategoryName, fixable);
    // The rule is described once, while its group is new and has no floors yet. Later findings of
    // the same subcategory only add to the tree below.
    if (!group.first_child())
        DescribeRule(group, finding.rule, version);
    group = Group(group, "Floor", "Name", finding.floor, fixable);
    group = Group(group, "BigComponent", "Name", component.bigClass, fixable);
    group = Group(group, "SubComponent", "Name", component.subclass, fixable);
    group = Group(group, "Component", "Name", component.name, fixable);

    // From 2.0 on the guid is the element's own name; before that the element is an Item with the
    // guid as an attribute.
    const bool keyIsName = version >= "2.0";
    const pugi::xml_node error = group.append_child(keyIsName ? finding.guid.c_str() : "Item");
    if (!keyIsName)
        Set(error, "GUID", finding.guid);
    Set(error, "Position", CString::Formatted("(%g,%g)", component.start.x, component.start.y).ToStd());
    Set(error, "ErrorName", finding.defect.text);
    Set(error, "FixPlan", fixable ? std::string(kActionLocate) + "/" + kActionFix : kActionLocate);
    Set(error, "Type", finding.defect.type);
    Set(error, "Argument", finding.defect.argument);
}

}  // namespace

RuleOutcome CheckRule(IKelvoraService& service, const KelvoraRuleData& rule, const Floor& floor,
                      const std::vector<NamedStringList>& scope) {
    // Asked once for the rule and floor, not for each component.
    const Trust trust(service, rule.rule, floor.name);
    RuleOutcome outcome;
    for (const Component& component : floor.components) {
        if (!Names(rule.components, component) || !Names(scope, component) || trust.Covers(component))
            continue;
        // Counted before the evaluation, so components without a defect and errors trusted by guid
        // are included, but components skipped above are not.
        ++outcome.checkedItems;
        if (const std::optional<Defect> defect = Evaluate(rule, floor, component)) {
            const std::string guid = MakeGuid(rule.rule, component);
            if (!service.IsErrorTrusted(&guid))
                outcome.findings.push_back({guid, rule.rule, floor.name, component, *defect});
        }
    }
    return outcome;
}

void CheckTally::Expect(const std::vector<KelvoraRuleData>& rules) {
    ruleCount = static_cast<int>(rules.size());
    for (const KelvoraRuleData& rule : rules) {
        auto category = CategoryOf(categories, rule.rule);
        // The search ended at the end, so inserting there keeps the categories in the order in
        // which the rules first name them. Begin relies on that order.
        if (category == categories.end())
            category = categories.insert(category, {rule.rule.bigCategoryName});
        ++category->subCategoryCount;
    }
}

void CheckTally::Add(const RuleRecord& rule, RuleOutcome outcome) {
    // The category must exist already, which Expect ensures for the rules it was given.
    CategoryProgress& category = *CategoryOf(categories, rule);
    category.completeCount += outcome.checkedItems;
    checkedItems += outcome.checkedItems;
    // A reference, so the addition below lands in the chosen counter; levels other than these two
    // count as errors.
    int& count = rule.errorLevel == "ERR_SUSPECTED" ? category.suspectedErrorCount
                 : rule.errorLevel == "ERR_REMIND"  ? category.remindErrorCount
                                                    : category.errorCount;
    count += static_cast<int>(outcome.findings.size());
    std::ranges::move(outcome.findings, std::back_inserter(findings));
}

void CheckTally::Begin(const RuleRecord& rule, bool lastFloor) {
    const auto current = CategoryOf(categories, rule);
    for (CategoryProgress& category : categories)
        category.state = CategoryProgress::kWaiting;
    // With categories A, B and C and a rule of B, the last floor shows A done, B checking and C
    // waiting. On earlier floors A goes back to waiting, as its findings may still grow.
    if (lastFloor)
        std::for_each(categories.begin(), current, MarkDone);
    current->state = CategoryProgress::kChecking;
}

void CheckTally::Finish() {
    std::ranges::for_each(categories, MarkDone);
}

bool WriteResultFile(const std::filesystem::path& path, const std::string& version,
                     const std::vector<Finding>& findings) {
    pugi::xml_document document;
    const pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    Set(declaration, "version", "1.0");
    Set(declaration, "encoding", "UTF-8");
    const pugi::xml_node root = document.append_child("CheckResult");
    Set(root, "Version", version);
    for (const Finding& finding : findings)
        WriteFinding(root, finding, version);
    // A folder that cannot be made shows up as a failed save, so this error needs no handling of
    // its own.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return document.save_file(path.c_str(), "  ");
}

}  // namespace sample
