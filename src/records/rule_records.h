#pragma once

#include <string>
#include <vector>

#include "afx/cstring.h"
#include "kelvora/records.h"

// An id or category that is not known; in a filter, any.
constexpr int kNoId = -1;
constexpr int kAnyId = kNoId;

// A component class and one of its subclasses. A text that contains "*" stands for all.
struct TextPair {
    CString first;
    CString second;
};

// One rule as downloaded, its components not yet resolved against the project's.
struct KelvoraRuleInfo {
    bool hasText = false;
    std::string methodName;
    std::string description;
    RuleRecord rule;
    CDataArray<StringPair> expressions;  // restraint, expression
    CDataArray<StringPair> spare;        // always empty
    std::vector<TextPair> components;
    std::vector<TextPair> uncheckedComponents;
    CDataArray<StringPair> customParams;  // name, value
};

// One check category.
struct KelvoraBigCategoryInfo {
    int bigCategoryId = kNoId;
    CString bigCategoryName;
    CString description;
};

// Asks for one page of the rules of a check.
struct Get_KelvoraRules_Arg {
    int templateId = kNoId;
    std::vector<int> bigCategoryIds;
    std::vector<DllFileInfo> dllInfos;
    int pageNumber = 0;  // counted from 1
    int pageSize = 0;
    int templateCategory = kNoId;
    std::string signStr;  // a fresh token, which the service signs
    std::string projName;
};

// Asks for the rules of a guide check.
struct GuideCheckRuleParam {
    ProjectCheckInfo project;
    std::string triggerName;
    std::string major;
    std::vector<DllFileInfo> dllInfos;
    std::string signStr;
    std::vector<NamedStringList> components;  // not sent: the reply is resolved against them
};

// The answer to both.
struct Get_KelvoraRules_ResV2 {
    std::vector<KelvoraRuleInfo> rules;
    int totalCount = 0;  // over all pages
    std::string sign;
    bool isIntegral = false;
};
