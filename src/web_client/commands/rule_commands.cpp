#include "web_client/commands/rule_commands.h"

#include "foundation/digest.h"
#include "foundation/text_util.h"
#include "web_client/commands/wire.h"

namespace {

void ProjectToUtf8(ProjectCheckInfo& project) {
    for (std::string* const text : {&project.structType, &project.province, &project.city})
        AnsiToUtf8(*text);
}

// The elements that the guide's query and that for the recommended template have in common.
template <class Query, class Arg>
void SetProject(Query& query, Arg& argument, CRequestParts& parts) {
    query.city = argument.project.city.data();
    query.province = argument.project.province.data();
    query.structType = argument.project.structType.data();
    query.templateCategory = &argument.project.templateCategory;
    query.templateId = &argument.project.templateId;
    query.major = argument.major.data();
    parts.SetModules(query, argument.dllInfos);
}

void ReadPicture(const ns1__kelvoraRulePictureFileInfo& picture, RuleRecord& rule) {
    rule.picMD5 = AsIs(picture.fileMD5);
    rule.picSize = ValueOr(picture.fileSize);
    const char* separator = "";
    for (const CString& address : ReadAddresses(picture))
        rule.url.append(std::exchange(separator, kPictureUrlSeparator)).append(address.View());
    const CString fileName = FromWire(picture.fileName);
    rule.picType = fileName.Mid(fileName.ReverseFind('.') + 1).ToStd();
}

RuleRecord ReadRuleTexts(const ns1__zkRuleInfo& source) {
    RuleRecord rule;
    rule.majorName = FromWire(source.majorName);
    rule.ruleName = FromWire(source.ruleName);
    rule.bigCategoryName = FromWire(source.bigCategoryName);
    rule.subCategoryName = FromWire(source.subCategoryName);
    rule.according = FromWire(source.according);
    rule.urlType = FromWire(source.URLType);
    rule.errorLevel = FromWire(source.errorLevel);
    if (rule.urlType == kUrlTypePicture)
        ReadPicture(OrEmpty(source.kelvoraRulePictureFileInfo), rule);
    else if (source.URLType)
        rule.url = AsIs(source.URL);
    // Trust lists store this key: what goes into it must not change.
    rule.ruleKey = GetStringMD5(rule.ruleName + rule.bigCategoryName + rule.subCategoryName + rule.according +
                                rule.urlType + rule.url)
                       .ToStd();
    return rule;
}

StringPair ReadExpression(const ns1__kelvoraExpressionInfo& source) {
    return {FromWire(source.restraint), FromWire(source.expression)};
}

StringPair ReadCustomParam(const ns1__kelvoraCustomParamInfo& source) {
    return {FromWire(source.paramName), FromWire(source.paramValue)};
}

KelvoraRuleInfo ReadRule(const ns1__zkRuleInfo& source) {
    const ns1__zkMethodInfo& method = OrEmpty(source.kelvoraMethodInfo);
    KelvoraRuleInfo info;
    info.methodName = AsIs(method.methodName);
    info.description = FromWire(method.description);
    info.rule = ReadRuleTexts(source);
    info.hasText = !info.description.empty() || !info.rule.ruleName.empty();
    VectorToArray(info.expressions,
                  ReadList(method.__sizekelvoraExpressionInfos, method.kelvoraExpressionInfos, ReadExpression));
    VectorToArray(info.customParams,
                  ReadList(method.__sizekelvoraCustomParamInfos, method.kelvoraCustomParamInfos, ReadCustomParam));
    info.components = ReadList(source.__sizekelvoraComponentInfos, source.kelvoraComponentInfos, ReadComponent);
    info.uncheckedComponents =
        ReadList(source.__sizeunCheckedComponentInfos, source.unCheckedComponentInfos, ReadComponent);
    return info;
}

Get_KelvoraRules_ResV2 ReadRules(const ns1__zkRule& page) {
    return {.rules = ReadList(page.__sizekelvoraRuleInfos, page.kelvoraRuleInfos, ReadRule),
            .totalCount = ValueOr(page.totalCount),
            .sign = AsIs(page.signed_),
            .isIntegral = ValueOr(page.isIntegral)};
}

}  // namespace

void CGetCheckRuleCmdV2::ArgCharsetConvert() {
    AnsiToUtf8(m_arg.projName);
    FileNamesToUtf8(m_arg.dllInfos);
}

std::any CGetCheckRuleCmdV2::DoSoapCall() {
    CRequestParts parts;
    ns1__getKelvoraRuleList request;
    request.templateId = &m_arg.templateId;
    request.templateCategoly = &m_arg.templateCategory;
    request.__sizebigCategroyIds = static_cast<int>(m_arg.bigCategoryIds.size());
    request.bigCategroyIds = m_arg.bigCategoryIds.data();
    parts.SetModules(request, m_arg.dllInfos);
    request.pageNumber = &m_arg.pageNumber;
    request.pageSize = &m_arg.pageSize;
    request.signStr = m_arg.signStr.data();
    request.kelvoraProjName = m_arg.projName.data();

    ns1__getKelvoraRuleListResponse response;
    if (Call(&CServiceProxy::getKelvoraRuleList, request, response) != SOAP_OK)
        return {};
    return ReadRules(OrEmpty(response.return_));
}

// This operation takes the modules' names as they are.
void CGetGuideCheckRuleCmd::ArgCharsetConvert() {
    for (std::string* const text : {&m_arg.major, &m_arg.triggerName, &m_arg.signStr})
        AnsiToUtf8(*text);
    ProjectToUtf8(m_arg.project);
}

std::any CGetGuideCheckRuleCmd::DoSoapCall() {
    CRequestParts parts;
    ns1__pathwardenKelvoraParam query;
    SetProject(query, m_arg, parts);
    query.signStr = m_arg.signStr.data();
    query.triggerName = m_arg.triggerName.data();
    ns1__getKelvoraRuleList4Pathwarden request;
    request.PathwardenKelvoraParam = &query;

    ns1__getKelvoraRuleList4PathwardenResponse response;
    if (Call(&CServiceProxy::getKelvoraRuleList4Pathwarden, request, response) != SOAP_OK)
        return {};
    return ReadRules(OrEmpty(response.return_));
}

void CGetTemplateAndBigCategoryCmdV2::ArgCharsetConvert() {
    AnsiToUtf8(m_arg.major);
    FileNamesToUtf8(m_arg.dllInfos);
    ProjectToUtf8(m_arg.project);
}

std::any CGetTemplateAndBigCategoryCmdV2::DoSoapCall() {
    CRequestParts parts;
    ns1__recommandTemplateParam query;
    SetProject(query, m_arg, parts);
    ns1__getRecommandTemplate request;
    request.recommandParam = &query;

    ns1__getRecommandTemplateResponse response;
    if (Call(&CServiceProxy::getRecommandTemplate, request, response) != SOAP_OK)
        return {};
    const ns1__zkTemplateAndBigCatogery& source = OrEmpty(response.return_);
    Get_TemplateAndBigCategory_Res result;
    result.templateId = ValueOr(source.templateId, kNoId);
    result.templateName = FromWire(source.templateName);
    result.templateCategory = ValueOr(source.templateCategory, kNoId);
    result.bigCategories = ReadList(source.__sizebigCatogerys, source.bigCatogerys, ReadBigCategory);
    result.ruleLatestUpdateTime = AsIs(source.ruleLatestUpdateTime);
    return result;
}
