#include "afx/tree_ctrl.h"

BOOL CTreeCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    InitCommonControls();
    return CWnd::Create(WC_TREEVIEWA, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent) {
    TVINSERTSTRUCTA insertion{};
    insertion.hParent = parent;
    insertion.hInsertAfter = TVI_LAST;
    insertion.item.mask = TVIF_TEXT;
    insertion.item.pszText = const_cast<LPSTR>(text);
    return TreeView_InsertItem(GetSafeHwnd(), &insertion);
}

std::vector<HTREEITEM> CTreeCtrl::GetChildItems(HTREEITEM parent) const {
    const HWND tree = GetSafeHwnd();
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = TreeView_GetChild(tree, parent); child; child = TreeView_GetNextSibling(tree, child))
        children.push_back(child);
    return children;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    TVHITTESTINFO hit{point, 0, nullptr};
    TreeView_HitTest(GetSafeHwnd(), &hit);
    if (flags)
        *flags = hit.flags;
    return hit.hItem;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // The control does not tell a text's length: the buffer grows until a whole character is left over.
    for (std::string buffer(MAX_PATH, '\0');; buffer.assign(buffer.size() * 2, '\0')) {
        TVITEMA query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer.data();
        query.cchTextMax = static_cast<int>(buffer.size()) - 1;
        const CString text = TreeView_GetItem(GetSafeHwnd(), &query) ? query.pszText : "";
        if (text.GetLength() + 2 < query.cchTextMax)
            return text;
    }
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    return TreeView_GetItemState(GetSafeHwnd(), item, mask) & mask;
}

void CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TreeView_SetItemState(GetSafeHwnd(), item, state, mask);
}
