#pragma once

#include "afx/tool_tip_ctrl.h"
#include "grid/grid_ctrl.h"

// Told by the history list, on its window's thread.
class IHistoryListNotify {
public:
    // The row's index in the list.
    virtual void OnRowDblClk(int row) = 0;

protected:
    ~IHistoryListNotify() = default;
};

// The grid of the history window. Its columns come with its window, and the row under the mouse shows its tip.
class CHistoryList : public CGridCtrl {
    DECLARE_DYNAMIC(CHistoryList)

public:
    // Not owned.
    explicit CHistoryList(IHistoryListNotify* notify);

    // Also adds the column's header item.
    int InsertColumn(int column, const GridColumnInfo& info) override;
    // Once the window exists.
    void InitToolTip(BOOL enable);
    CString GetTipText() const { return m_tipText; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate(CREATESTRUCTA* create);
    void OnTimer(UINT_PTR id);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // Changes the text only when it differs, and shows the change at once.
    void UpdateTipText(const CString& text);

    CToolTipCtrl m_toolTip;
    CString m_tipText;
    IHistoryListNotify* const m_notify;
};
