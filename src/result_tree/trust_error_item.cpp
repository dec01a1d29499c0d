/*
 * Marks a subtree first, then the groups above it, and only then hands the collected keys to the
 * grid and redraws once. Trusting climbs only as far as all siblings are trusted, while untrusting
 * clears every group above, since one untrusted error is enough to end a group's trust.
 */
#include "result_tree/trust_error_item.h"

#include <algorithm>

#include "result_tree/result_tree_grid.h"

namespace {

CTrustErrorItem& ToggleOf(const CTreeNode& node) {
    return *node.GetItem<CTrustErrorItem>(kTrustColumn);
}

}  // namespace

void CTrustErrorItem::ShowTrusted(bool trusted) {
    SetTrusted(trusted);
    if (m_trustListMode)
        return;
    auto& row = static_cast<CTreeGridRow&>(*GetRow());
    row.SetIgnored(trusted);
    // Stops before the trust cell: a disabled one would draw no icon and take no click to undo
    // this.
    for (int column = 0; column < kTrustColumn; ++column)
        row.GetItem(column)->SetDisabled(trusted);
}

void CTrustErrorItem::TrustError() {
    CResultTreeGrid& grid = *CResultTreeGrid::Of(*this);
    const ErrorKeys keys = ShowSubtreeTrusted(true);
    FoldAway();
    PropagateTrustUp();
    grid.TrustErrors(keys, TRUE);
    grid.RedrawNow();
}

void CTrustErrorItem::UntrustError() {
    CResultTreeGrid& grid = *CResultTreeGrid::Of(*this);
    const ErrorKeys keys = ShowSubtreeTrusted(false);
    ClearAncestorsTrust();
    // Comes after the marks are cleared, as a collapsed row that is still ignored counts as
    // hidden.
    if (grid.IsHideIgnored())
        NodeOf(*this)->InsertHiddenRows();
    grid.TrustErrors(keys, FALSE);
    grid.RedrawNow();
}

// Answers the keys of the subtree's errors.
ErrorKeys CTrustErrorItem::ShowSubtreeTrusted(bool trusted) {
    ErrorKeys keys;
    for (CTreeNodeIterator walk = NodeOf(*this)->Begin(); !walk.IsEnd(); walk.Next()) {
        ToggleOf(*walk.Current()).ShowTrusted(trusted);
        // A node without a key is marked all the same but adds nothing to the list.
        if (const CString& key = walk.Current()->GetRow()->GetKey(); !key.IsEmpty())
            keys.push_back(key);
    }
    return keys;
}

void CTrustErrorItem::FoldAway() const {
    if (m_trustListMode)
        return;
    CTreeNode& node = *NodeOf(*this);
    node.SetCollapsed(TRUE);
    if (CResultTreeGrid::Of(*this)->IsHideIgnored())
        node.DeleteRows();
}

// Relies on this node being marked already. If it was the last untrusted one of three, the group
// becomes trusted and its own parent is tested next; if another is left, the climb ends here.
void CTrustErrorItem::PropagateTrustUp() const {
    const CTreeNode& group = *NodeOf(*this)->GetParent();
    const auto isTrusted = [](const TreeNodePtr& child) { return ToggleOf(*child).IsTrusted(); };
    if (group.IsRoot() || !std::ranges::all_of(group.GetChildren(), isTrusted))
        return;
    CTrustErrorItem& toggle = ToggleOf(group);
    toggle.ShowTrusted(true);
    toggle.FoldAway();
    toggle.PropagateTrustUp();
}

void CTrustErrorItem::ClearAncestorsTrust() const {
    for (const CTreeNode* group = NodeOf(*this)->GetParent(); !group->IsRoot(); group = group->GetParent())
        ToggleOf(*group).ShowTrusted(false);
}
