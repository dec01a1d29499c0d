#include "models/results/item_cache.h"

#include <algorithm>

void ResultItemCache::Add(const CheckResultItem& item) {
    // While the GUID's bytes are still at hand: reading them again later, for each error, waits for memory.
    m_keys.push_back({Sortable(item.guid), m_marks.size()});
    m_marks.push_back({item.guid, item.levels, item.ignored, item.fixed});
}

void ResultItemCache::Seal() {
    // Of two equal keys, the later comes first and stays.
    std::ranges::sort(
        m_keys, [](const Key& a, const Key& b) { return a.guid < b.guid || (a.guid == b.guid && a.index > b.index); });
    m_keys.erase(std::ranges::unique(m_keys, {}, &Key::guid).begin(), m_keys.end());
}

ResultItemCache::Marks* ResultItemCache::Find(const CString& guid) {
    const SortableGuid wanted = Sortable(guid);
    const auto key = std::ranges::lower_bound(m_keys, wanted, {}, &Key::guid);
    return key != m_keys.end() && key->guid == wanted ? &m_marks[key->index] : nullptr;
}

CheckResultItemMap ResultItemCache::Hand(std::vector<ReadError> errors) const {
    // The errors go in by the order of their GUIDs, which is not the file's: each is fetched in steps ahead of its
    // turn, its handle, then its node, then its GUID's bytes, which spares most of the waits for memory.
    constexpr size_t kAhead = 8;
    const auto errorAt = [&](size_t position) -> ReadError* {
        const size_t index = position < m_keys.size() ? m_keys[position].index : errors.size();
        return index < errors.size() && !errors[index].empty() ? &errors[index] : nullptr;
    };
    CheckResultItemMap map;
    for (size_t position = 0; position < m_keys.size(); ++position) {
        if (position + 3 * kAhead < m_keys.size() && m_keys[position + 3 * kAhead].index < errors.size())
            __builtin_prefetch(&errors[m_keys[position + 3 * kAhead].index]);
        if (const ReadError* const ahead = errorAt(position + 2 * kAhead))
            __builtin_prefetch(&ahead->mapped());
        if (const ReadError* const ahead = errorAt(position + kAhead))
            __builtin_prefetch(ahead->key().GetString());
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
