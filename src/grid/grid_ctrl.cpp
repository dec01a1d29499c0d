#include "grid/grid_ctrl.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "grid/grid_drawing.h"

namespace {

constexpr DWORD kGridStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED | LVS_OWNERDATA;
constexpr DWORD kHoverMs = 100;

// A bitmap in the process's own memory, so that drawing a row into it needs no round trip to the display.
HBITMAP CreateRowBitmap(CSize size) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    return CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CGridCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CGridCtrl, CListCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CHAR()
    ON_MESSAGE(WM_SETFONT, &CGridCtrl::OnSetFont)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CGridCtrl::OnColumnClick)
END_MESSAGE_MAP()

CGridCtrl::~CGridCtrl() {
    DestroyWindow();  // before the header object, which would take its window from under the list
    for (const GridRowPtr& row : m_rows) {
        row->m_grid = nullptr;
        row->m_index = -1;
    }
}

BOOL CGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CListCtrl::Create(style | kGridStyle, rect, parent, id))
        return FALSE;
    ShowRowCount();
    return TRUE;
}

int CGridCtrl::InsertColumn(int column, const GridColumnInfo& info) {
    const int index = CListCtrl::InsertColumn(column, info.text, info.format, info.width);
    if (index < 0)
        return -1;
    m_columnFormats.insert(m_columnFormats.begin() + std::min(index, GetColumnCount()), info.format);
    if (m_header && !m_header->GetSafeHwnd())
        m_header->SubclassWindow(GetHeaderWindow());
    return index;
}

int CGridCtrl::GetColumnFormat(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columnFormats[column] : LVCFMT_LEFT;
}

int CGridCtrl::InsertRow(int position, GridRowPtr row) {
    if (!row || row->m_grid)
        return -1;
    position = std::clamp(position, 0, GetRowCount());
    ReplaceRows(position, 0, {std::move(row)});
    return position;
}

BOOL CGridCtrl::DeleteRowAt(int index, BOOL redraw) {
    if (!GetRow(index))
        return FALSE;
    ReplaceRows(index, 1, {});
    if (redraw)
        RedrawNow();
    return TRUE;
}

// One pass, in place, which visits each row once: the grid may hold every row of a large tree.
void CGridCtrl::DeleteRowsIf(const std::function<bool(const CGridRow&)>& doomed) {
    if (m_selectedRow && doomed(*m_selectedRow))
        ClearSelection();
    if (m_hotRow && doomed(*m_hotRow))
        ClearHotCell();
    size_t kept = 0;
    for (size_t index = 0; index < m_rows.size(); ++index) {
        GridRowPtr& row = m_rows[index];
        if (doomed(*row)) {
            row->m_grid = nullptr;
            row->m_index = -1;
            row.reset();
        } else {
            row->m_index = static_cast<int>(kept);
            if (kept != index)
                m_rows[kept] = std::move(row);
            ++kept;
        }
    }
    m_rows.resize(kept);
    ShowRowCount();
}

void CGridCtrl::ReplaceRows(int first, int count, std::vector<GridRowPtr> rows) {
    std::vector<CGridRow*> named(rows.size());
    std::ranges::transform(rows, named.begin(), &GridRowPtr::get);
    PlaceRows(first, count, named, [&](size_t index) { return std::move(rows[index]); });
}

