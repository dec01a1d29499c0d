#include "web_client/commands/soap_cmd_factory.h"

#include "web_client/commands/rule_commands.h"
#include "web_client/commands/template_commands.h"

namespace {

template <class Command>
std::unique_ptr<CSoapCommand> Make(const SoapArgument& argument) {
    const auto* const record = argument.As<typename Command::Argument>();
    return record ? std::make_unique<Command>(*record) : nullptr;
}

constexpr std::pair<SoapCmd, std::unique_ptr<CSoapCommand> (*)(const SoapArgument&)> kCommands[] = {
    {SoapCmd::GetCheckRules, Make<CGetCheckRuleCmdV2>},
    {SoapCmd::GetTemplateTagInfo, Make<CGetTemplateTagInfoCmd>},
    {SoapCmd::GetTemplateList, Make<CGetTemplateListCmd>},
    {SoapCmd::GetTemplate, Make<CGetTemplateCmd>},
    {SoapCmd::CreateTemplate, Make<CreateTemplateCmd>},
    {SoapCmd::UpdateTemplate, Make<CUpdateTemplateCmd>},
    {SoapCmd::RenameTemplate, Make<CRenameTemplateCmd>},
    {SoapCmd::DeleteTemplate, Make<CDeleteTemplateCmd>},
    {SoapCmd::GetTemplateBigCategory, Make<CGetTemplateBigCategoryCmd>},
    {SoapCmd::GetTemplateAndBigCategory, Make<CGetTemplateAndBigCategoryCmdV2>},
    {SoapCmd::GetGuideCheckRules, Make<CGetGuideCheckRuleCmd>},
};

}  // namespace

std::unique_ptr<CSoapCommand> CSoapCmdFactory::CreateCommand(SoapCmd id, const SoapArgument& argument) const {
    for (const auto& [command, make] : kCommands) {
        if (command == id)
            return make(argument);
    }
    return nullptr;
}
