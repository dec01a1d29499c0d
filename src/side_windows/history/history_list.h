#pragma once

#include "grid/grid_ctrl.h"

// Told by the history list, on its window's thread.
class IHistoryListNotify {
public:
    // The row's index in the list. Not told of a double click in a check box, which is the box's second press.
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

protected:
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate(CREATESTRUCTA* create);
    void OnLButtonDblClk(UINT flags, CPoint point);

    IHistoryListNotify* const m_notify;
};