// Each row is visited where it is placed, and once more only when it leaves or its index changes behind the range: the
// grid may hold every row of a large tree.
void CGridCtrl::PlaceRows(int first, int count, const std::vector<CGridRow*>& rows,
                          const std::function<GridRowPtr(size_t)>& own) {
    const auto isReplaced = [&](const CGridRow& row) {
        return row.m_grid == this && row.m_index >= first && row.m_index < first + count;
    };
    const auto leaves = [&](const CGridRow* row) {
        return row && isReplaced(*row) && std::ranges::find(rows, row) == rows.end();
    };
    if (leaves(m_selectedRow))
        ClearSelection();
    if (leaves(m_hotRow))
        ClearHotCell();

    // A row may have been given its flags while it was in no grid.
    CGridRow* selected = nullptr;
    CGridRow* hot = nullptr;
    const auto place = [&](CGridRow& row, int index) {
        row.m_grid = this;
        row.m_index = index;
        if (row.m_selected && &row != m_selectedRow)
            selected = &row;
        if (row.m_hot && &row != m_hotRow)
            hot = &row;
    };
    std::vector<GridRowPtr> placed;
    placed.reserve(rows.size());
    for (size_t index = 0; index < rows.size(); ++index) {
        CGridRow& row = *rows[index];
        placed.push_back(isReplaced(row) ? std::move(m_rows[row.m_index]) : own(index));
        place(row, first + static_cast<int>(index));
    }
    // What is left of the range has left the grid.
    for (GridRowPtr& row : std::span(m_rows).subspan(first, count)) {
        if (row) {
            row->m_grid = nullptr;
            row->m_index = -1;
            row.reset();
        }
    }
    const auto gap = m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
    m_rows.insert(gap, std::make_move_iterator(placed.begin()), std::make_move_iterator(placed.end()));
    if (static_cast<int>(rows.size()) != count) {
        for (int index = first + static_cast<int>(rows.size()); index < GetRowCount(); ++index)
            place(*m_rows[index], index);
    }

    ShowRowCount();
    if (selected)
        TrackSelectedRow(*selected);
    if (hot)
        TrackHotRow(*hot);
}

void CGridCtrl::ShowRowCount() {
    if (!GetSafeHwnd())
        return;
    m_tip.Withdraw();
    // A list that shrinks to less than it has scrolled past would be left showing nothing.
    if (const int lastTop = std::max(0, GetRowCount() - GetCountPerPage()); GetTopIndex() > lastTop)
        EnsureVisible(lastTop, FALSE);
    SetItemCountEx(GetRowCount(), LVSICF_NOSCROLL);
    Invalidate();
}

std::optional<GridCellId> CGridCtrl::GetCell(int row, int column) const {
    const CGridRow* const found = GetRow(row);
    CGridItem* const item = found && column < GetColumnCount() ? found->GetItem(column) : nullptr;
    return item ? std::optional(item->GetCellId()) : std::nullopt;
}

CRect CGridCtrl::GetCellRect(int row, int column) const {
    CRect rect = GetItemRect(row);
    if (rect.IsRectEmpty())
        return {};
    for (int before = 0; before < column; ++before)
        rect.left += GetColumnWidth(before);
    rect.right = rect.left + GetColumnWidth(column);
    return rect;
}

std::optional<GridCellId> CGridCtrl::HitTest(CPoint point) const {
    const int topRow = GetTopIndex();
    const CRect top = GetItemRect(topRow);
    if (top.IsRectEmpty() || point.y < top.top)
        return std::nullopt;
    const int row = topRow + (point.y - top.top) / top.Height();
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (GetCellRect(row, column).PtInRect(point))
            return GetCell(row, column);
    }
    return std::nullopt;
}

std::optional<GridCellId> CGridCtrl::GetSelectedCell() const {
    return m_selectedRow ? m_selectedRow->GetSelectedCell() : std::nullopt;
}

BOOL CGridCtrl::SetSelectedCell(const GridCellId& id) {
    if (GetCell(id.row, id.column) != id)
        return FALSE;
    if (GetSelectedCell() != id) {
        ClearSelection();
        m_rows[id.row]->SetSelected(TRUE);
        id.item->SetSelected(TRUE);
    }
    return TRUE;
}

BOOL CGridCtrl::SelectRow(int index, int column) {
    const std::optional<GridCellId> cell = GetCell(index, column);
    return cell && SetSelectedCell(*cell);
}

