#pragma once

#include "records/template_requests.h"
#include "web_client/commands/service_command.h"

// The commands that a check needs. Only CSoapCmdFactory makes them.

class CGetCheckRuleCmdV2 : public CCommandOf<Get_KelvoraRules_Arg, kRuleServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CGetGuideCheckRuleCmd : public CCommandOf<GuideCheckRuleParam, kRuleServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CGetTemplateAndBigCategoryCmdV2 : public CCommandOf<Get_TemplateAndBigCategory_Arg, kRuleServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};
