#include "rule_service/rule_library.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

#include "rule_service/files.h"
#include "rule_service/signer.h"

namespace rule_service {
namespace {

pugi::xml_document LoadXml(const std::filesystem::path& path) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_file(path.c_str()); !result)
        throw std::runtime_error(path.filename().string() + ": " + result.description());
    return document;
}

std::string Text(pugi::xml_node element, const char* attribute) {
    return element.attribute(attribute).value();
}

int Id(pugi::xml_node element) {
    return element.attribute("Id").as_int();
}

ComponentKind ReadKind(pugi::xml_node element) {
    return {Text(element, "Class"), Text(element, "Subclass")};
}

void ReadSettings(pugi::xml_node rule, const char* kind, std::map<int, Setting>& settings) {
    for (const pugi::xml_node element : rule.children(kind)) {
        Setting& setting = settings[Id(element)];
        setting.name = element.attribute("Name").as_string(setting.name.c_str());
        setting.value = Text(element, "Value");
        setting.checked = element.attribute("Checked").as_bool(true);
    }
}

RuleState ReadState(pugi::xml_node rule, RuleState state) {
    state.checked = rule.attribute("Checked").as_bool(true);
    ReadSettings(rule, "Param", state.params);
    ReadSettings(rule, "Expression", state.expressions);
    for (const pugi::xml_node element : rule.children("Unchecked"))
        state.unchecked.insert(ReadKind(element));
    return state;
}

Rule ReadRule(pugi::xml_node element) {
    Rule rule{Id(element),
              Text(element, "Name"),
              Text(element, "Level"),
              Text(element, "Method"),
              Text(element, "Condition"),
              Text(element, "According"),
              Text(element, "Link"),
              Text(element, "Picture"),
              element.attribute("Guide").as_bool(),
              element.attribute("New").as_bool(),
              {},
              ReadState(element, {})};
    for (const pugi::xml_node component : element.children("Component"))
        rule.components.push_back(ReadKind(component));
    return rule;
}

void ReadTemplates(pugi::xml_node root, TemplateCategory category, RuleLibrary& library) {
    for (const pugi::xml_node element : root.children("Template")) {
        Template& read =
            library.templates.emplace_back(category, Id(element), Text(element, "Name"), Text(element, "Province"),
                                           Text(element, "City"), Text(element, "StructType"));
        for (const pugi::xml_node changed : element.children("Rule")) {
            if (const Rule* const rule = library.FindRule(Id(changed)))
                read.changedRules[rule->id] = ReadState(changed, rule->defaults);
        }
    }
}

pugi::xml_node AddElement(pugi::xml_node parent, const char* name,
                          std::initializer_list<std::pair<const char*, std::string>> attributes) {
    pugi::xml_node element = parent.append_child(name);
    for (const auto& [key, value] : attributes)
        element.append_attribute(key) = value.c_str();
    return element;
}

void WriteState(pugi::xml_node parent, int ruleId, const RuleState& state) {
    using std::to_string;
    const auto rule = AddElement(parent, "Rule", {{"Id", to_string(ruleId)}, {"Checked", to_string(state.checked)}});
    for (const auto& [kind, settings] : {std::pair("Param", &state.params), {"Expression", &state.expressions}}) {
        for (const auto& [id, setting] : *settings)
            AddElement(rule, kind,
                       {{"Id", to_string(id)}, {"Value", setting.value}, {"Checked", to_string(setting.checked)}});
    }
    for (const auto& [name, subclass] : state.unchecked)
        AddElement(rule, "Unchecked", {{"Class", name}, {"Subclass", subclass}});
}

}  // namespace

const RuleState& Template::StateOf(const Rule& rule) const {
    const auto found = changedRules.find(rule.id);
    return found != changedRules.end() ? found->second : rule.defaults;
}

RuleLibrary::RuleLibrary(const std::filesystem::path& dataFolder, std::filesystem::path store)
    : m_store(std::move(store)) {
    const pugi::xml_document document = LoadXml(dataFolder / "rules.xml");
    const pugi::xml_node root = document.document_element();
    major = Text(root, "Major");
    updated = Text(root, "Updated");
    for (const pugi::xml_node element : root.children("Category")) {
        Category& category = categories.emplace_back(Id(element), Text(element, "Name"), Text(element, "Description"));
        for (const pugi::xml_node rule : element.children("Rule"))
            category.rules.push_back(ReadRule(rule));
    }
    for (const auto& file : std::filesystem::directory_iterator(dataFolder / "pictures")) {
        const std::string bytes = ReadWholeFile(file);
        pictures[file.path().filename().string()] = {bytes, Md5Hex(bytes)};
    }
    ReadTemplates(root, kBuiltIn, *this);

    if (!m_store.empty() && std::filesystem::exists(m_store)) {
        const pugi::xml_document stored = LoadXml(m_store);
        nextPersonalId = stored.document_element().attribute("NextId").as_int(nextPersonalId);
        ReadTemplates(stored.document_element(), kPersonal, *this);
    }
}

const Rule* RuleLibrary::FindRule(int id) const {
    for (const Category& category : categories) {
        for (const Rule& rule : category.rules) {
            if (rule.id == id)
                return &rule;
        }
    }
    return nullptr;
}

void RuleLibrary::Commit(std::vector<Template> changed) {
    if (!m_store.empty()) {
        pugi::xml_document document;
        const pugi::xml_node root = AddElement(document, "Templates", {{"NextId", std::to_string(nextPersonalId)}});
        for (const Template& one : changed) {
            if (one.category != kPersonal)
                continue;
            const pugi::xml_node element = AddElement(root, "Template",
                                                      {{"Id", std::to_string(one.id)},
                                                       {"Name", one.name},
                                                       {"Province", one.province},
                                                       {"City", one.city},
                                                       {"StructType", one.structType}});
            for (const auto& [ruleId, state] : one.changedRules)
                WriteState(element, ruleId, state);
        }
        std::ostringstream text;
        document.save(text, "  ");
        ReplaceWholeFile(m_store, text.view());
    }
    templates = std::move(changed);
}

}  // namespace rule_service
