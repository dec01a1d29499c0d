#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "afx/export.h"
#include "afx/wnd.h"

// The system's tree view.
class AFX_API CTreeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // As the last child.
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT);
    virtual BOOL DeleteAllItems() { return TreeView_DeleteAllItems(GetSafeHwnd()); }

    HTREEITEM GetRootItem() const { return TreeView_GetRoot(GetSafeHwnd()); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return TreeView_GetParent(GetSafeHwnd(), item); }
    std::vector<HTREEITEM> GetChildItems(HTREEITEM parent) const;
    HTREEITEM GetSelectedItem() const { return TreeView_GetSelection(GetSafeHwnd()); }
    void SelectItem(HTREEITEM item) { TreeView_SelectItem(GetSafeHwnd(), item); }
    void Expand(HTREEITEM item, UINT action) { TreeView_Expand(GetSafeHwnd(), item, action); }
    // `flags` receives the TVHT_ bits.
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;

    CString GetItemText(HTREEITEM item) const;
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    void SetItemState(HTREEITEM item, UINT state, UINT mask);

    // The list stays the caller's. `kind` is TVSIL_NORMAL or TVSIL_STATE.
    void SetImageList(HIMAGELIST images, int kind) { TreeView_SetImageList(GetSafeHwnd(), images, kind); }
    void SetTextColor(COLORREF color) { TreeView_SetTextColor(GetSafeHwnd(), color); }
    void SetBkColor(COLORREF color) { TreeView_SetBkColor(GetSafeHwnd(), color); }
    void SetItemHeight(int height) { TreeView_SetItemHeight(GetSafeHwnd(), height); }
};