BOOL CGridCtrl::MoveSelection(int row, int column) {
    if (!SelectRow(row, column))
        return FALSE;
    EnsureVisible(row, FALSE);
    return TRUE;
}

void CGridCtrl::ClearSelection() {
    if (const std::optional<GridCellId> cell = GetSelectedCell())
        cell->item->SetSelected(FALSE);
    if (m_selectedRow)
        m_selectedRow->SetSelected(FALSE);
}

void CGridCtrl::TrackSelectedRow(CGridRow& row) {
    if (row.IsSelected()) {
        ClearSelection();
        m_selectedRow = &row;
        // The list pages up and down from its own focus.
        SetItemState(row.GetIndex(), LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (m_selectedRow == &row) {
        m_selectedRow = nullptr;
    }
}

std::optional<GridCellId> CGridCtrl::GetHotCell() const {
    return m_hotRow ? m_hotRow->GetHotCell() : std::nullopt;
}

BOOL CGridCtrl::SetHotCell(const GridCellId& id) {
    if (GetCell(id.row, id.column) != id)
        return FALSE;
    if (GetHotCell() != id) {
        ClearHotCell();
        m_rows[id.row]->SetHot(TRUE);
        id.item->SetHot(TRUE);
    }
    return TRUE;
}

void CGridCtrl::ClearHotCell() {
    if (const std::optional<GridCellId> cell = GetHotCell())
        cell->item->SetHot(FALSE);
    if (m_hotRow)
        m_hotRow->SetHot(FALSE);
}

void CGridCtrl::TrackHotRow(CGridRow& row) {
    if (row.IsHot()) {
        ClearHotCell();
        m_hotRow = &row;
    } else if (m_hotRow == &row) {
        m_hotRow = nullptr;
    }
}

void CGridCtrl::SetColorScheme(const GridColorScheme& scheme) {
    m_colorScheme = scheme;
    Invalidate();
}

HFONT CGridCtrl::GetUnderlinedFont() {
    if (!m_underlinedFont) {
        LOGFONTA font = DescribeFont(*this);
        font.lfUnderline = TRUE;
        m_underlinedFont.CreateFontIndirect(font);
    }
    return m_underlinedFont;
}

LRESULT CGridCtrl::OnSetFont(WPARAM, LPARAM) {
    m_underlinedFont.DeleteObject();
    return Default();
}

BOOL CGridCtrl::SetCellCursor(LPCSTR cursor) {
    if (!GetSafeHwnd())
        return FALSE;
    if (std::exchange(m_cursor, cursor) != cursor && IsWindowEnabled())
        ::SetCursor(LoadCursorA(nullptr, cursor));
    return TRUE;
}

BOOL CGridCtrl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (window != this || hitTest != HTCLIENT || m_cursor == IDC_ARROW)
        return CListCtrl::OnSetCursor(window, hitTest, message);
    ::SetCursor(LoadCursorA(nullptr, m_cursor));
    return TRUE;
}

std::optional<ToolTip> CGridCtrl::OnToolHitTest(CPoint point) const {
    const std::optional<GridCellId> cell = HitTest(point);
    return cell ? m_rows[cell->row]->OnToolHitTest(point, cell->column) : std::nullopt;
}

void CGridCtrl::InvalidateRow(int index) {
    const CRect rect = GetItemRect(index);
    if (!rect.IsRectEmpty())
        InvalidateRect(&rect, FALSE);
}

void CGridCtrl::RedrawNow() {
    Invalidate();
    UpdateWindow();
}

void CGridCtrl::MeasureItem(MEASUREITEMSTRUCT* item) {
    if (m_rowHeight >= 1)
        item->itemHeight = m_rowHeight;
}

void CGridCtrl::DrawItem(DRAWITEMSTRUCT* item) {
    CGridRow* const row = GetRow(static_cast<int>(item->itemID));
    const CRect rect = row ? row->GetRect() : CRect();
    if (rect.IsRectEmpty() || !(item->itemAction & ODA_DRAWENTIRE))
        return;
    if (const CSize size = m_rowBitmap.GetSize(); size.cx < rect.Width() || size.cy < rect.Height())
        m_rowBitmap.Attach(CreateRowBitmap(rect.Size()));

    CDC memory;
    if (!memory.CreateCompatibleDC(item->hDC))
        return;
    const CGdiSelection bitmap(memory, m_rowBitmap);
    const CGdiSelection font(memory, GetFont());
    SetViewportOrgEx(memory, -rect.left, -rect.top, nullptr);
    memory.FillSolidRect(rect, GetSysColor(COLOR_WINDOW));
    row->Draw(memory);
    CDC(item->hDC).BitBlt(rect, memory, rect.TopLeft());
}

int CGridCtrl::GetHeaderHeight() const {
    CRect rect;
    const HWND header = GetHeaderWindow();
    return ::IsWindowVisible(header) && ::GetWindowRect(header, &rect) ? rect.Height() : 0;
}

BOOL CGridCtrl::OnEraseBkgnd(CDC* dc) {
    CRect area = GetClientRect();
    area.top += GetHeaderHeight();
    const CRect last = GetItemRect(GetRowCount() - 1);
    const CSavedDC saved(*dc);
    if (!last.IsRectEmpty())
        ExcludeClipRect(*dc, last.left, area.top, last.right, std::min(last.bottom, area.bottom));
    dc->FillSolidRect(area, m_colorScheme.oddRow);
    return TRUE;
}

BOOL CGridCtrl::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && GetFocus() == GetSafeHwnd()) {
        const std::optional<GridCellId> selected = GetSelectedCell();
        if (selected && OnGridKey(static_cast<UINT>(message->wParam), *selected))
            return TRUE;
    }
    return CListCtrl::PreTranslateMessage(message);
}

