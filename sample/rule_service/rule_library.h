#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What the service knows. All texts are UTF-8.
namespace rule_service {

// Class and subclass; "*" stands for all.
using ComponentKind = std::pair<std::string, std::string>;

// A custom parameter or an expression. The two kinds are numbered apart.
struct Setting {
    std::string name;
    std::string value;
    bool checked = true;
};

// What a template can change of a rule.
struct RuleState {
    bool checked = true;
    std::map<int, Setting> params;
    std::map<int, Setting> expressions;
    std::set<ComponentKind> unchecked;
};

struct Rule {
    int id = 0;
    std::string name, level, method, condition, according, link, picture;
    bool forGuide = false;
    bool isNew = false;
    std::vector<ComponentKind> components;
    RuleState defaults;
};

struct Category {
    int id = 0;
    std::string name, description;
    std::vector<Rule> rules;
};

enum TemplateCategory { kBuiltIn = 0, kPersonal = 1 };

struct Template {
    int category = kBuiltIn;
    int id = 0;  // the two categories are numbered apart
    std::string name, province, city, structType;
    std::map<int, RuleState> changedRules;

    const RuleState& StateOf(const Rule& rule) const;
};

struct Picture {
    std::string bytes, md5;
};

// The rules, their pictures and the templates. Not locked.
struct RuleLibrary {
    // Reads the data folder, and the personal templates from `store` if there is one. Throws when it cannot.
    RuleLibrary(const std::filesystem::path& dataFolder, std::filesystem::path store);

    const Rule* FindRule(int id) const;
    // Makes `changed` the templates, once the personal ones among them are in the store.
    void Commit(std::vector<Template> changed);

    std::string major, updated;
    std::vector<Category> categories;
    std::map<std::string, Picture> pictures;
    std::vector<Template> templates;
    int nextPersonalId = 1;  // ids of deleted templates are not used again

private:
    std::filesystem::path m_store;
};

}  // namespace rule_service
