#include "models/results/item_cache.h"

#include <algorithm>

ResultItemCache::ResultItemCache(const std::vector<ReadError>& errors) {
    m_marks.reserve(errors.size());
    for (const ReadError& error : errors) {
        const CheckResultItem& item = error.mapped();
        m_marks.push_back({item.guid, item.levels, item.ignored, item.fixed});
    }
    m_keys.reserve(m_marks.size());
    // Backwards, so that the later of two equal keys comes first.
    for (size_t index = m_marks.size(); index-- > 0;)
        m_keys.push_back({Sortable(m_marks[index].guid), index});
    std::ranges::stable_sort(m_keys, {}, &Key::guid);
    m_keys.erase(std::ranges::unique(m_keys, {}, &Key::guid).begin(), m_keys.end());
}

ResultItemCache::Marks* ResultItemCache::Find(const CString& guid) {
    const SortableGuid wanted = Sortable(guid);
    const auto key = std::ranges::lower_bound(m_keys, wanted, {}, &Key::guid);
    return key != m_keys.end() && key->guid == wanted ? &m_marks[key->index] : nullptr;
}

CheckResultItemMap ResultItemCache::Hand(std::vector<ReadError> errors) const {
    // The errors go in by the order of their GUIDs, which is not the file's: fetching each some steps ahead spares
    // most of the waits for memory.
    constexpr size_t kAhead = 8;
    const auto errorAt = [&](size_t position) -> ReadError* {
        const size_t index = position < m_keys.size() ? m_keys[position].index : errors.size();
        return index < errors.size() && !errors[index].empty() ? &errors[index] : nullptr;
    };
    CheckResultItemMap map;
    for (size_t position = 0; position < m_keys.size(); ++position) {
        if (const ReadError* const ahead = errorAt(position + kAhead))
            __builtin_prefetch(&ahead->mapped());
        ReadError* const error = errorAt(position);
        if (!error)
            continue;
        const Marks& marks = m_marks[m_keys[position].index];
        error->mapped().ignored = marks.ignored;
        error->mapped().fixed = marks.fixed;
        map.insert(map.end(), std::move(*error));
    }
    return map;
}

ResultItemCache::SortableGuid ResultItemCache::Sortable(const CString& guid) {
    const std::string_view text = guid.View();
    uint64_t start = 0;
    for (size_t i = 0; i < sizeof start; ++i)
        start = start << 8 | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return {start, text};
}
