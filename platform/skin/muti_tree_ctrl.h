#pragma once

#include <windows.h>

#include "afx/tree_ctrl.h"
#include "skin/export.h"

class CMutiTreeCtrl;

class IMutiTreeCtrlNotify {
public:
    // The user has changed a box, by the mouse or by Space; its item is the selected one.
    virtual void OnItemStateClicked(CMutiTreeCtrl* tree) = 0;

protected:
    ~IMutiTreeCtrlNotify() = default;
};

// The indexes of the tree's state images.
enum class TreeCheck : UINT { None = 1, Some = 2, All = 3 };

// A tree of check boxes in which an item's box sums up those of its children.
class SKIN_API CMutiTreeCtrl : public CTreeCtrl {
public:
    void SetNotify(IMutiTreeCtrlNotify* notify) { m_notify = notify; }

    TreeCheck GetCheckState(HTREEITEM item) const;
    bool GetCheck(HTREEITEM item) const { return GetCheckState(item) != TreeCheck::None; }
    // Also sets all that is below the item, and brings what is above it up to date.
    void SetCheck(HTREEITEM item, bool checked);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    void OnLButtonDblClk(UINT flags, CPoint point);
    HTREEITEM BoxAt(CPoint point) const;
    void Toggle(HTREEITEM item);
    void SetBranch(HTREEITEM item, TreeCheck state);
    void SetBox(HTREEITEM item, TreeCheck state);

    IMutiTreeCtrlNotify* m_notify = nullptr;
};
