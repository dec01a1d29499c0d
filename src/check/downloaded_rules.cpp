#include "check/downloaded_rules.h"

#include <algorithm>

#include "foundation/digest.h"
#include "foundation/log.h"
#include "models/templates/component_groups.h"
#include "net/net_base.h"

namespace {

CDataArray<NamedStringList> BuildRuleComponents(const KelvoraRuleInfo& rule,
                                                const std::vector<NamedStringList>& projectClasses) {
    std::vector<ComponentGroup> groups = ExpandComponents(rule.components, projectClasses);
    for (const auto& [bigClass, subclass] : rule.uncheckedComponents) {
        const auto group = std::ranges::find(groups, bigClass.View(), &ComponentGroup::name);
        if (group == groups.end())
            continue;
        if (const auto found = std::ranges::find(group->subclasses, subclass.View()); found != group->subclasses.end())
            group->subclasses.erase(found);
        if (group->subclasses.empty())
            groups.erase(group);
    }

    CDataArray<NamedStringList> components;
    for (ComponentGroup& group : groups)
        components.Add({std::move(group.name), CDataArray(std::move(group.subclasses))});
    return components;
}

}  // namespace

std::string NewSignToken() {
    constexpr int kTokenLength = 32;
    return NewGuidString().Left(kTokenLength).ToStd();
}

bool IsSignedFor(const Get_KelvoraRules_ResV2& answer, const std::string& token) {
    // A bad signature decodes to an empty text, which must not match an empty token.
    if (!token.empty() && CNetBase::RSADecypt(answer.sign, kHexSignature) == token)
        return true;
    CLog4C::LogInfo("[ERROR]: Sign from server is invilid!");
    return false;
}

std::vector<KelvoraRuleData> ConvertRules(std::vector<KelvoraRuleInfo> rules,
                                          const std::vector<NamedStringList>& projectClasses) {
    std::vector<KelvoraRuleData> converted;
    converted.reserve(rules.size());
    for (KelvoraRuleInfo& rule : rules) {
        converted.push_back({rule.hasText, std::move(rule.methodName), std::move(rule.description),
                             std::move(rule.rule), std::move(rule.expressions), std::move(rule.spare),
                             BuildRuleComponents(rule, projectClasses), std::move(rule.customParams)});
    }
    return converted;
}
