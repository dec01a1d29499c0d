#pragma once

#include "foundation/xml_tree.h"
#include "models/trust/trust_types.h"

inline constexpr char kTrustListRoot[] = "TrustList";

// Version 1.0 of the trust list's format, for CTrustListModel alone. It works on that one's document and never saves.
class CTrustListModelImpl_v1 {
public:
    explicit CTrustListModelImpl_v1(IXMLTree& tree) : m_tree(tree) {}

    bool CreateDefault();
    TrustedErrorMap ReadTrustErrors();
    bool WriteTrustErrors(const TrustedErrorMap& errors);
    TrustRuleTree ReadTrustRules();
    bool WriteTrustRules(const TrustRuleTree& rules);

private:
    bool SelectSection(const char* name);
    // Leaves the cursor on the section, emptied and moved to the end.
    bool RenewSection(const char* name);

    IXMLTree& m_tree;
};
