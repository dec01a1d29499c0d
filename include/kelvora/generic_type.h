#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx/cstring.h"

// The root of the values that host, service and guide hand to one another.
class GenericType {
public:
    virtual ~GenericType() = default;
    // A new copy, which the caller owns; null for what cannot be copied.
    virtual GenericType* Clone() const { return nullptr; }
};

namespace NS_TAVRUN_GUIDE {

struct StrWrapper : GenericType {
    explicit StrWrapper(CString value) : text(std::move(value)) {}
    GenericType* Clone() const override { return new StrWrapper(*this); }

    CString text;
};

// One line of a tip pane, with the value that its handler gets when the line is chosen.
struct TextListItem : GenericType {
    TextListItem() = default;
    TextListItem(const TextListItem& other)
        : payload(other.payload ? other.payload->Clone() : nullptr), text(other.text) {}
    TextListItem(TextListItem&&) = default;
    TextListItem& operator=(const TextListItem& other) { return *this = TextListItem(other); }
    TextListItem& operator=(TextListItem&&) = default;
    GenericType* Clone() const override { return new TextListItem(*this); }

    std::unique_ptr<GenericType> payload;  // may be null
    CString text;
};

struct TextListPaneInfo : GenericType {
    GenericType* Clone() const override { return new TextListPaneInfo(*this); }

    CString title;
    CString text;
    std::vector<TextListItem> items;
};

// Told what the user chose in a tip pane. The arguments are only lent, and may be null.
class ITipEventHandler {
public:
    virtual ~ITipEventHandler() = default;
    virtual void OnTipItem(GenericType* payload, GenericType* resultFile) = 0;
    virtual void OnTipLink(GenericType* resultFile) = 0;
};

}  // namespace NS_TAVRUN_GUIDE

namespace NS_KELVORA {

// One finding of a guide check: a rule and the number of its errors.
struct RuleErrorInfo : GenericType {
    GenericType* Clone() const override { return new RuleErrorInfo(*this); }

    std::string key;
    std::string name;
    int count = 0;
};

}  // namespace NS_KELVORA
