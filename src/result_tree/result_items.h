#pragma once

#include "grid/grid_handle_item.h"

// The colours of the error levels.
constexpr COLORREF kConfirmedColor = 0x0000FF;
constexpr COLORREF kSuspectedColor = 0x4696F7;
constexpr COLORREF kRemindColor = 0xD48D54;

// The first cell of a row: a group's name with its number of errors, or an error's level and position in the level's
// colour. A double click locates the error.
class CResultTreeHandleItem : public CGridHandleItem {
public:
    using CGridHandleItem::CGridHandleItem;

    void SetErrorCount(int count) { m_errorCount = count; }
    CString GetCaption() const;

    void OnLButtonDblClk(CPoint point) override;
    std::optional<ToolTip> OnToolHitTest(CPoint point) const override;

protected:
    void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;

private:
    int m_errorCount = 0;
};

// Plain text that stays legible in a selected row.
class CKelvoraNormalItem : public CNoBorderItem {
    DECLARE_DYNAMIC(CKelvoraNormalItem)

public:
    using CNoBorderItem::CNoBorderItem;

protected:
    void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) override;
};

// An error's name. A double click locates the error.
class CDoubleClickPositionItem : public CKelvoraNormalItem {
    DECLARE_DYNAMIC(CDoubleClickPositionItem)

public:
    using CKelvoraNormalItem::CKelvoraNormalItem;

    void OnLButtonDblClk(CPoint point) override;
};
