#pragma once

#include <vector>

#include "records/template_records.h"

// The combinations of category, province, city and structure type for which the service has templates, and the choice
// lists of the four filter boxes that follow from them. Each list begins with "全部", which is selected.
class CZQTTemplateTag {
public:
    // One of a row's four levels, such as &TemplFilterCondition::city.
    using Level = TemplIdName TemplFilterCondition::*;

    static bool IsMatch(int filter, int value) { return filter == kAnyId || filter == value; }

    void SetConditions(std::vector<TemplFilterCondition> rows);
    // Enters a template that the user has just created.
    void AddTemplate(const TemplOverviewItem& summary);
    bool IsEmpty() const { return m_rows.empty(); }
    void Clear() { m_rows.clear(); }

    // In the order of the names; the other three are in the order of the ids.
    TemplTagList GetCategoryTags() const;
    TemplTagList GetProvinceTags(int category) const;
    // Cities are offered only within one province.
    TemplTagList GetCityTags(int category, int province) const;
    TemplTagList GetStructTypeTags(int category, int province, int city) const;

    // kNoId for a name that no row has. The last row with the name counts.
    int GetIdByName(Level level, const CString& name) const;

private:
    void AddRow(const TemplFilterCondition& row);
    TemplTagList FillTagList(Level level, int category, int province, int city) const;

    std::vector<TemplFilterCondition> m_rows;
};
