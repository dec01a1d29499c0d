#pragma once

#include <any>
#include <memory>

#include "foundation/singleton.h"
#include "net/soap_command.h"
#include "records/template_requests.h"

// The commands, each with its argument and its result.
enum class SoapCmd {
    GetCheckRules = 2,               // Get_KelvoraRules_Arg -> Get_KelvoraRules_ResV2
    GetTemplateTagInfo = 3,          // std::string major -> vector of TemplFilterCondition
    GetTemplateList = 4,             // TemplFitToParam -> vector of TemplOverviewItem
    GetTemplate = 5,                 // GetTemplateInfoParam -> GET_TEMP_DETAIL_RES
    CreateTemplate = 6,              // CreateTemplParam -> CREATE_TEMP_RES
    UpdateTemplate = 7,              // UpdateTemplParam -> none
    RenameTemplate = 8,              // RenameTemplParam -> OperateZQTTemplStatus
    DeleteTemplate = 9,              // int templateId -> none
    GetTemplateBigCategory = 10,     // GetTemplateInfoParam -> vector of KelvoraBigCategoryInfo
    GetTemplateAndBigCategory = 12,  // Get_TemplateAndBigCategory_Arg -> Get_TemplateAndBigCategory_Res
    GetGuideCheckRules = 13,         // GuideCheckRuleParam -> Get_KelvoraRules_ResV2
};

// A pointer to a command's argument that remembers its type.
class SoapArgument {
public:
    template <class T>
    SoapArgument(const T* record) : m_record(record) {}

    // Null unless it is a T.
    template <class T>
    const T* As() const {
        const auto* const record = std::any_cast<const T*>(&m_record);
        return record ? *record : nullptr;
    }

private:
    std::any m_record;
};

// Any thread may use it.
class CSoapCmdFactory : public SingletonTemplate<CSoapCmdFactory> {
public:
    // The command, for a CUserAction to run; null for an unknown id, or an argument that is not of the command's type.
    // The argument is never changed. A record must last until the run; a text or a number is copied at once.
    std::unique_ptr<CSoapCommand> CreateCommand(SoapCmd id, const SoapArgument& argument) const;
};
