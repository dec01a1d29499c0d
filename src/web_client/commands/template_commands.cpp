#include "web_client/commands/template_commands.h"

#include "foundation/text_util.h"
#include "web_client/commands/template_conversions.h"

namespace {

template <class Request>
Request AskForTemplate(GetTemplateInfoParam& argument, CRequestParts& parts) {
    Request request;
    request.templateId = &argument.key.templateId;
    request.templateCategory = &argument.key.templateCategory;
    parts.SetModules(request, argument.dllInfos);
    return request;
}

}  // namespace

void CGetTemplateTagInfoCmd::ArgCharsetConvert() {
    AnsiToUtf8(m_arg);
}

std::any CGetTemplateTagInfoCmd::DoSoapCall() {
    ns1__getKelvoraFilterConditions request;
    request.major = m_arg.data();

    ns1__getKelvoraFilterConditionsResponse response;
    if (Call(&CServiceProxy::getKelvoraFilterConditions, request, response) != SOAP_OK)
        return {};
    return ReadFilterConditions(response);
}

void CGetTemplateListCmd::ArgCharsetConvert() {
    AnsiToUtf8(m_arg.major);
}

std::any CGetTemplateListCmd::DoSoapCall() {
    const auto unlessAny = [](int& value) { return value == kAnyId ? nullptr : &value; };
    ns1__zkTemplFitToParam filter;
    filter.cityId = unlessAny(m_arg.cityId);
    filter.major = m_arg.major.data();
    filter.provinceId = unlessAny(m_arg.provinceId);
    filter.structTypeId = unlessAny(m_arg.structTypeId);
    filter.templateCategory = unlessAny(m_arg.templateCategory);
    ns1__searchKelvoraTemplateLists request;
    request.param = &filter;

    ns1__searchKelvoraTemplateListsResponse response;
    if (Call(&CServiceProxy::searchKelvoraTemplateLists, request, response) != SOAP_OK)
        return {};
    return ReadList(response.__sizereturn, response.return_, ReadOverview);
}

void CGetTemplateCmd::ArgCharsetConvert() {
    FileNamesToUtf8(m_arg.dllInfos);
}

std::any CGetTemplateCmd::DoSoapCall() {
    CRequestParts parts;
    auto request = AskForTemplate<ns1__searchKelvoraTemplate>(m_arg, parts);
    ns1__searchKelvoraTemplateResponse response;
    if (Call(&CServiceProxy::searchKelvoraTemplate, request, response) != SOAP_OK)
        return {};
    return ReadDetail(OrEmpty(response.return_));
}

void CGetTemplateBigCategoryCmd::ArgCharsetConvert() {
    FileNamesToUtf8(m_arg.dllInfos);
}

std::any CGetTemplateBigCategoryCmd::DoSoapCall() {
    CRequestParts parts;
    auto request = AskForTemplate<ns1__getTemplateByTemplateId>(m_arg, parts);
    ns1__getTemplateByTemplateIdResponse response;
    if (Call(&CServiceProxy::getTemplateByTemplateId, request, response) != SOAP_OK)
        return {};
    return ReadList(response.__sizereturn, response.return_, ReadBigCategory);
}

void CreateTemplateCmd::ArgCharsetConvert() {
    AnsiToUtf8(m_arg.templateName);
    FileNamesToUtf8(m_arg.dllInfos);
    RuleChangesToUtf8(m_arg.ruleChanges);
}

std::any CreateTemplateCmd::DoSoapCall() {
    CRequestParts parts;
    ns1__zkBaseTemplParam base;
    base.baseTemplateCategory = &m_arg.baseTemplate.templateCategory;
    base.baseTemplateId = &m_arg.baseTemplate.templateId;
    ns1__createZKTemplParam wanted;
    wanted.baseTemplate = &base;
    SetRuleChanges(wanted.__sizetemplRules, wanted.templRules, m_arg.ruleChanges, parts);
    wanted.templateName = Lend(m_arg.templateName);
    ns1__createNewKelvoraTemplate request;
    request.newTemplate = &wanted;
    request.isRepeat = parts.Keep(m_arg.isRepeat == TRUE);
    parts.SetModules(request, m_arg.dllInfos);

    ns1__createNewKelvoraTemplateResponse response;
    if (Call(&CServiceProxy::createNewKelvoraTemplate, request, response) != SOAP_OK)
        return {};
    const ns1__zkTemplCreateResult& outcome = OrEmpty(response.return_);
    CREATE_TEMP_RES result;
    result.isSuccess = ValueOr(outcome.isSuccess);
    if (!result.isSuccess)
        result.conflictTemplCategoryId = ValueOr(outcome.conflictTemplCategoryId, kNoId);
    else if (outcome.zkTemplInfo)
        result.createdTemplate = ReadDetail(*outcome.zkTemplInfo);
    return result;
}

void CUpdateTemplateCmd::ArgCharsetConvert() {
    RuleChangesToUtf8(m_arg.ruleChanges);
}

std::any CUpdateTemplateCmd::DoSoapCall() {
    CRequestParts parts;
    ns1__updateZKTemplParam update;
    SetRuleChanges(update.__sizetemplRules, update.templRules, m_arg.ruleChanges, parts);
    update.templateId = &m_arg.templateId;
    ns1__modifyKelvoraTemplate request;
    request.modifyTemplate = &update;

    ns1__modifyKelvoraTemplateResponse response;
    Call(&CServiceProxy::modifyKelvoraTemplate, request, response);
    return {};
}

void CRenameTemplateCmd::ArgCharsetConvert() {
    AnsiToUtf8(m_arg.templateName);
}

std::any CRenameTemplateCmd::DoSoapCall() {
    constexpr int kRenamed = 0;
    constexpr int kNameInUse = 1;
    ns1__modifyKelvoraTemplateName request;
    request.templateId = &m_arg.templateId;
    request.templateName = Lend(m_arg.templateName);

    ns1__modifyKelvoraTemplateNameResponse response;
    if (Call(&CServiceProxy::modifyKelvoraTemplateName, request, response) != SOAP_OK)
        return {};
    if (response.return_ && *response.return_ == kRenamed)
        return OperateZQTTemplStatus::Done;
    if (response.return_ && *response.return_ == kNameInUse)
        return OperateZQTTemplStatus::NameUsed;
    return OperateZQTTemplStatus::Failed;
}

std::any CDeleteTemplateCmd::DoSoapCall() {
    ns1__deleteKelvoraTemplate request;
    request.templateId = &m_arg;

    ns1__deleteKelvoraTemplateResponse response;
    Call(&CServiceProxy::deleteKelvoraTemplate, request, response);
    return {};
}
