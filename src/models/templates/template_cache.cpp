/*
 * Keeps template summaries in a list and details in two maps by id. Search and GetTemplateCount
 * read only the list and GetDetail only the maps, so a template can be in one and not in the
 * other. Adding, renaming and removing a personal template therefore deal with both.
 */
#include "models/templates/template_cache.h"

#include <algorithm>

std::vector<TemplOverviewItem> CZQTTemplCache::Search(const TemplFitToParam& filter) const {
    // The filter holds tag ids but a summary holds names, so each name is looked up in the tag
    // table on its level first.
    const auto fits = [this](int wanted, CZQTTemplateTag::Level level, const CString& name) {
        return CZQTTemplateTag::IsMatch(wanted, m_tagTable.GetIdByName(level, name));
    };
    std::vector<TemplOverviewItem> found;
    for (const TemplOverviewItem& summary : m_templates) {
        if (CZQTTemplateTag::IsMatch(filter.templateCategory, summary.key.templateCategory) &&
            fits(filter.provinceId, &TemplFilterCondition::province, summary.province) &&
            fits(filter.cityId, &TemplFilterCondition::city, summary.city) &&
            fits(filter.structTypeId, &TemplFilterCondition::structType, summary.structType)) {
            found.push_back(summary);
        }
    }
    return found;
}

int CZQTTemplCache::GetTemplateCount(int category) const {
    return std::ranges::count_if(m_templates, [category](const TemplOverviewItem& summary) {
        return CZQTTemplateTag::IsMatch(category, summary.key.templateCategory);
    });
}

const TemplDetail* CZQTTemplCache::GetDetail(const TemplKey& key) const {
    // The same id can stand for a built-in and a personal template, so the category has to pick
    // the map.
    const auto& details = key.templateCategory == kBuiltInTemplate ? m_builtinDetails : m_userDetails;
    const auto found = details.find(key.templateId);
    // The pointer stays valid until the entry is removed or the cache cleared; SetDetail with the
    // same key changes what it points to.
    return found != details.end() ? &found->second : nullptr;
}

void CZQTTemplCache::SetDetail(const TemplDetail& detail) {
    const TemplKey& key = detail.info.key;
    (key.templateCategory == kBuiltInTemplate ? m_builtinDetails : m_userDetails)[key.templateId] = detail;
}

void CZQTTemplCache::AddTemplate(const TemplDetail& detail) {
    m_templates.push_back(detail.info);
    // The detail goes to the personal ones without a look at its category, so only personal
    // templates may be added.
    m_userDetails[detail.info.key.templateId] = detail;
}

void CZQTTemplCache::RenameTemplate(const RenameTemplParam& rename) {
    if (const auto summary = FindPersonal(rename.templateId); summary != m_templates.end())
        summary->name = rename.templateName;
    if (const auto detail = m_userDetails.find(rename.templateId); detail != m_userDetails.end())
        detail->second.info.name = rename.templateName;
}

void CZQTTemplCache::RemoveTemplate(int templateId) {
    if (const auto summary = FindPersonal(templateId); summary != m_templates.end())
        m_templates.erase(summary);
    // Done even when no summary was found, since a detail can be cached without one.
    RemoveDetail(templateId);
}

void CZQTTemplCache::Clear() {
    m_templates.clear();
    m_userDetails.clear();
    m_builtinDetails.clear();
}

std::vector<TemplOverviewItem>::iterator CZQTTemplCache::FindPersonal(int templateId) {
    // Compares the whole key, so a built-in template with the same id is not taken.
    return std::ranges::find(m_templates, TemplKey{kUserTemplate, templateId}, &TemplOverviewItem::key);
}
