#pragma once

#include <windows.h>

#include <commctrl.h>

#include "afx/export.h"
#include "afx/wnd.h"

// The column captions of a list view.
class AFX_API CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)

public:
    // Empty when there is no such column.
    CRect GetItemRect(int column) const;
    BOOL SetItem(int column, const HDITEMA& item);
    // The column at the point, or -1. A divider belongs to the column on its left.
    int HitTest(CPoint point) const;
};

// The system's list view.
class AFX_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // A list may have none until it gets its first column.
    HWND GetHeaderWindow() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
    // Answers the new column's index, or -1.
    int InsertColumn(int column, LPCSTR text, int format, int width);
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column)); }
    BOOL SetColumnWidth(int column, int width) { return SendMessage(LVM_SETCOLUMNWIDTH, column, width) != 0; }

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // For a list with LVS_OWNERDATA.
    void SetItemCountEx(int count, DWORD flags) { SendMessage(LVM_SETITEMCOUNT, count, flags); }
    BOOL SetItemState(int item, UINT state, UINT mask);
    // Empty when there is no such item.
    CRect GetItemRect(int item, UINT part = LVIR_BOUNDS) const;

    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    BOOL EnsureVisible(int item, BOOL partialOk) { return SendMessage(LVM_ENSUREVISIBLE, item, partialOk) != 0; }
};
