#pragma once

#include "records/template_requests.h"
#include "web_client/commands/service_command.h"

// The commands of the template manager. Only CSoapCmdFactory makes them.

class CGetTemplateTagInfoCmd : public CCommandOf<std::string, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CGetTemplateListCmd : public CCommandOf<TemplFitToParam, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CGetTemplateCmd : public CCommandOf<GetTemplateInfoParam, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CGetTemplateBigCategoryCmd : public CCommandOf<GetTemplateInfoParam, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CreateTemplateCmd : public CCommandOf<CreateTemplParam, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CUpdateTemplateCmd : public CCommandOf<UpdateTemplParam, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CRenameTemplateCmd : public CCommandOf<RenameTemplParam, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    void ArgCharsetConvert() override;
    std::any DoSoapCall() override;
};

class CDeleteTemplateCmd : public CCommandOf<int, kTemplateServicePath> {
    using CCommandOf::CCommandOf;
    std::any DoSoapCall() override;
};
