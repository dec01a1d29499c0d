#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "models/results/result_item.h"

// The errors of one result file by GUID. Sorting them once is much faster than entering each into a map.
class ResultItemCache {
public:
    // Of two errors with one GUID the later stays.
    explicit ResultItemCache(std::deque<CheckResultItem> items = {});

    // Null when there is no such error. The caller leaves its GUID as it is.
    CheckResultItem* Find(const CString& guid);
    CheckResultItemMap ToMap() const;

private:
    // The first bytes of a GUID as a number, which settles most comparisons, and the whole of it.
    using SortableGuid = std::pair<uint64_t, std::string_view>;
    static SortableGuid Sortable(const CString& guid);

    struct Key {
        SortableGuid guid;
        size_t index;
    };

    std::deque<CheckResultItem> m_items;
    std::vector<Key> m_keys;  // sorted
};
