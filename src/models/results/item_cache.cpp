#include "models/results/item_cache.h"

#include <algorithm>

ResultItemCache::ResultItemCache(std::deque<CheckResultItem> items) : m_items(std::move(items)) {
    m_keys.reserve(m_items.size());
    // Backwards, so that the later of two equal keys comes first.
    for (size_t index = m_items.size(); index-- > 0;)
        m_keys.push_back({Sortable(m_items[index].guid), index});
    std::ranges::stable_sort(m_keys, {}, &Key::guid);
    m_keys.erase(std::ranges::unique(m_keys, {}, &Key::guid).begin(), m_keys.end());
}

CheckResultItem* ResultItemCache::Find(const CString& guid) {
    const SortableGuid wanted = Sortable(guid);
    const auto key = std::ranges::lower_bound(m_keys, wanted, {}, &Key::guid);
    return key != m_keys.end() && key->guid == wanted ? &m_items[key->index] : nullptr;
}

CheckResultItemMap ResultItemCache::ToMap() const {
    CheckResultItemMap map;
    for (const Key& key : m_keys)
        map.emplace_hint(map.end(), m_items[key.index].guid, m_items[key.index]);
    return map;
}

ResultItemCache::SortableGuid ResultItemCache::Sortable(const CString& guid) {
    const std::string_view text = guid.View();
    uint64_t start = 0;
    for (size_t i = 0; i < sizeof start; ++i)
        start = start << 8 | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return {start, text};
}
