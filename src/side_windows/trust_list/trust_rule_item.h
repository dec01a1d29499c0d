#pragma once

#include "result_tree/trust_toggle_item.h"

// The toggle of an entry of the rule tree: a rule, a rule on one floor, or a rule for one sub-component there. Trusting
// an entry stands for all below it, which is closed and no longer trusted on its own.
class CTrustRuleItem : public CTrustToggleItem {
public:
    explicit CTrustRuleItem(BOOL trusted) { SetTrusted(trusted); }

    // Only stores the state, and empties the caption of an entry that is not trusted.
    void SetTrusted(BOOL trusted);

    // These tell the grid's director, and show the change.
    void TrustRule();
    void UntrustRule();

    // Before the caption.
    CRect GetIconRect() const override;

protected:
    void Toggle() override { IsTrusted() ? UntrustRule() : TrustRule(); }
    CString GetTipText() const override { return IsTrusted() ? "从信任列表移除规则" : "添加规则到信任列表"; }
    void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;
};
