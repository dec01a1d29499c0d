#pragma once

#include <boost/container/small_vector.hpp>

#include <optional>

#include "grid/grid_item.h"

inline constexpr size_t kRowCellsInPlace = 6;

// A row of a grid. It owns its cells, and may be put into the grid and taken out again any number of times.
class CGridRow : public CObject {
    DECLARE_DYNAMIC(CGridRow)

public:
    ~CGridRow() override;

    // Appends a cell. FALSE when it is in a row already.
    BOOL AddItem(GridItemPtr item);
    void ReserveItems(int count) { m_items.reserve(count); }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Null when the column has no cell, or none of that class.
    template <class Item = CGridItem>
    Item* GetItem(int column) const {
        return column >= 0 && column < GetItemCount() ? dynamic_cast<Item*>(m_items[column].get()) : nullptr;
    }

    // Null, -1 and empty while the row is in no grid.
    CGridCtrl* GetGrid() const { return m_grid; }
    int GetIndex() const { return m_index; }
    CRect GetRect() const;
    // The row is painted with the grid's next WM_PAINT.
    void Invalidate() const;

    // A grid has one selected and one hot row at most: setting the flag takes it from the other, and from its cell.
    BOOL IsSelected() const { return m_selected; }
    void SetSelected(BOOL selected);
    BOOL IsHot() const { return m_hot; }
    void SetHot(BOOL hot);
    std::optional<GridCellId> GetSelectedCell() const { return FindCell(&CGridItem::IsSelected); }
    std::optional<GridCellId> GetHotCell() const { return FindCell(&CGridItem::IsHot); }

    // A disabled row keeps the mouse from its cells.
    BOOL IsDisabled() const { return m_disabled; }
    void SetDisabled(BOOL disabled) { m_disabled = disabled; }
    BOOL IsDimmed() const { return m_dimmed; }
    void SetDimmed(BOOL dimmed) { m_dimmed = dimmed; }

    // Called by the grid that the row is in.
    virtual void Draw(CDC& dc);
    virtual void OnLButtonDown(CPoint point, int column);
    virtual void OnLButtonDblClk(CPoint point, int column);
    virtual void OnMouseMove(CPoint point, int column);
    virtual std::optional<ToolTip> OnToolHitTest(CPoint point, int column) const;

protected:
    virtual void OnSelect() { Invalidate(); }
    virtual void OnUnselect() { Invalidate(); }
    virtual void OnHotEnter() { Invalidate(); }
    virtual void OnHotLeave() { Invalidate(); }

    void DrawItems(CDC& dc);
    // The background of a row that is neither selected nor hot.
    COLORREF GetStripeColor() const;

private:
    friend class CGridCtrl;

    std::optional<GridCellId> FindCell(BOOL (CGridItem::*hasFlag)() const) const;
    CGridItem* GetMouseTarget(int column) const { return m_disabled ? nullptr : GetItem(column); }

    // In the row itself for the grids' usual widths: a result tree has a row for each of its errors.
    boost::container::small_vector<GridItemPtr, kRowCellsInPlace> m_items;
    CGridCtrl* m_grid = nullptr;
    int m_index = -1;
    bool m_selected = false;
    bool m_hot = false;
    bool m_disabled = false;
    bool m_dimmed = false;
};

using GridRowPtr = boost::shared_ptr<CGridRow>;
