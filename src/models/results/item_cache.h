#pragma once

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
    struct Key {
        std::string_view guid;
        size_t index;
    };

    std::deque<CheckResultItem> m_items;
    std::vector<Key> m_keys;  // sorted
};
