#include "web_client/commands/template_conversions.h"

#include <optional>
#include <ranges>

#include "foundation/text_util.h"

namespace {

std::optional<TemplFilterCondition> ReadFilterCondition(const ns1__zkTemplFilterCondition& source) {
    TemplFilterCondition row;
    if (const int* const category = source.templCategory) {
        if (*category != kBuiltInTemplate && *category != kUserTemplate)
            return std::nullopt;
        row.category = {*category, *category == kBuiltInTemplate ? "VarekKelvora模板" : kUserTemplateName};
    }
    if (source.province)
        row.province = {ValueOr(source.province->provinceId, kNoId), FromWire(source.province->province)};
    if (source.city)
        row.city = {ValueOr(source.city->cityId, kNoId), FromWire(source.city->city)};
    if (const ns1__zkTemplStructType* const type = source.templStructType)
        row.structType = {ValueOr(type->structTypeId, kNoId), FromWire(type->structTypeName)};
    return row;
}

// A custom parameter is always in force, whatever the reply says.
TemplParamInfo ReadCustomParam(const ns1__zkTemplCustomParam& source) {
    return {{ValueOr(source.customParamId, kNoId), TemplParamKind::Custom, TRUE, FromWire(source.customParamValue)},
            FromWire(source.customParamName),
            FALSE};
}

TemplParamInfo ReadExpression(const ns1__zkTemplExpress& source) {
    return {{ValueOr(source.expressId, kNoId), TemplParamKind::Expression, ValueOr(source.isChecked),
             FromWire(source.expressValue)},
            FromWire(source.express),
            ValueOr(source.allowSelect)};
}

TemplRuleInfo ReadRule(const ns1__zkTemplRule& source) {
    TemplRuleInfo rule;
    rule.ruleId = ValueOr(source.ruleId, kNoId);
    rule.isNewAdded = ValueOr(source.isNewAdded);
    rule.isChecked = ValueOr(source.isChecked);
    rule.ruleName = FromWire(source.ruleName);
    rule.conditionDescription = FromWire(source.conditionDescription);
    rule.according = FromWire(source.according);
    rule.urlType = source.urlType;
    if (rule.urlType == kUrlTypePicture) {
        const ns1__kelvoraRulePictureFileInfo& picture = OrEmpty(source.kelvoraRulePictureFileInfo);
        rule.picture = {picture.fileMD5, ValueOr(picture.fileSize), ReadAddresses(picture)};
    } else if (source.urlType) {
        rule.url = source.url;
    }
    rule.components = ReadList(source.__sizezkTemplComponents, source.zkTemplComponents, ReadComponent);
    rule.uncheckedComponents =
        ReadList(source.__sizeunCheckedTemplComponents, source.unCheckedTemplComponents, ReadComponent);
    rule.params = ReadList(source.__sizezkTemplCustomParams, source.zkTemplCustomParams, ReadCustomParam);
    std::ranges::move(ReadList(source.__sizezkTemplExpressions, source.zkTemplExpressions, ReadExpression),
                      std::back_inserter(rule.params));
    return rule;
}

TemplBigCategoryInfo ReadCategory(const ns1__zkTemplBigCategory& source) {
    return {FromWire(source.bigCategoryName), ReadList(source.__sizezkTemplRules, source.zkTemplRules, ReadRule)};
}

void SetRuleChange(ns1__zkTemplRuleParam& rule, TemplRuleChange& change, CRequestParts& parts) {
    const auto ofKind = [&](TemplParamKind kind) {
        return change.params | std::views::filter([kind](const TemplParamValue& param) { return param.kind == kind; });
    };
    rule.ruleId = &change.ruleId;
    rule.isChecked = parts.Keep(change.checked == TRUE);
    parts.SetList(rule.__sizemodifyComponents, rule.modifyComponents, change.components,
                  [&](ns1__modifyComponent& entry, const TemplComponentChange& component) {
                      entry.bigTypeName = Lend(component.className);
                      entry.isChecked = parts.Keep(component.checked == TRUE);
                      entry.subTypeName = Lend(component.subclass);
                  });
    parts.SetList(rule.__sizemodifyCustamParams, rule.modifyCustamParams, ofKind(TemplParamKind::Custom),
                  [](ns1__modifyCustomParam& entry, TemplParamValue& param) {
                      entry.customParamId = &param.id;
                      entry.customParamValue = Lend(param.value);
                  });
    parts.SetList(rule.__sizemodifyExpresses, rule.modifyExpresses, ofKind(TemplParamKind::Expression),
                  [](ns1__modifyExpress& entry, TemplParamValue& param) {
                      entry.checked = param.checked == TRUE;
                      entry.expressId = &param.id;
                      entry.expressValue = Lend(param.value);
                  });
}

}  // namespace

std::vector<TemplFilterCondition> ReadFilterConditions(const ns1__getKelvoraFilterConditionsResponse& response) {
    std::vector<TemplFilterCondition> rows;
    for (const auto& row : ReadList(response.__sizereturn, response.return_, ReadFilterCondition)) {
        if (row)
            rows.push_back(*row);
    }
    return rows;
}

TemplOverviewItem ReadOverview(const ns1__zkTemplOverview& source) {
    return {.key = {ValueOr(source.templateCategory, kNoId), ValueOr(source.templateId, kNoId)},
            .name = FromWire(source.templateName),
            .structType = FromWire(source.structType),
            .province = FromWire(source.province),
            .city = FromWire(source.city)};
}

GET_TEMP_DETAIL_RES ReadDetail(const ns1__zkTemplInfo& source) {
    return {ReadOverview(source), ReadList(source.__sizebigCategories, source.bigCategories, ReadCategory)};
}

void RuleChangesToUtf8(std::vector<TemplRuleChange>& changes) {
    for (TemplRuleChange& change : changes) {
        for (TemplParamValue& param : change.params)
            AnsiToUtf8(param.value);
        for (TemplComponentChange& component : change.components) {
            AnsiToUtf8(component.className);
            AnsiToUtf8(component.subclass);
        }
    }
}

void SetRuleChanges(int& count, ns1__zkTemplRuleParam**& entries, std::vector<TemplRuleChange>& changes,
                    CRequestParts& parts) {
    parts.SetList(count, entries, changes,
                  [&](ns1__zkTemplRuleParam& rule, TemplRuleChange& change) { SetRuleChange(rule, change, parts); });
}
