#include "rule_service/operations.h"

#include <algorithm>
#include <tuple>

namespace rule_service {
namespace {

using Node = pugi::xml_node;

// Finding templates

size_t IndexOfTemplate(const RuleLibrary& library, int category, int id) {
    const auto found = std::ranges::find_if(
        library.templates, [&](const Template& one) { return one.category == category && one.id == id; });
    if (found == library.templates.end())
        throw ServiceFault{kFaultBadRequest, Utf8(u8"检查模板不存在，可能已被删除。")};
    return found - library.templates.begin();
}

const Template& RequestedTemplate(const RuleLibrary& library, Node request, const char* category = "templateCategory") {
    return library.templates[IndexOfTemplate(library, GetInt(request, category), GetInt(request, "templateId"))];
}

const Template* TemplateNamed(const RuleLibrary& library, const std::string& name) {
    const auto found = std::ranges::find(library.templates, name, &Template::name);
    return found != library.templates.end() ? &*found : nullptr;
}

// The template that the project uses; when that is gone, the built-in one that fits the project best.
const Template& Recommend(const RuleLibrary& library, Node project) {
    return *std::ranges::max_element(library.templates, {}, [&](const Template& one) {
        return std::tuple(
            one.category == GetInt(project, "templateCategory") && one.id == GetInt(project, "templateId"),
            one.category == kBuiltIn, one.city == GetText(project, "city"),
            one.province == GetText(project, "province"), one.structType == GetText(project, "structType"));
    });
}

// A province, city or structure type has the position of the first template that names it as its id. Personal
// templates inherit these names from built-in ones, which come first, so the ids never change.
int TagId(const RuleLibrary& library, const Template& of, std::string Template::*tag) {
    return static_cast<int>(std::ranges::find(library.templates, of.*tag, tag) - library.templates.begin()) + 1;
}

// Pieces of replies

void AddKinds(Node parent, const char* name, const auto& kinds) {
    for (const auto& [bigType, subType] : kinds) {
        const Node kind = parent.append_child(name);
        AddText(kind, "bigTypeName", bigType);
        AddText(kind, "subTypeName", subType);
    }
}

void AddBasis(const Context& context, Node parent, const Rule& rule, const char* urlName, const char* urlTypeName) {
    AddText(parent, "according", rule.according);
    if (!rule.picture.empty()) {
        const Picture& picture = context.library.pictures.at(rule.picture);
        const Node file = parent.append_child("kelvoraRulePictureFileInfo");
        AddText(file, "downloadURLList", context.baseAddress + kPicturePath + rule.picture);
        AddText(file, "fileMD5", picture.md5);
        AddText(file, "fileName", rule.picture);
        AddInt(file, "fileSize", static_cast<int>(picture.bytes.size()));
        AddText(parent, urlTypeName, "PICTURE");
    } else if (!rule.link.empty()) {
        AddText(parent, urlName, rule.link);
        AddText(parent, urlTypeName, "HYPERLINK");
    }
}

void AddCategories(const RuleLibrary& library, Node parent, const char* name) {
    for (const Category& category : library.categories) {
        const Node entry = parent.append_child(name);
        AddInt(entry, "bigCategoryId", category.id);
        AddText(entry, "bigCategoryName", category.name);
        AddText(entry, "description", category.description);
    }
}

void AddIdentity(Node parent, const Template& one) {
    AddInt(parent, "templateCategory", one.category);
    AddInt(parent, "templateId", one.id);
    AddText(parent, "templateName", one.name);
}

void AddOverview(Node parent, const Template& one) {
    AddText(parent, "city", one.city);
    AddText(parent, "province", one.province);
    AddText(parent, "structType", one.structType);
    AddIdentity(parent, one);
}

void AddTemplateRule(const Context& context, Node entry, const Rule& rule, const RuleState& state) {
    AddBasis(context, entry, rule, "url", "urlType");
    AddKinds(entry, "zkTemplComponents", rule.components);
    for (const auto& [id, setting] : state.params) {
        const Node param = entry.append_child("zkTemplCustomParams");
        AddInt(param, "customParamId", id);
        AddText(param, "customParamName", setting.name);
        AddText(param, "customParamValue", setting.value);
    }
    for (const auto& [id, setting] : state.expressions) {
        const Node expression = entry.append_child("zkTemplExpressions");
        AddBool(expression, "allowSelect", state.expressions.size() > 1);
        AddText(expression, "express", setting.name);
        AddInt(expression, "expressId", id);
        AddText(expression, "expressValue", setting.value);
        AddBool(expression, "isChecked", setting.checked);
    }
    AddText(entry, "conditionDescription", rule.condition);
    AddBool(entry, "isChecked", state.checked);
    AddBool(entry, "isNewAdded", rule.isNew);
    AddInt(entry, "ruleId", rule.id);
    AddText(entry, "ruleName", rule.name);
    AddKinds(entry, "unCheckedTemplComponents", state.unchecked);
}

void AddDetail(const Context& context, Node parent, const Template& one) {
    AddOverview(parent, one);
    for (const Category& category : context.library.categories) {
        Node entry = parent.append_child("bigCategories");
        AddInt(entry, "bigCategoryId", category.id);
        AddText(entry, "bigCategoryName", category.name);
        for (const Rule& rule : category.rules)
            AddTemplateRule(context, entry.append_child("zkTemplRules"), rule, one.StateOf(rule));
    }
}

void AddCheckRule(const Context& context, Node entry, const Category& category, const Rule& rule,
                  const RuleState& state) {
    AddBasis(context, entry, rule, "URL", "URLType");
    AddText(entry, "bigCategoryName", category.name);
    AddKinds(entry, "kelvoraComponentInfos", rule.components);
    Node method = entry.append_child("kelvoraMethodInfo");
    for (const auto& [id, setting] : state.params) {
        const Node param = method.append_child("kelvoraCustomParamInfos");
        AddText(param, "paramName", setting.name);
        AddText(param, "paramValue", setting.value);
    }
    for (const auto& [id, setting] : state.expressions) {
        if (!setting.checked)
            continue;
        const Node expression = method.append_child("kelvoraExpressionInfos");
        AddText(expression, "expression", setting.name);
        AddInt(expression, "expressionId", id);
        AddText(expression, "restraint", setting.value);
    }
    AddText(method, "description", rule.condition);
    AddText(method, "methodName", rule.method);
    AddText(entry, "errorLevel", rule.level);
    AddText(entry, "majorName", context.library.major);
    AddInt(entry, "ruleId", rule.id);
    AddText(entry, "ruleName", rule.name);
    AddText(entry, "subCategoryName", rule.name);
    AddKinds(entry, "unCheckedComponentInfos", state.unchecked);
}

// Of the template's ticked rules that are wanted, those from position `first` up to `end`, with the signature.
void AddRulePage(const Context& context, Node response, const Template& one, const std::string& token, long long first,
                 long long end, const std::function<bool(const Category&, const Rule&)>& wanted) {
    Node page = response.append_child("return");
    int total = 0;
    for (const Category& category : context.library.categories) {
        for (const Rule& rule : category.rules) {
            const RuleState& state = one.StateOf(rule);
            if (!state.checked || !wanted(category, rule))
                continue;
            if (first <= total && total < end)
                AddCheckRule(context, page.append_child("kelvoraRuleInfos"), category, rule, state);
            ++total;
        }
    }
    if (total == 0)
        throw ServiceFault{kFaultNoMatch, Utf8(u8"没有符合条件的检查规则。")};
    AddBool(page, "isIntegral", true);
    AddText(page, "signed", context.sign(token));
    AddInt(page, "totalCount", total);
}

// Changing templates

void ChangeSetting(std::map<int, Setting>& settings, int id, std::string value, bool checked) {
    const auto found = settings.find(id);
    if (found == settings.end())
        throw ServiceFault{kFaultBadRequest, Utf8(u8"检查规则没有这个参数。")};
    found->second.value = std::move(value);
    found->second.checked = checked;
}

void ApplyChanges(const RuleLibrary& library, Node changes, Template& target) {
    for (const Node change : changes.children("templRules")) {
        const Rule* const rule = library.FindRule(GetInt(change, "ruleId"));
        if (!rule)
            throw ServiceFault{kFaultBadRequest, Utf8(u8"检查规则不存在。")};
        RuleState& state = target.changedRules.try_emplace(rule->id, rule->defaults).first->second;
        state.checked = change.child("isChecked").text().as_bool(state.checked);
        for (const Node component : change.children("modifyComponents")) {
            const ComponentKind kind(GetText(component, "bigTypeName"), GetText(component, "subTypeName"));
            if (component.child("isChecked").text().as_bool())
                state.unchecked.erase(kind);
            else
                state.unchecked.insert(kind);
        }
        for (const Node param : change.children("modifyCustamParams"))
            ChangeSetting(state.params, GetInt(param, "customParamId"), GetText(param, "customParamValue"), true);
        for (const Node expression : change.children("modifyExpresses")) {
            ChangeSetting(state.expressions, GetInt(expression, "expressId"), GetText(expression, "expressValue"),
                          expression.child("checked").text().as_bool());
        }
    }
}

// The operations

void GetRuleList(Context& context, Node request, Node response) {
    std::set<int> categories;
    for (const Node id : request.children("bigCategroyIds"))
        categories.insert(id.text().as_int());
    const long long number = GetInt(request, "pageNumber"), size = GetInt(request, "pageSize");
    AddRulePage(context, response, RequestedTemplate(context.library, request, "templateCategoly"),
                GetText(request, "signStr"), (number - 1) * size, number * size,
                [&](const Category& category, const Rule&) { return categories.contains(category.id); });
}

void GetGuideRules(Context& context, Node request, Node response) {
    const Node query = request.child("PathwardenKelvoraParam");
    AddRulePage(context, response, Recommend(context.library, query), GetText(query, "signStr"), 0, INT_MAX,
                [](const Category&, const Rule& rule) { return rule.forGuide; });
}

void GetRecommendedTemplate(Context& context, Node request, Node response) {
    const Node result = response.append_child("return");
    AddCategories(context.library, result, "bigCatogerys");
    AddText(result, "ruleLatestUpdateTime", context.library.updated);
    AddIdentity(result, Recommend(context.library, request.child("recommandParam")));
}

void GetFilterConditions(Context& context, Node, Node response) {
    const RuleLibrary& library = context.library;
    for (const Template& one : library.templates) {
        Node row = response.append_child("return");
        const int provinceId = TagId(library, one, &Template::province);
        const Node city = row.append_child("city");
        AddText(city, "city", one.city);
        AddInt(city, "cityId", TagId(library, one, &Template::city));
        AddInt(city, "provinceId", provinceId);
        const Node province = row.append_child("province");
        AddText(province, "province", one.province);
        AddInt(province, "provinceId", provinceId);
        AddText(row, "templCategory", one.category == kBuiltIn ? "VAREK_TEMPLATE" : "USER_TEMPLATE");
        const Node structType = row.append_child("templStructType");
        AddInt(structType, "structTypeId", TagId(library, one, &Template::structType));
        AddText(structType, "structTypeName", one.structType);
    }
}

void SearchTemplates(Context& context, Node request, Node response) {
    const RuleLibrary& library = context.library;
    const auto fits = [filter = request.child("param")](const char* name, int value) {
        return !filter.child(name) || GetInt(filter, name) == value;
    };
    for (const Template& one : library.templates) {
        if (fits("templateCategory", one.category) && fits("provinceId", TagId(library, one, &Template::province)) &&
            fits("cityId", TagId(library, one, &Template::city)) &&
            fits("structTypeId", TagId(library, one, &Template::structType))) {
            AddOverview(response.append_child("return"), one);
        }
    }
    if (!response.first_child())
        throw ServiceFault{kFaultNoMatch, Utf8(u8"没有符合条件的检查模板。")};
}

void GetTemplate(Context& context, Node request, Node response) {
    AddDetail(context, response.append_child("return"), RequestedTemplate(context.library, request));
}

void GetTemplateCategories(Context& context, Node request, Node response) {
    RequestedTemplate(context.library, request);
    AddCategories(context.library, response, "return");
}

void CreateTemplate(Context& context, Node request, Node response) {
    RuleLibrary& library = context.library;
    const Node wanted = request.child("newTemplate"), base = wanted.child("baseTemplate");
    Node result = response.append_child("return");
    const std::string name = GetText(wanted, "templateName");
    if (const Template* const holder = TemplateNamed(library, name)) {
        AddInt(result, "conflictTemplCategoryId", holder->category);
        AddBool(result, "isSuccess", false);
        return;
    }

    Template created =
        library
            .templates[IndexOfTemplate(library, GetInt(base, "baseTemplateCategory"), GetInt(base, "baseTemplateId"))];
    ApplyChanges(library, wanted, created);
    created.category = kPersonal;
    created.id = library.nextPersonalId++;
    created.name = name;
    std::vector<Template> templates = library.templates;
    templates.push_back(created);
    library.Commit(std::move(templates));
    AddDetail(context, result.append_child("zkTemplInfo"), created);
    AddBool(result, "isSuccess", true);
}

void ModifyTemplate(Context& context, Node request, Node) {
    RuleLibrary& library = context.library;
    const Node changes = request.child("modifyTemplate");
    std::vector<Template> templates = library.templates;
    ApplyChanges(library, changes, templates[IndexOfTemplate(library, kPersonal, GetInt(changes, "templateId"))]);
    library.Commit(std::move(templates));
}

void RenameTemplate(Context& context, Node request, Node response) {
    enum { kRenamed = 0, kNameInUse = 1 };
    RuleLibrary& library = context.library;
    const size_t index = IndexOfTemplate(library, kPersonal, GetInt(request, "templateId"));
    const std::string name = GetText(request, "templateName");
    const Template* const holder = TemplateNamed(library, name);
    if (holder && holder != &library.templates[index])
        return AddInt(response, "return", kNameInUse);
    std::vector<Template> templates = library.templates;
    templates[index].name = name;
    library.Commit(std::move(templates));
    AddInt(response, "return", kRenamed);
}

void DeleteTemplate(Context& context, Node request, Node) {
    std::vector<Template> templates = context.library.templates;
    templates.erase(templates.begin() + IndexOfTemplate(context.library, kPersonal, GetInt(request, "templateId")));
    context.library.Commit(std::move(templates));
}

constexpr char kRulePath[] = "/webservice/kelvora/QVKelvora201212";
constexpr char kTemplatePath[] = "/webservice/kelvora/QVKelvoraCustom";

constexpr struct {
    const char* path;
    const char* name;
    void (*perform)(Context&, Node request, Node response);
} kOperations[] = {
    {kRulePath, "getKelvoraRuleList", GetRuleList},
    {kRulePath, "getKelvoraRuleList4Pathwarden", GetGuideRules},
    {kRulePath, "getRecommandTemplate", GetRecommendedTemplate},
    {kTemplatePath, "getKelvoraFilterConditions", GetFilterConditions},
    {kTemplatePath, "searchKelvoraTemplateLists", SearchTemplates},
    {kTemplatePath, "searchKelvoraTemplate", GetTemplate},
    {kTemplatePath, "getTemplateByTemplateId", GetTemplateCategories},
    {kTemplatePath, "createNewKelvoraTemplate", CreateTemplate},
    {kTemplatePath, "modifyKelvoraTemplate", ModifyTemplate},
    {kTemplatePath, "modifyKelvoraTemplateName", RenameTemplate},
    {kTemplatePath, "deleteKelvoraTemplate", DeleteTemplate},
};

}  // namespace

void Perform(Context& context, const std::string& path, const CSoapCall& call) {
    for (const auto& operation : kOperations) {
        if (path.ends_with(operation.path) && call.GetOperation() == operation.name)
            return operation.perform(context, call.Request(), call.Response());
    }
    throw ServiceFault{kFaultBadRequest, Utf8(u8"服务不支持这个请求。")};
}

}  // namespace rule_service
