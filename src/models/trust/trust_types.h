#pragma once

#include <map>

#include "afx/cstring.h"
#include "foundation/lock.h"
#include "models/results/result_item.h"

// What follows the project's folder in the path of its trust list.
inline constexpr char kTrustListFile[] = "\\trust_list.xml";
inline constexpr char kTrustListVersion[] = "1.0";

using TrustedErrorMap = CheckResultItemMap;

struct TrustRuleNode;
// By name. From the top: big categories, sub-categories (the rules), floors, sub-components.
using TrustRuleTree = std::map<CString, TrustRuleNode>;

struct TrustRuleNode {
    CString name;
    // Stands for all that is below. A big category is never trusted.
    bool trusted = false;
    TrustRuleTree children;

    bool operator==(const TrustRuleNode&) const = default;
};

// The one lock over the trust caches and all their objects. Every operation takes it itself; hold it to make several
// operations one.
CSLock* GetTrustLock();
