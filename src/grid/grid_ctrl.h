#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "afx/list_ctrl.h"
#include "grid/grid_row.h"
#include "grid/header_ctrl_ex.h"

struct GridColumnInfo {
    CString text;
    int format = LVCFMT_LEFT;
    int width = 0;
};

// A list view whose rows and cells draw themselves. The control knows only how many rows there are, so painting and
// input cost the same for any number of them. Changes only invalidate: an action is painted once, when it is over.
//
// The grid, its rows and its cells are used only on the thread that owns the window.
class CGridCtrl : public CListCtrl, public IHeaderItemResizeNotify {
    DECLARE_DYNAMIC(CGridCtrl)

public:
    ~CGridCtrl() override;

    // Adds the styles that a grid needs. The row height and the header are set before.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // Below 1: the list's own height.
    void SetRowHeight(int pixels) { m_rowHeight = pixels; }
    // Takes over the list's header window when the first column is inserted.
    void SetHeader(boost::shared_ptr<CHeaderCtrlEx> header) { m_header = std::move(header); }
    const boost::shared_ptr<CHeaderCtrlEx>& GetHeader() const { return m_header; }

    // Answers the column's index, or -1.
    virtual int InsertColumn(int column, const GridColumnInfo& info);
    int GetColumnCount() const { return static_cast<int>(m_columnFormats.size()); }
    int GetColumnFormat(int column) const;

    // These answer the row's index, or -1 for a row that is in a grid already. A position outside the rows counts as
    // the nearer end.
    int AddRow(GridRowPtr row) { return InsertRow(GetRowCount(), std::move(row)); }
    int InsertRow(int position, GridRowPtr row);
    // A row that leaves the grid is no longer selected or hot.
    BOOL DeleteRow(const CGridRow* row) { return DeleteRowAt(GetRowIndex(row)); }
    BOOL DeleteRowAt(int index, BOOL redraw = FALSE);
    void DeleteRowsIf(const std::function<bool(const CGridRow&)>& doomed);
    void DeleteAllRows() { ReplaceRows(0, GetRowCount(), {}); }
    // Puts `rows` in the place of `count` rows from `first` on, in one pass. Each is new to the grid, or one of those
    // replaced, which then keeps its state.
    void ReplaceRows(int first, int count, std::vector<GridRowPtr> rows);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Null when there is no such row, or none of that class.
    template <class Row = CGridRow>
    Row* GetRow(int index) const {
        return index >= 0 && index < GetRowCount() ? dynamic_cast<Row*>(m_rows[index].get()) : nullptr;
    }
    int GetRowIndex(const CGridRow* row) const { return row && row->GetGrid() == this ? row->GetIndex() : -1; }

    std::optional<GridCellId> GetCell(int row, int column) const;
    CRect GetCellRect(int row, int column) const;
    // The cell at a point of the client area.
    std::optional<GridCellId> HitTest(CPoint point) const;

    // The setters refuse an id that is not that of one of the grid's cells.
    std::optional<GridCellId> GetSelectedCell() const;
    BOOL SetSelectedCell(const GridCellId& id);
    BOOL SelectRow(int index, int column = 0);
    // Selects, and scrolls the row into view.
    BOOL MoveSelection(int row, int column);
    void ClearSelection();
    std::optional<GridCellId> GetHotCell() const;
    BOOL SetHotCell(const GridCellId& id);
    void ClearHotCell();

    GridColorScheme& GetColorScheme() { return m_colorScheme; }
    void SetColorScheme(const GridColorScheme& scheme);
    HFONT GetUnderlinedFont();
    // The standard cursor, such as IDC_HAND, that the hot cell wants.
    BOOL SetCellCursor(LPCSTR cursor);
    void SetToolTipMaxWidth(int width) { m_tip.SetMaxWidth(width); }
    int GetToolTipMaxWidth() const { return m_tip.GetMaxWidth(); }
    std::optional<ToolTip> OnToolHitTest(CPoint point) const;

    void InvalidateRow(int index);
    void RedrawNow();

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnHeaderItemResize(int, int) override { return TRUE; }

protected:
    // As ReplaceRows, for rows that are named only: `own` answers a shared pointer to the row at an index of `rows`
    // that is new to the grid. A row that stays is moved, so that the grid's own hold on it does not change.
    void PlaceRows(int first, int count, const std::vector<CGridRow*>& rows,
                   const std::function<GridRowPtr(size_t)>& own);

    // A key went down while the grid has the focus and `selected` is selected. True consumes it. The base moves the
    // selection with the arrow keys.
    virtual bool OnGridKey(UINT key, const GridCellId& selected);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    friend class CGridRow;

    void TrackSelectedRow(CGridRow& row);
    void TrackHotRow(CGridRow& row);
    void ShowRowCount();
    int GetHeaderHeight() const;
    void TakeFocus();
    void Press(CPoint point, void (CGridRow::*handler)(CPoint, int));

    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseHover(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnHScroll(UINT code, UINT position, CWnd* bar) { OnVScroll(code, position, bar); }
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    // The list would search its items for the typed text, of which they have none.
    void OnChar(UINT, UINT, UINT) {}
    void OnColumnClick(NMHDR*, LRESULT*) { TakeFocus(); }
    LRESULT OnSetFont(WPARAM, LPARAM);

    std::vector<GridRowPtr> m_rows;
    std::vector<int> m_columnFormats;
    CGridRow* m_selectedRow = nullptr;
    CGridRow* m_hotRow = nullptr;
    boost::shared_ptr<CHeaderCtrlEx> m_header;
    GridColorScheme m_colorScheme;
    int m_rowHeight = -1;
    LPCSTR m_cursor = IDC_ARROW;
    CHoverTip m_tip{*this};
    CFont m_underlinedFont;
    CBitmap m_rowBitmap;  // every row is drawn here first; it only grows
};
