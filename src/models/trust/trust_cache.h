#pragma once

#include <map>
#include <memory>

#include "models/trust/trust_types.h"

// The one loaded T of each trust list, by the exact text of its path. An object that is still in use outlives Release,
// but later requests no longer find it.
template <class T>
class TrustCache {
public:
    static std::shared_ptr<T> Get(const CString& path, const CString& version) {
        const CSAutoLock lock(GetTrustLock());
        if (const auto cached = s_objects.find(path); cached != s_objects.end())
            return cached->second;
        auto object = std::make_shared<T>(path, version);
        object->Load();
        return s_objects[path] = std::move(object);
    }

    static void Release() {
        const CSAutoLock lock(GetTrustLock());
        s_objects.clear();
    }

private:
    static inline std::map<CString, std::shared_ptr<T>> s_objects;
};
