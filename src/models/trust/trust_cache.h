#pragma once

#include <map>
#include <memory>

#include "models/trust/trust_types.h"

// The one loaded T of each trust list, by the exact text of its path. An object that is still in use outlives Release,
// and requests go on finding it: two objects for one file would overwrite each other's changes.
template <class T>
class TrustCache {
public:
    static std::shared_ptr<T> Get(const CString& path, const CString& version) {
        const CSAutoLock lock(GetTrustLock());
        Entry& entry = s_entries[path];
        if (!entry.kept)
            entry.kept = entry.released.lock();
        if (!entry.kept) {
            auto object = std::make_shared<T>(path, version);
            object->Load();
            entry.kept = std::move(object);
        }
        return entry.kept;
    }

    static void Release() {
        const CSAutoLock lock(GetTrustLock());
        for (auto& [path, entry] : s_entries) {
            if (entry.kept)
                entry.released = std::exchange(entry.kept, nullptr);
        }
        std::erase_if(s_entries, [](const auto& entry) { return entry.second.released.expired(); });
    }

private:
    struct Entry {
        std::shared_ptr<T> kept;
        std::weak_ptr<T> released;
    };

    static inline std::map<CString, Entry> s_entries;
};
