#pragma once

#include <mutex>
#include <vector>

#include "records/rule_records.h"

// A list of check categories that one thread replaces while others read it.
class CCategoryList {
public:
    std::vector<KelvoraBigCategoryInfo> Get() const {
        const std::lock_guard lock(m_lock);
        return m_categories;
    }
    void Replace(std::vector<KelvoraBigCategoryInfo> categories) {
        const std::lock_guard lock(m_lock);
        m_categories = std::move(categories);
    }

private:
    mutable std::mutex m_lock;
    std::vector<KelvoraBigCategoryInfo> m_categories;
};

// Those of the current template, in the service's order. The template model keeps it up to date.
inline CCategoryList g_TemplateCategories;
