#pragma once

#include <map>
#include <utility>
#include <vector>

#include "models/templates/template_tag.h"
#include "records/template_requests.h"

// The template summaries and details fetched so far. Built-in and personal templates are numbered apart; where only an
// id is given, it is that of a personal one.
class CZQTTemplCache {
public:
    explicit CZQTTemplCache(const CZQTTemplateTag& tagTable) : m_tagTable(tagTable) {}

    void SetTemplates(std::vector<TemplOverviewItem> templates) { m_templates = std::move(templates); }
    std::vector<TemplOverviewItem> Search(const TemplFitToParam& filter) const;
    int GetTemplateCount(int category) const;

    // Null when it is not cached.
    const TemplDetail* GetDetail(const TemplKey& key) const;
    void SetDetail(const TemplDetail& detail);
    void RemoveDetail(int templateId) { m_userDetails.erase(templateId); }

    void AddTemplate(const TemplDetail& detail);
    void RenameTemplate(const RenameTemplParam& rename);
    void RemoveTemplate(int templateId);
    void Clear();

private:
    std::vector<TemplOverviewItem>::iterator FindPersonal(int templateId);

    const CZQTTemplateTag& m_tagTable;
    std::vector<TemplOverviewItem> m_templates;
    std::map<int, TemplDetail> m_userDetails;
    std::map<int, TemplDetail> m_builtinDetails;
};
