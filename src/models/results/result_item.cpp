/*
 * Keeps an error's groups in a linked list whose entries are never changed once made, so that
 * copies can share them: Set builds new entries and moves only this object's head.
 */
#include "models/results/result_item.h"

const ResultGroupInfo* ResultLevels::Find(const char* level) const {
    const std::string_view wanted = level;
    for (const Entry* entry = m_first.get(); entry; entry = entry->next.get()) {
        if (entry->level == wanted)
            return &entry->group;
    }
    return nullptr;
}

const CString& ResultLevels::NameOf(const char* level) const {
    static const CString kNone;
    const ResultGroupInfo* const group = Find(level);
    return group ? group->name : kNone;
}

void ResultLevels::Set(const char* level, ResultGroupInfo group) {
    std::shared_ptr<const Entry> others = m_first;
    // Other lists may share the entries, so the rest is copied: replacing B in A, B, C gives B, C,
    // A.
    if (Find(level)) {
        others.reset();
        for (const Entry* entry = m_first.get(); entry; entry = entry->next.get()) {
            if (entry->level != level)
                others = std::make_shared<Entry>(entry->level, entry->group, others);
        }
    }
    m_first = std::make_shared<Entry>(level, std::move(group), std::move(others));
}
