#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/template_records.h"

// The arguments and results of the template operations.

enum class OperateZQTTemplStatus {
    Done = 0,
    NameUsedByBuiltIn = 1,
    NameUsed = 2,  // when creating: by one of the user's templates
    Failed = 3,    // or cancelled
};

struct Get_TemplateAndBigCategory_Arg {
    std::string major;
    std::vector<DllFileInfo> dllInfos;
    ProjectCheckInfo project;
};

struct Get_TemplateAndBigCategory_Res : RecommendTemplInfo {
    std::vector<KelvoraBigCategoryInfo> bigCategories;
    std::string ruleLatestUpdateTime;  // for string2time_t
};

struct GetTemplateInfoParam {
    TemplKey key;
    std::vector<DllFileInfo> dllInfos;
};

struct TemplFitToParam {
    int templateCategory = kAnyId;
    int provinceId = kAnyId;
    int cityId = kAnyId;
    int structTypeId = kAnyId;
    std::string major;
};

struct CreateTemplParam {
    CString templateName;
    TemplKey baseTemplate;
    std::vector<TemplRuleChange> ruleChanges;
    BOOL isRepeat = FALSE;
    std::vector<DllFileInfo> dllInfos;
};

struct CREATE_TEMP_RES {
    BOOL isSuccess = FALSE;
    std::optional<GET_TEMP_DETAIL_RES> createdTemplate;  // can be missing even after a success
    int conflictTemplCategoryId = kNoId;                 // the category of the template that has the name
};

struct UpdateTemplParam {
    int templateId = kNoId;
    std::vector<TemplRuleChange> ruleChanges;
};

struct RenameTemplParam {
    int templateId = kNoId;
    CString templateName;
};
