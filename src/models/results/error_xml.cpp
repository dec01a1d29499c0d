#include "models/results/error_xml.h"

#include <span>

#include "foundation/log.h"
#include "kelvora/records.h"

namespace {

bool HasBatchFixTag(IXMLTree& tree, BatchFixTags tags) {
    return tags == BatchFixTags::Read && tree.AttributeText("BatchFixTag") == "1";
}

void WalkGroups(IXMLTree& tree, std::span<const GroupElement> groups, CheckResultItem& shared, BatchFixTags tags,
                const std::function<void(const CheckResultItem&)>& visit) {
    if (groups.empty())
        return visit(shared);
    const ResultLevels outer = shared.levels;
    tree.ForEachChild(groups.front().element, [&] {
        shared.levels = outer;
        shared.levels.Set(groups.front().level, {tree.AttributeText("Name"), HasBatchFixTag(tree, tags)});
        WalkGroups(tree, groups.subspan(1), shared, tags, visit);
    });
}

}  // namespace

CheckResultItem ReadRuleElement(IXMLTree& tree, BatchFixTags tags) {
    CheckResultItem rule;
    const bool canBatchFix = HasBatchFixTag(tree, tags);
    rule.levels.Set(kLevelBigCategory, {tree.AttributeText("BigCategory"), canBatchFix});
    rule.levels.Set(kLevelSubCategory, {tree.AttributeText("SubCategory"), canBatchFix});
    rule.basis.according = tree.AttributeText("According");
    rule.basis.url = tree.AttributeText("URL");
    rule.basis.isPicture = tree.AttributeText("URLType") == kUrlTypePicture;
    if (rule.basis.isPicture) {
        rule.basis.picMD5 = tree.AttributeText("PicMD5");
        rule.basis.picType = tree.AttributeText("PicType");
        rule.basis.picSize = tree.AttributeInt("PicSize");
    }
    return rule;
}

void ForEachComponent(IXMLTree& tree, const CheckResultItem& rule, BatchFixTags tags,
                      const std::function<void(const CheckResultItem&)>& visit) {
    CheckResultItem shared = rule;
    WalkGroups(tree, kGroupElements, shared, tags, visit);
}

void ReadErrorTexts(IXMLTree& tree, CheckResultItem& item) {
    item.position = tree.AttributeText("Position");
    item.errorName = tree.AttributeText("ErrorName");
    item.type = tree.AttributeText("Type");
    item.argument = tree.AttributeText("Argument");
}

bool AddKeyElement(IXMLTree& tree, const CString& name) {
    if (tree.AddChild(name))
        return true;
    CLog4C::LogInfo("[ERROR]: \"%s\" is no valid element name, the error is skipped.", name);
    return false;
}
