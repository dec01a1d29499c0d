#pragma once

#include <string>
#include <vector>

#include "afx/cstring.h"
#include "records/rule_records.h"

// Check templates as the commands, the template model and the template windows pass them round. All are plain values,
// with texts in the system's code page.

// The categories of templates. The service may name others, so records hold them as numbers.
constexpr int kBuiltInTemplate = 0;
constexpr int kUserTemplate = 1;
inline constexpr char kUserTemplateName[] = "我的检查模板";

struct TemplKey {
    int templateCategory = kNoId;
    int templateId = kNoId;

    bool operator==(const TemplKey&) const = default;
};

// One template in a list.
struct TemplOverviewItem {
    TemplKey key;
    CString name;
    CString structType;
    CString province;
    CString city;
};

// The template that a check uses.
struct RecommendTemplInfo {
    int templateId = kNoId;
    CString templateName;
    int templateCategory = kNoId;
};

// Rules.

struct TemplRulePicture {
    CString md5;
    int size = 0;
    std::vector<CString> urls;
};

enum class TemplParamKind { Custom = 0, Expression = 1 };

struct TemplParamValue {
    int id = kNoId;
    TemplParamKind kind = TemplParamKind::Custom;
    BOOL checked = FALSE;
    CString value;

    bool operator==(const TemplParamValue&) const = default;
};

struct TemplParamInfo : TemplParamValue {
    CString name;  // of a custom parameter, or the text of an expression
    BOOL allowSelect = FALSE;
};

// What a rule of a template has both as received and as shown.
struct TemplRuleBase {
    int ruleId = kNoId;
    BOOL isNewAdded = FALSE;
    BOOL isChecked = FALSE;
    CString ruleName;
    CString conditionDescription;
    CString according;
    CString urlType;  // kUrlTypePicture: `picture` is filled and `url` is empty
    CString url;
    TemplRulePicture picture;
    std::vector<TemplParamInfo> params;  // the custom parameters, then the expressions
};

// A template as received.

struct TemplRuleInfo : TemplRuleBase {
    std::vector<TextPair> components;
    std::vector<TextPair> uncheckedComponents;
};

struct TemplBigCategoryInfo {
    CString name;
    std::vector<TemplRuleInfo> rules;
};

struct GET_TEMP_DETAIL_RES {
    TemplOverviewItem info;
    std::vector<TemplBigCategoryInfo> bigCategories;
};

// A template as shown, its components resolved against the project's.

struct TemplSubclassState {
    CString name;
    BOOL checked = FALSE;
};

struct TemplComponentState {
    CString name;
    std::vector<TemplSubclassState> subclasses;
};

struct TemplRuleItem : TemplRuleBase {
    std::vector<TemplComponentState> components;
};

struct TemplBigCategoryItem {
    CString name;
    std::vector<TemplRuleItem> rules;
};

struct TemplDetail {
    TemplOverviewItem info;
    std::vector<TemplBigCategoryItem> bigCategories;
};

// Changes to rules.

struct TemplComponentChange {
    CString subclass;
    BOOL checked = FALSE;
    CString className;
};

struct TemplRuleChange {
    int ruleId = kNoId;
    BOOL checked = FALSE;
    std::vector<TemplParamValue> params;
    std::vector<TemplComponentChange> components;
};

struct TemplComponentParam {
    CString first;   // the class
    CString second;  // the subclass
    bool checked = false;
};

// The state of one rule in the rule tree.
struct TemplRuleState {
    int ruleId = kNoId;
    BOOL checked = FALSE;
    std::vector<TemplParamValue> params;
    std::vector<TemplComponentParam> components;
};

// Filters.

struct TemplIdName {
    int id = kNoId;
    CString name;
};

// One combination for which the service has templates.
struct TemplFilterCondition {
    TemplIdName category;
    TemplIdName province;
    TemplIdName city;
    TemplIdName structType;

    // Names do not count.
    bool operator==(const TemplFilterCondition& other) const {
        return category.id == other.category.id && province.id == other.province.id && city.id == other.city.id &&
               structType.id == other.structType.id;
    }
};

// The entries of one filter box.
struct TemplTagList {
    std::vector<TemplIdName> items;
    int selectedId = kAnyId;
};

// What the template manager opens with.
struct ZQTTemplUIInitData {
    TemplTagList categories;
    TemplTagList provinces;
    TemplTagList cities;
    TemplTagList structTypes;
    std::vector<TemplOverviewItem> templates;
    TemplDetail currentDetail;
};

// What the new and save-as dialogs open with.
struct NewTempletData {
    TemplTagList categories;
    TemplTagList provinces;
    TemplTagList cities;
    TemplTagList structTypes;
    std::vector<TemplOverviewItem> templates;
    TemplKey baseTemplate;
    std::vector<TemplRuleChange> ruleChanges;
};
