#pragma once

#include <string>

#include "kelvora/data_array.h"
#include "kelvora/generic_type.h"

// The records that cross between host and library. Both sides rely on their members, order and types. Texts are in the
// system's multibyte code page.

struct StringPair {
    std::string first;
    std::string second;
};

// A component class with its subclasses, or an entry of a trusted rule with its trusted children.
struct NamedStringList {
    std::string name;
    CDataArray<std::string> values;
};

// One module of the host.
struct DllFileInfo {
    std::string fileName;
    std::string fileMD5;
    std::string fileVersion;
};

// One error as a locate or fix request names it.
struct ErrorLocator {
    std::string key;        // the error's path in the result file
    std::string floor;      // carries the error's Type
    std::string component;  // carries the error's Argument
};

struct ErrorLocatorItem {
    ErrorLocator locator;
    bool flag = false;  // the error has been fixed already
};

// The actions of IKelvoraHost::DoErrorAction.
inline constexpr char kActionLocate[] = "定位";
inline constexpr char kActionFix[] = "修复";
inline constexpr char kActionBatchFix[] = "批量修复";

struct ProjectCheckInfo {
    std::string structType;
    std::string province;
    std::string city;
    int templateCategory = 0;
    int templateId = 0;
    std::string projectName;
};

struct CategoryProgress {
    enum State : int { kWaiting = 0, kChecking = 1, kDoneClean = 2, kDoneWithFindings = 3 };

    std::string name;
    int state = kWaiting;
    int completeCount = 0;
    int errorCount = 0;
    int subCategoryCount = 0;
    int suspectedErrorCount = 0;
    int remindErrorCount = 0;
};

// The parameters of one check, as its result file and the history keep them.
struct CheckingParamInfo {
    std::string floor;
    std::string component;
    std::string category;
    std::string time;
    std::string path;
    std::string privateKey;
};

struct GuideCheckResult {
    bool partial = false;  // not all rules were checked
    unsigned checkedRules = 0;
    int uncheckedRules = 0;
    unsigned errorCount = 0;
    std::string resultFilePath;
    CDataArray<NS_KELVORA::RuleErrorInfo> findings;
};

// The `urlType` of a rule whose `url` holds a picture's download addresses, joined by kPictureUrlSeparator.
inline constexpr char kUrlTypePicture[] = "PICTURE";
inline constexpr char kPictureUrlSeparator[] = "||";

// The texts of one rule.
struct RuleRecord {
    std::string ruleKey;
    std::string majorName;
    std::string ruleName;
    std::string bigCategoryName;
    std::string subCategoryName;
    std::string according;
    std::string urlType;
    std::string url;
    std::string picMD5;
    std::string picType;  // the picture's file extension
    int picSize = 0;
    std::string errorLevel;
};

// One rule for the host to evaluate.
struct KelvoraRuleData {
    bool hasText = false;
    std::string methodName;
    std::string description;
    RuleRecord rule;
    CDataArray<StringPair> expressions;  // restraint, expression
    CDataArray<StringPair> spare;        // always empty
    CDataArray<NamedStringList> components;
    CDataArray<StringPair> customParams;  // name, value
};
