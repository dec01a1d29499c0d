#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "records/rule_records.h"
#include "soapStub.h"

// What the commands share in reading and filling messages, in which any element may be absent.

// A received text in the system's code page; empty when absent.
std::string FromWire(const char* text);
// A received text byte for byte.
inline std::string AsIs(const char* text) {
    return text ? text : "";
}

template <class T>
T ValueOr(const T* value, std::type_identity_t<T> absent = {}) {
    return value ? *value : absent;
}

// A received object, or one in which all is absent.
template <class Message>
const Message& OrEmpty(const Message* message) {
    static const Message empty;
    return message ? *message : empty;
}

// The converted entries of a received list, but for those that are nil.
template <class Entry, class Convert>
auto ReadList(int count, Entry* const* entries, Convert convert) {
    std::vector<decltype(convert(**entries))> converted;
    for (int i = 0; entries && i < count; ++i) {
        if (entries[i])
            converted.push_back(convert(*entries[i]));
    }
    return converted;
}

std::vector<CString> ReadAddresses(const ns1__kelvoraRulePictureFileInfo& picture);
TextPair ReadComponent(const ns1__kelvoraComponentInfo& component);
KelvoraBigCategoryInfo ReadBigCategory(const ns1__zkBigCatogery& category);

// For a request, which only reads it.
inline char* Lend(const CString& text) {
    return const_cast<char*>(text.GetString());
}

void FileNamesToUtf8(std::vector<DllFileInfo>& modules);

// Owns what a request points to, other than the argument.
class CRequestParts {
public:
    template <class T>
    T* Keep(T value) {
        const auto kept = std::make_shared<T>(std::move(value));
        m_parts.push_back(kept);
        return kept.get();
    }

    // Makes a list with an entry for each of `sources`, which `fill(entry, source)` fills.
    template <class Entry, class Sources, class Fill>
    void SetList(int& count, Entry**& entries, Sources&& sources, Fill fill) {
        std::vector<Entry*>& list = *Keep(std::vector<Entry*>());
        for (auto& source : sources)
            fill(*list.emplace_back(Keep(Entry())), source);
        count = static_cast<int>(list.size());
        entries = list.data();
    }

    template <class Message>
    void SetModules(Message& message, std::vector<DllFileInfo>& modules) {
        SetList(message.__sizedllInfoParams, message.dllInfoParams, modules,
                [](ns1__dllInfoParam& entry, DllFileInfo& module) {
                    entry.fileMD5 = module.fileMD5.data();
                    entry.fileName = module.fileName.data();
                    entry.fileVersion = module.fileVersion.data();
                });
    }

private:
    std::vector<std::shared_ptr<void>> m_parts;
};