bool CGridCtrl::OnGridKey(UINT key, const GridCellId& selected) {
    if (key == VK_UP || key == VK_DOWN) {
        MoveSelection(selected.row + (key == VK_UP ? -1 : 1), selected.column);
        return true;
    }
    // The list goes on to scroll sideways.
    if (key == VK_LEFT || key == VK_RIGHT)
        SelectRow(selected.row, selected.column + (key == VK_LEFT ? -1 : 1));
    return false;
}

void CGridCtrl::TakeFocus() {
    if (GetFocus() != GetSafeHwnd())
        SetFocus();
}

void CGridCtrl::Press(CPoint point, void (CGridRow::*handler)(CPoint, int)) {
    TakeFocus();
    if (const std::optional<GridCellId> cell = HitTest(point)) {
        const GridRowPtr row = m_rows[cell->row];  // the handler may take it out of the grid
        SetSelectedCell(*cell);
        (*row.*handler)(point, cell->column);
    }
}

void CGridCtrl::OnLButtonDown(UINT, CPoint point) {
    Press(point, &CGridRow::OnLButtonDown);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
    Press(point, &CGridRow::OnLButtonDblClk);
    Default();
}

void CGridCtrl::OnMouseMove(UINT, CPoint point) {
    TrackMouse(TME_HOVER | TME_LEAVE, kHoverMs);
    if (const std::optional<GridCellId> cell = HitTest(point)) {
        SetHotCell(*cell);
        m_rows[cell->row]->OnMouseMove(point, cell->column);
    }
    m_tip.Offer(OnToolHitTest(point), point);
}

void CGridCtrl::OnMouseHover(UINT, CPoint point) {
    if (!HitTest(point))
        ClearHotCell();
}

void CGridCtrl::OnMouseLeave() {
    ClearHotCell();
}

BOOL CGridCtrl::OnMouseWheel(UINT flags, short delta, CPoint point) {
    m_tip.Withdraw();
    return CListCtrl::OnMouseWheel(flags, delta, point);
}

void CGridCtrl::OnVScroll(UINT, UINT, CWnd*) {
    TakeFocus();
    Default();
}
