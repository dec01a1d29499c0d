#pragma once

#include <cstdint>
#include <vector>

#include "models/results/result_item.h"

// One error as read, in the node that will hold it in the answer's map, so that it is made once and never copied.
using ReadError = CheckResultItemMap::node_type;

// What a result model keeps of the errors that it has handed out: their GUIDs, their marks, and their groups, of which
// a mark changes the counts. The errors themselves go to the caller whole; a later request reads them again from the
// document, which keeps them, in the same order, and they get the marks kept here. Sorting the GUIDs once is much
// faster than entering each error into a map.
class ResultItemCache {
public:
    struct Marks {
        CString guid;
        ResultLevels levels;
        bool ignored = false;
        bool fixed = false;
    };

    // Takes the error's marks as they are, in the order of the errors. Of two errors with one GUID the later stays.
    void Add(const CheckResultItem& item);
    // After the last Add.
    void Seal();

    // Null when there is no such error.
    Marks* Find(const CString& guid);
    // `errors` are those added, in their order, or the same read again; they answer with the marks kept.
    CheckResultItemMap Hand(std::vector<ReadError> errors) const;

private:
    // The first bytes of a GUID as a number, which settles most comparisons, and the whole of it.
    using SortableGuid = std::pair<uint64_t, std::string_view>;
    static SortableGuid Sortable(const CString& guid);

    struct Key {
        SortableGuid guid;  // views the GUID of the error's marks
        size_t index;
    };

    std::vector<Marks> m_marks;  // in the order of the errors
    std::vector<Key> m_keys;     // sorted, one for each GUID
};
