#include "skin/muti_tree_ctrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMutiTreeCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    AFX_ANSWER(WM_CHAR, (void)self; return w == ' ' ? 0 : Default())
END_MESSAGE_MAP()

TreeCheck CMutiTreeCtrl::GetCheckState(HTREEITEM item) const {
    const UINT image = GetItemState(item, TVIS_STATEIMAGEMASK) / INDEXTOSTATEIMAGEMASK(1);
    return std::max(static_cast<TreeCheck>(image), TreeCheck::None);
}

void CMutiTreeCtrl::SetCheck(HTREEITEM item, bool checked) {
    const TreeCheck state = checked ? TreeCheck::All : TreeCheck::None;
    SetBranch(item, state);
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent)) {
        const bool uniform =
            std::ranges::all_of(GetChildItems(parent), [&](HTREEITEM child) { return GetCheckState(child) == state; });
        SetBox(parent, uniform ? state : TreeCheck::Some);
    }
}

void CMutiTreeCtrl::SetBranch(HTREEITEM item, TreeCheck state) {
    SetBox(item, state);
    for (const HTREEITEM child : GetChildItems(item))
        SetBranch(child, state);
}

void CMutiTreeCtrl::SetBox(HTREEITEM item, TreeCheck state) {
    SetItemState(item, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(state)), TVIS_STATEIMAGEMASK);
}

HTREEITEM CMutiTreeCtrl::BoxAt(CPoint point) const {
    UINT where = 0;
    const HTREEITEM item = HitTest(point, &where);
    return where & TVHT_ONITEMSTATEICON ? item : nullptr;
}

void CMutiTreeCtrl::Toggle(HTREEITEM item) {
    SelectItem(item);
    SetCheck(item, GetCheckState(item) != TreeCheck::All);
    if (m_notify)
        m_notify->OnItemStateClicked(this);
}

void CMutiTreeCtrl::OnLButtonDown(UINT, CPoint point) {
    if (const HTREEITEM item = BoxAt(point)) {
        SetFocus();
        Toggle(item);
    } else {
        Default();
    }
}

// On a box it is a second click, which a derived class must see as one.
void CMutiTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    BoxAt(point) ? SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y)) : Default();
}

void CMutiTreeCtrl::OnKeyDown(UINT key, UINT, UINT) {
    if (key != VK_SPACE)
        Default();
    else if (const HTREEITEM item = GetSelectedItem())
        Toggle(item);
}
