#include "side_windows/trust_list/trust_rule_item.h"

#include "side_windows/trust_list/trust_tree_grid.h"

namespace {

constexpr int kIconIndent = 10;
constexpr int kTextIndent = 10;
constexpr COLORREF kCaption = 0x0064FF;
constexpr COLORREF kSelectedCaption = 0x00FFFF;

}  // namespace

void CTrustRuleItem::SetTrusted(BOOL trusted) {
    CTrustToggleItem::SetTrusted(trusted);
    if (!trusted)
        SetText({});
}

void CTrustRuleItem::TrustRule() {
    CTrustTreeGrid& grid = *CTrustTreeGrid::Of(*this);
    CTreeNode& node = *NodeOf(*this);
    for (CTreeNodeIterator walk = node.Begin(); !walk.IsEnd(); walk.Next()) {
        if (auto* const toggle = walk.Current()->GetItem<CTrustRuleItem>(kTrustRuleColumn))
            toggle->SetTrusted(FALSE);
        // What the entry stands for now may be opened again once the entry is no longer trusted.
        walk.Current()->GetHandle()->SetBoxDisabled(FALSE);
    }
    const TrustRulePath path = CTrustTreeGrid::GetNodePath(node);
    grid.TrustRules(path, TRUE);
    grid.SetCaptionCell(this);
    SetText(CTrustTreeGrid::BuildRuleCaption(path));
    CTrustToggleItem::SetTrusted(TRUE);
    node.SetCollapsed(TRUE);
    node.GetHandle()->SetBoxDisabled(TRUE);
    grid.RedrawNow();
}

void CTrustRuleItem::UntrustRule() {
    CTrustTreeGrid& grid = *CTrustTreeGrid::Of(*this);
    CTreeNode& node = *NodeOf(*this);
    grid.TrustRules(CTrustTreeGrid::GetNodePath(node), FALSE);
    node.GetHandle()->SetBoxDisabled(FALSE);
    SetTrusted(FALSE);
    grid.RedrawNow();
}

CRect CTrustRuleItem::GetIconRect() const {
    const CRect cell = GetInnerRect();
    return {{GetRect().left + kIconIndent, cell.top + (cell.Height() - kIconSize.cy) / 2}, kIconSize};
}

void CTrustRuleItem::DrawText(CDC& dc, const CRect& rect, const GridColorScheme&) {
    CRect text = rect;
    text.left = GetIconRect().right + kTextIndent;
    DrawAlignedText(dc, GetText(), text, GetRow()->IsSelected() ? kSelectedCaption : kCaption);
}
