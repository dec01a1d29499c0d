#pragma once

#include "result_tree/directors.h"
#include "result_tree/trust_toggle_item.h"

// Trusts the error of its row, or all the errors of its group, or takes that back. A group is trusted while all its
// errors are.
class CTrustErrorItem : public CTrustToggleItem {
public:
    // In the trust-list window only the icon changes; elsewhere a trusted row is disabled, closed and ignored.
    explicit CTrustErrorItem(bool trustListMode) : m_trustListMode(trustListMode) {}

    // Gives the cell and its row the look of that state, and tells nobody.
    void ShowTrusted(bool trusted);

    void TrustError();
    void UntrustError();

protected:
    void Toggle() override { IsTrusted() ? UntrustError() : TrustError(); }
    CString GetTipText() const override { return IsTrusted() ? "从信任列表移除错误" : "添加错误到信任列表"; }

private:
    ErrorKeys ShowSubtreeTrusted(bool trusted);
    void FoldAway() const;
    void PropagateTrustUp() const;
    void ClearAncestorsTrust() const;

    const bool m_trustListMode;
};
