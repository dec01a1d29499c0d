/*
 * Answers the four filter boxes from one flat list of rows, each a combination of category,
 * province, city and structure type. FillTagList does the work for all of them: it picks the rows
 * that match the given ids and gathers the tags of one level. AddTemplate extends the rows after a
 * template is created, so the lists can follow without a new fetch.
 */
#include "models/templates/template_tag.h"

#include <algorithm>
#include <map>

namespace {

TemplTagList OnlyAll() {
    return {{{kAnyId, "全部"}}, kAnyId};
}

}  // namespace

void CZQTTemplateTag::SetConditions(std::vector<TemplFilterCondition> rows) {
    m_rows = std::move(rows);
}

// A name that no row has yet gets kNoId, and FillTagList leaves that tag out; the row still counts
// for its other levels.
void CZQTTemplateTag::AddTemplate(const TemplOverviewItem& summary) {
    const auto tag = [this](Level level, const CString& name) { return TemplIdName{GetIdByName(level, name), name}; };
    // The category is named here, since the service lists no row for it before the user's first template.
    AddRow({{kUserTemplate, kUserTemplateName},
            tag(&TemplFilterCondition::province, summary.province),
            tag(&TemplFilterCondition::city, summary.city),
            tag(&TemplFilterCondition::structType, summary.structType)});
}

void CZQTTemplateTag::AddRow(const TemplFilterCondition& row) {
    if (std::ranges::find(m_rows, row) == m_rows.end())
        m_rows.push_back(row);
}

TemplTagList CZQTTemplateTag::GetCategoryTags() const {
    TemplTagList list = FillTagList(&TemplFilterCondition::category, kAnyId, kAnyId, kAnyId);
    // The first entry, "全部", stays in front of the sorted names; OnlyAll guarantees that it is
    // there.
    std::ranges::sort(list.items.begin() + 1, list.items.end(), {}, &TemplIdName::name);
    return list;
}

TemplTagList CZQTTemplateTag::GetProvinceTags(int category) const {
    return FillTagList(&TemplFilterCondition::province, category, kAnyId, kAnyId);
}

TemplTagList CZQTTemplateTag::GetCityTags(int category, int province) const {
    return province == kAnyId ? OnlyAll() : FillTagList(&TemplFilterCondition::city, category, province, kAnyId);
}

TemplTagList CZQTTemplateTag::GetStructTypeTags(int category, int province, int city) const {
    return FillTagList(&TemplFilterCondition::structType, category, province, city);
}

int CZQTTemplateTag::GetIdByName(Level level, const CString& name) const {
    for (auto row = m_rows.rbegin(); row != m_rows.rend() && !name.IsEmpty(); ++row) {
        if (((*row).*level).name == name)
            return ((*row).*level).id;
    }
    return kNoId;
}

TemplTagList CZQTTemplateTag::FillTagList(Level level, int category, int province, int city) const {
    // Keyed by id, so a tag that occurs in many rows is listed once, under its name in the last
    // matching row. Rows with the provinces 5, 3 and 5 give "全部", 3, 5.
    std::map<int, CString> names;
    for (const TemplFilterCondition& row : m_rows) {
        // A tag without an id could not be told from "全部".
        const TemplIdName& tag = row.*level;
        if (tag.id != kNoId && !tag.name.IsEmpty() && IsMatch(category, row.category.id) &&
            IsMatch(province, row.province.id) && IsMatch(city, row.city.id)) {
            names[tag.id] = tag.name;
        }
    }
    TemplTagList list = OnlyAll();
    for (const auto& [id, name] : names)
        list.items.push_back({id, name});
    return list;
}
