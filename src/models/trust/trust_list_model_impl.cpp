/*
 * Translates the two sections of a trust list between XML and maps. The tree has a cursor: adding
 * or selecting a child moves it down, and the writers call SelectParent after an element so that
 * the next one becomes its sibling. Errors are stored by rule and then by nested groups, rules as
 * a tree of up to four levels. A write empties its section and builds it anew, so callers pass the
 * whole map and not just the changes.
 */
#include "models/trust/trust_list_model_impl.h"

#include <span>
#include <tuple>
#include <vector>

#include "kelvora/records.h"
#include "models/results/error_xml.h"

namespace {

constexpr char kErrorSection[] = "TrustError";
constexpr char kRuleSection[] = "TrustRule";
constexpr char kErrorInfo[] = "ErrorInfo";

// Both sections have to be present, even if empty: RenewSection refuses a document that lacks the
// one it is to replace.
constexpr char kDefaultText[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\t\t"
    "<TrustList Version=\"1.0\">\t\t"
    "<TrustError>\t\t</TrustError>\t\t"
    "<TrustRule>\t\t</TrustRule>\t\t"
    "</TrustList>\t\t";

// The values are indexes into kRuleElements, so the two orders have to agree.
enum RuleDepth { kBigCategory, kSubCategory, kFloor, kSubComponent };
constexpr const char* kRuleElements[] = {"BigCategory", "SubCategory", "Floor", "SubComponent"};

// In the order of their GUIDs.
using Errors = std::vector<const CheckResultItem*>;

CString FixPlanOf(const CheckResultItem& error) {
    const std::pair<bool, const char*> actions[] = {
        {error.canFix, kActionFix}, {error.canBatchFix, kActionBatchFix}, {error.canLocate, kActionLocate}};
    CString plan;
    for (const auto& [available, action] : actions) {
        if (available)
            plan += (plan.IsEmpty() ? plan : "/") + action;
    }
    return plan;
}

void WriteRuleAttributes(IXMLTree& tree, const CheckResultItem& error) {
    tree.SetAttribute("RuleKey", error.ruleKey);
    tree.SetAttribute("BigCategory", error.levels.NameOf(kLevelBigCategory));
    tree.SetAttribute("SubCategory", error.levels.NameOf(kLevelSubCategory));
    tree.SetAttribute("According", error.basis.according);
    tree.SetAttribute("URLType", error.basis.isPicture ? kUrlTypePicture : "URL");
    tree.SetAttribute("URL", error.basis.url);
    tree.SetAttribute("PicMD5", error.basis.picMD5);
    tree.SetIntAttribute("PicSize", error.basis.picSize);
    tree.SetAttribute("PicType", error.basis.picType);
}

void WriteError(IXMLTree& tree, const CheckResultItem& error) {
    if (!AddKeyElement(tree, error.guid))
        return;
    tree.SetAttribute("Position", error.position);
    tree.SetAttribute("ErrorName", error.errorName);
    tree.SetAttribute("FixPlan", FixPlanOf(error));
    tree.SetAttribute("Type", error.type);
    tree.SetAttribute("Argument", error.argument);
    tree.SelectParent();
}

// Each call takes one level off `groups` and splits the errors by their name at that level; with
// no level left it writes the errors themselves. If a, b and c are named X, Y and X at the first
// level, the result is an element X holding a and c, then Y holding b.
bool WriteGroups(IXMLTree& tree, std::span<const GroupElement> groups, const Errors& errors) {
    if (groups.empty()) {
        for (const CheckResultItem* error : errors)
            WriteError(tree, *error);
        return true;
    }
    std::map<CString, Errors> byName;
    for (const CheckResultItem* error : errors)
        byName[error->levels.NameOf(groups.front().level)].push_back(error);
    for (const auto& [name, members] : byName) {
        if (!tree.AddChild(groups.front().element))
            return false;
        tree.SetAttribute("Name", name);
        if (!WriteGroups(tree, groups.subspan(1), members))
            return false;
        tree.SelectParent();
    }
    return true;
}

// Goes by depth, whatever the elements are called. Of two siblings with one name the first holds, but big categories
// are joined.
TrustRuleTree ReadRules(IXMLTree& tree, int depth) {
    TrustRuleTree nodes;
    tree.ForEachElement([&] {
        const CString name = tree.AttributeText("Name");
        const bool trusted = depth != kBigCategory && tree.AttributeText("TrustTag") == "TRUE";
        // A repeated big category adds only the children that the first one lacks, since merge
        // leaves existing keys alone. If A holds s1 and a second A holds s1 and s2, the result has
        // s1 from the first and s2 from the second.
        const auto [node, isNew] = nodes.try_emplace(name, TrustRuleNode{name, trusted, {}});
        if (depth != kSubComponent && (isNew || depth == kBigCategory))
            node->second.children.merge(ReadRules(tree, depth + 1));
    });
    return nodes;
}

// Trust in a node covers what lies below it, so the children of a trusted one are not written: a
// trusted floor with three sub-components becomes a single element and reads back without
// children. An untrusted sub-component is left out altogether.
bool WriteRules(IXMLTree& tree, const TrustRuleTree& nodes, int depth) {
    for (const auto& [name, node] : nodes) {
        if (depth == kSubComponent && !node.trusted)
            continue;
        if (!tree.AddChild(kRuleElements[depth]))
            return false;
        tree.SetAttribute("Name", name);
        if (depth != kBigCategory)
            tree.SetAttribute("TrustTag", node.trusted ? "TRUE" : "FALSE");
        if ((depth == kBigCategory || !node.trusted) && !WriteRules(tree, node.children, depth + 1))
            return false;
        tree.SelectParent();
    }
    return true;
}

}  // namespace

bool CTrustListModelImpl_v1::CreateDefault() {
    return m_tree.LoadXML(kDefaultText);
}

TrustedErrorMap CTrustListModelImpl_v1::ReadTrustErrors() {
    TrustedErrorMap errors;
    if (!SelectSection(kErrorSection))
        return errors;
    const auto readComponent = [&](const CheckResultItem& shared) {
        m_tree.ForEachElement([&] {
            CheckResultItem error = shared;
            m_tree.GetNodeName(error.guid);
            ReadErrorTexts(m_tree, error);
            // A trusted error can be looked at, but not fixed.
            error.canLocate = m_tree.AttributeText("FixPlan").Find(kActionLocate) >= 0;
            error.trusted = true;
            errors.insert_or_assign(error.guid, error);
        });
    };
    m_tree.ForEachChild(kErrorInfo, [&] {
        CheckResultItem rule = ReadRuleElement(m_tree, BatchFixTags::Ignore);
        rule.ruleKey = m_tree.AttributeText("RuleKey");
        ForEachComponent(m_tree, rule, BatchFixTags::Ignore, readComponent);
    });
    return errors;
}

bool CTrustListModelImpl_v1::WriteTrustErrors(const TrustedErrorMap& errors) {
    // Errors share an element only if sub-category, rule key and big category all agree. Within a
    // group they stay in the order of their GUIDs, so the first member, which supplies the rule's
    // attributes, has the lowest one.
    std::map<std::tuple<CString, CString, CString>, Errors> byRule;
    for (const auto& [guid, error] : errors) {
        const ResultLevels& levels = error.levels;
        byRule[{levels.NameOf(kLevelSubCategory), error.ruleKey, levels.NameOf(kLevelBigCategory)}].push_back(&error);
    }
    if (!RenewSection(kErrorSection))
        return false;
    for (const auto& [rule, members] : byRule) {
        if (!m_tree.AddChild(kErrorInfo))
            return false;
        WriteRuleAttributes(m_tree, *members.front());
        if (!WriteGroups(m_tree, kGroupElements, members))
            return false;
        m_tree.SelectParent();
    }
    return true;
}

TrustRuleTree CTrustListModelImpl_v1::ReadTrustRules() {
    return SelectSection(kRuleSection) ? ReadRules(m_tree, kBigCategory) : TrustRuleTree();
}

bool CTrustListModelImpl_v1::WriteTrustRules(const TrustRuleTree& rules) {
    return RenewSection(kRuleSection) && WriteRules(m_tree, rules, kBigCategory);
}

// Starts from the root each time, since a write that fails part-way returns without moving the
// cursor back up.
bool CTrustListModelImpl_v1::SelectSection(const char* name) {
    return m_tree.SelectNode(kTrustListRoot) && m_tree.SelectChild(name);
}

bool CTrustListModelImpl_v1::RenewSection(const char* name) {
    if (!SelectSection(name))
        return false;
    // A second section of the name would hide the new one from the next reader.
    while (m_tree.DeleteNode() && m_tree.SelectChild(name)) {
    }
    // The new section is left selected, so that the writers add their elements inside it.
    return m_tree.AddChild(name);
}
