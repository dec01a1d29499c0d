#pragma once

#include <windows.h>

#include <boost/smart_ptr/make_shared.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <optional>

#include "afx/gdi.h"
#include "afx/object.h"
#include "grid/grid_color_scheme.h"
#include "grid/hover_tip.h"

class CGridCtrl;
class CGridItem;
class CGridRow;

// A cell and where it stands.
struct GridCellId {
    CGridItem* item = nullptr;
    int row = -1;
    int column = -1;

    friend bool operator==(const GridCellId&, const GridCellId&) = default;
};

// A cell of a grid, owned by its row and used only on the grid's thread. Points and rectangles are in the grid's client
// coordinates. Scrolling moves cells without drawing them, so a cell never keeps a position: it derives it from
// GetRect.
class CGridItem : public CObject {
    DECLARE_DYNAMIC(CGridItem)

public:
    explicit CGridItem(CString text = {}) : m_text(std::move(text)) {}

    const CString& GetText() const { return m_text; }
    void SetText(CString text, BOOL redraw = FALSE);

    CGridRow* GetRow() const { return m_row; }
    // Null while the row is in no grid.
    CGridCtrl* GetGrid() const;
    GridCellId GetCellId();
    // Empty while the row is in no grid.
    CRect GetRect() const;
    // The cell is painted with the grid's next WM_PAINT.
    void Invalidate() const;

    BOOL IsSelected() const { return m_selected; }
    void SetSelected(BOOL selected);
    BOOL IsHot() const { return m_hot; }
    void SetHot(BOOL hot);
    BOOL IsDisabled() const { return m_disabled; }
    void SetDisabled(BOOL disabled) { m_disabled = disabled; }
    // Whether the text did not fit when it was last drawn.
    BOOL IsTextTruncated() const { return m_textTruncated; }
    void SetTextTruncated(BOOL truncated) { m_textTruncated = truncated; }

    // Called by the row, and only while that is in a grid.
    virtual void Draw(CDC& dc);
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    // By default the whole text, when it was cut.
    virtual std::optional<ToolTip> OnToolHitTest(CPoint point) const;

protected:
    virtual void DrawBackground(CDC& dc, const CRect& rect, const GridColorScheme& scheme);
    virtual void DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme);
    virtual void OnSelect() { Invalidate(); }
    virtual void OnUnselect() { Invalidate(); }
    virtual void OnHotEnter() { Invalidate(); }
    virtual void OnHotLeave() { Invalidate(); }

    // What the cell draws in: its rectangle less one pixel on each side.
    CRect GetInnerRect() const;
    // The column's DT_ alignment.
    UINT GetAlignment() const;
    // Draws `text` as the column aligns it and notes whether it was cut. Answers the width of the whole text.
    int DrawAlignedText(CDC& dc, const CString& text, const CRect& rect, COLORREF color);
    // `normal`, unless the cell is disabled or its row selected.
    COLORREF TextColorInRow(COLORREF normal, const GridColorScheme& scheme) const;
    // Shows a standard cursor, such as IDC_HAND, until the mouse leaves the cell.
    BOOL SetCursor(LPCSTR cursor) const;

private:
    friend class CGridRow;

    CString m_text;
    CGridRow* m_row = nullptr;
    int m_column = -1;
    bool m_selected = false;
    bool m_hot = false;
    bool m_disabled = false;
    bool m_textTruncated = false;
};

using GridItemPtr = boost::shared_ptr<CGridItem>;

// A text cell through which the row's background shows in every state.
class CNoBorderItem : public CGridItem {
    DECLARE_DYNAMIC(CNoBorderItem)

public:
    using CGridItem::CGridItem;

protected:
    void DrawBackground(CDC&, const CRect&, const GridColorScheme&) override {}
};
