/*
 * Paints the header and rows of a rule's table and answers clicks and tool tips on them. Each
 * paint runs LayOutCells to turn the cells' weights into rectangles, then notes in the cells where
 * the text, value box and check box landed and whether text was cut. Hit tests and tips read these
 * notes, so they go by the last paint. Cells that span rows get only their ground from a row's own
 * paint; DrawSpanningCells fills them and needs the cell rectangles laid out before. Opening an
 * editor marks the current cell, the one that SetCurrentCellValue and SetCurrentCellText write to.
 */
#include "side_windows/templates/rule_tree/rule_table_items.h"

#include <algorithm>

#include "side_windows/templates/rule_tree/complex_tree.h"
#include "skin/gdi_tool_box.h"

namespace {

constexpr int kPadding = 4;
constexpr int kValueWidth = 70;
// Width kept free beside the text for the value box. The box may grow to kValueWidth where the
// text is short, but a text that fills its room leaves it 40 pixels, these 44 less the padding.
constexpr int kValueRoom = 44;
constexpr int kChoiceBox = 20;
constexpr int kDescriptionLine = 16;
constexpr COLORREF kArrowColour = 0x808080;
constexpr CSize kArrow(8, 4);
constexpr int kArrowBox = 10;
constexpr ColorPair kHeaderFill{0xFEFEFE, 0xE7E7E7};
const TextStyle kCellText{kRuleTreeInk, 12, FW_NORMAL};
const TextStyle kCaptionText{kRuleTreeInk, 13, FW_BOLD};

// The right and bottom lines lie on the last pixel inside the rectangle. Rows leave the top line
// out, because the bottom line of the row above serves for both.
void Frame(CDC& dc, const CRect& rect, bool top) {
    dc.DrawLine({rect.left, rect.top}, {rect.left, rect.bottom}, kRuleTreeGrid);
    dc.DrawLine({rect.right - 1, rect.top}, {rect.right - 1, rect.bottom}, kRuleTreeGrid);
    dc.DrawLine({rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1}, kRuleTreeGrid);
    if (top)
        dc.DrawLine({rect.left, rect.top}, {rect.right, rect.top}, kRuleTreeGrid);
}

}  // namespace

// Shares are rounded down and the last of several cells takes what remains. With a width of 300
// from 0 and weights 1, 2, 1 the shares are 75 and 150, the separators fall at 74 and 223, and the
// cells run from 1 to 74, 76 to 223 and 225 to 299.
std::vector<int> LayOutCells(std::vector<CTCellInfo>& cells, const CRect& rect) {
    std::vector<int> separators;
    unsigned total = 0;
    for (const CTCellInfo& cell : cells)
        total += static_cast<unsigned>(std::max(cell.weight, 0));
    // With nothing to share out the cells keep the rectangles they had, and the division below
    // never meets a zero total.
    if (cells.empty() || total == 0)
        return separators;
    const unsigned width = static_cast<unsigned>(std::max(rect.Width(), 0));
    int previousRight = rect.left;
    for (size_t index = 0; index < cells.size(); ++index) {
        CTCellInfo& cell = cells[index];
        const int share = static_cast<int>(width * static_cast<unsigned>(cell.weight) / total);
        if (cells.size() == 1) {
            cell.cellRect = {rect.left + 1, rect.top, rect.left - 1 + share, rect.bottom};
        } else if (index + 1 == cells.size()) {
            cell.cellRect = {previousRight + 2, rect.top, rect.right - 1, rect.bottom};
        } else {
            const int separator = (index == 0 ? rect.left : previousRight) - 1 + share;
            cell.cellRect = {index == 0 ? rect.left + 1 : previousRight + 2, rect.top, separator, rect.bottom};
            separators.push_back(separator);
            previousRight = separator;
        }
    }
    return separators;
}

// Lines break between characters, not at words. The answer is TRUE as soon as the rest of the text
// is given up.
BOOL DrawWrappedText(CDC& dc, const CRect& rect, int lineHeight, const CString& text) {
    const int ellipsis = dc.GetTextExtent("...").cx;
    const auto cut = [&](int x, int y) {
        dc.DrawText("...", {x, y, rect.right, rect.bottom}, DT_SINGLELINE);
        return TRUE;
    };
    int x = rect.left, y = rect.top;
    const char* const bytes = text.GetString();
    for (int index = 0; index < text.GetLength(); ++index) {
        // Held as unsigned, because a signed char would never compare as 0x80 or above and no lead
        // byte would be noticed.
        const unsigned char byte = bytes[index];
        if (byte == '\r' || byte == '\n') {
            if (y + lineHeight > rect.bottom)
                return cut(x, y);
            y += lineHeight;
            x = rect.left;
            // A CR LF pair counts as one line break, as does either byte alone.
            if (byte == '\r' && index + 1 < text.GetLength() && bytes[index + 1] == '\n')
                ++index;
            continue;
        }
        // A lead byte takes the next byte, whatever it is: trail bytes of the code page go below 0x80.
        const int length = byte >= 0x80 && index + 1 < text.GetLength() ? 2 : 1;
        const CString character = text.Mid(index, length);
        const int width = dc.GetTextExtent(character).cx;
        // A character wider than the whole rectangle is still drawn when it starts a line;
        // wrapping it would only leave a blank line before it.
        if (x + width > rect.right && x > rect.left) {
            // The next line must fit in full. With 16-pixel lines in a height of 40, the wrap from
            // y = 0 is allowed since 32 fits, but at y = 16 it would need 48, so the text ends
            // there.
            if (y + 2 * lineHeight > rect.bottom)
                return cut(std::min<int>(x, rect.right - ellipsis), y);
            x = rect.left;
            y += lineHeight;
        }
        dc.TextOut(x, y, character);
        x += width;
        // The loop itself adds one, so this skips only the second byte of a pair.
        index += length - 1;
    }
    return FALSE;
}

// The header.

void QvCTListHeaderItem::OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) {
    OnDrawItemBlackground(dc, rect, status);
    SetExpandBoxRect({});
    CRect content = ContentOf(rect);
    CGdiToolBox::DrawGraduateRect(dc, content, kHeaderFill);
    content.right += 1;
    Frame(dc, {content.left, content.top, content.right, content.bottom - 1}, true);
    // The layout has to come before the loop that draws the captions, which works from cellRect.
    for (const int separator : LayOutCells(m_cells, content))
        dc.DrawLine({separator, content.top}, {separator, content.bottom}, kRuleTreeGrid);
    for (CTCellInfo& cell : m_cells) {
        CRect area = cell.cellRect;
        area.left += kPadding;
        cell.textRect = DrawRowText(dc, cell.text, area, kCaptionText, &cell.textTruncated);
    }
    SetContentRect(content);
}

CString QvCTListHeaderItem::OnShowToolTip(CPoint point) {
    for (const CTCellInfo& cell : m_cells) {
        if (cell.textRect.PtInRect(point) && cell.textTruncated)
            return cell.text;
    }
    return {};
}

// Rows.

QvCTTableOwnerItem* QvCTListRowItem::GetTableOwner() const {
    // Looked up through the tree at each call. The cast gives null when the parent is not a table
    // owner, and callers check for it.
    return dynamic_cast<QvCTTableOwnerItem*>(GetTree()->GetQvItem(GetTree()->GetParentItem(GetTreeItem())));
}

// The row index is also the index into the rule's parameters, so a row at or past their count is a
// filler. With component classes the parameter stands in the second cell, otherwise in the first.
CTCellInfo* QvCTListRowItem::GetParamCell() {
    const QvCTTableOwnerItem* const owner = GetTableOwner();
    if (!owner || m_rowIndex < 0 || m_rowIndex >= static_cast<int>(owner->GetRule().params.size()))
        return nullptr;
    const size_t position = owner->GetRule().components.empty() ? 0 : 1;
    return position < m_cells.size() ? &m_cells[position] : nullptr;
}

// Null when the sibling above is not a table row, as with the header.
const QvCTListRowItem* QvCTListRowItem::RowAbove() const {
    const HTREEITEM above = TreeView_GetPrevSibling(GetTree()->GetSafeHwnd(), GetTreeItem());
    return dynamic_cast<const QvCTListRowItem*>(GetTree()->GetQvItem(above));
}

// With no current cell, as after ResetCurrentCell, the text is dropped.
void QvCTListRowItem::SetCurrentCellValue(const CString& text) {
    if (m_currentCell < 0 || m_currentCell >= static_cast<int>(m_cells.size()))
        return;
    m_cells[m_currentCell].value = text;
    RedarwItem(TRUE);
}

void QvCTListRowItem::SetCurrentCellText(const CString& text) {
    if (m_currentCell < 0 || m_currentCell >= static_cast<int>(m_cells.size()))
        return;
    m_cells[m_currentCell].text = text;
    RedarwItem(TRUE);
}

BOOL QvCTListRowItem::HitTestCurrentCell(CPoint point) {
    return m_currentCell >= 0 && m_currentCell < static_cast<int>(m_cells.size()) &&
           m_cells[m_currentCell].cellRect.PtInRect(point);
}

// The separators and the pixel to the right of each belong to no cell, so a point there gives -1.
int QvCTListRowItem::HitTestCell(CPoint point, BOOL byText) const {
    for (size_t index = 0; index < m_cells.size(); ++index) {
        if ((byText ? m_cells[index].textRect : m_cells[index].cellRect).PtInRect(point))
            return static_cast<int>(index);
    }
    return -1;
}

void QvCTListRowItem::OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) {
    OnDrawItemBlackground(dc, rect, status);
    SetExpandBoxRect({});
    CRect content = ContentOf(rect);
    // The frame line of the item above lies two pixels above that item's bottom edge. Starting one
    // pixel higher puts this row directly beneath it: if the item above ends at 124, its line is
    // at 122 and this content starts at 123.
    content.top -= 1;
    content.bottom -= 1;
    content.right += 1;
    CRect inside = content;
    inside.DeflateRect(2, 2);
    dc.FillSolidRect(inside, kRuleTreePaper);
    Frame(dc, content, false);
    for (const int separator : LayOutCells(m_cells, content))
        dc.DrawLine({separator, content.top}, {separator, content.bottom}, kRuleTreeGrid);
    // Comes after the frame and separators, since empty and spanning cells work by painting over
    // lines already drawn.
    DrawCells(dc);
    SetContentRect(content);
}

void QvCTListRowItem::DrawCells(CDC& dc) {
    for (CTCellInfo& cell : m_cells) {
        switch (cell.type) {
        case CTCellInfo::kEmpty:
            DrawEmptyCell(dc, cell, false);
            break;
        case CTCellInfo::kCaption: {
            CRect area = cell.cellRect;
            area.DeflateRect(kPadding, 0);
            cell.textRect = DrawRowText(dc, cell.text, area, kCellText, &cell.textTruncated);
            break;
        }
        case CTCellInfo::kText:
        case CTCellInfo::kCheck:
            DrawTextCell(dc, cell);
            break;
        case CTCellInfo::kDescription:
        case CTCellInfo::kScope:
            // Only the ground is painted here. The description and the scope tree belong to the
            // whole run of rows and come from DrawSpanningCells.
            DrawEmptyCell(dc, cell, true);
            break;
        case CTCellInfo::kChoice:
            DrawChoiceCell(dc, cell);
            break;
        default:
            break;
        }
    }
}

// An empty cell joins the empty cell above it, and a spanning cell the rows above it, by painting over the line.
void QvCTListRowItem::DrawEmptyCell(CDC& dc, CTCellInfo& cell, bool spanning) {
    // The cell's rectangle takes in the row's own bottom line, so filling it whole erases that
    // line under the cell.
    CRect area = cell.cellRect;
    bool joined = false;
    if (spanning) {
        // The first row has only the header above it, whose line must stay.
        joined = m_rowIndex != 0;
    } else if (const QvCTListRowItem* above = RowAbove()) {
        // Compared by column number, because two rows need not hold the same column at the same
        // position.
        const auto same =
            std::ranges::find_if(above->m_cells, [&](const CTCellInfo& other) { return other.column == cell.column; });
        joined = same != above->m_cells.end() && same->type == CTCellInfo::kEmpty;
    }
    if (!joined)
        area.top += 1;
    // The table's last row keeps its bottom line: nothing below joins it.
    if (!TreeView_GetNextSibling(GetTree()->GetSafeHwnd(), GetTreeItem()))
        area.bottom -= 1;
    // LayOutCells leaves one pixel between a separator and the next cell. The fill takes that
    // pixel in, so no strip of background shows beside the line.
    if (cell.column != 0)
        area.left -= 1;
    dc.FillSolidRect(area, kRuleTreePaper);
}

void QvCTListRowItem::DrawTextCell(CDC& dc, CTCellInfo& cell) {
    CRect area = cell.cellRect;
    area.DeflateRect(kPadding, 0);
    if (cell.type == CTCellInfo::kCheck) {
        cell.checkBoxRect = DrawCheckBox(dc, area, cell.checked ? CheckImage::All : CheckImage::None);
        area.left = cell.checkBoxRect.right + kPadding;
    }
    CRect textArea = area;
    if (cell.hasValue)
        textArea.right -= kValueRoom;
    cell.textRect = DrawRowText(dc, cell.text, textArea, kCellText, &cell.textTruncated);
    if (!cell.hasValue) {
        // An empty rectangle holds no point, so clicks and tips find no value box in this cell.
        cell.valueRect.SetRectEmpty();
        return;
    }
    // The box follows the text. In an area from 0 to 200, a text 50 wide puts it at 54 to 124; a
    // text too long is cut at 156 and the box gets 160 to 200.
    cell.valueRect = {cell.textRect.right + kPadding, area.top + kPadding,
                      std::min<LONG>(area.right, cell.textRect.right + kPadding + kValueWidth), area.bottom - kPadding};
    const CPen pen(PS_SOLID, 1, kRuleTreeGrid);
    const CBrush brush(kRuleTreePaper);
    const CGdiSelection usePen(dc, pen), useBrush(dc, brush);
    Rectangle(dc, cell.valueRect.left, cell.valueRect.top, cell.valueRect.right, cell.valueRect.bottom);
    CRect inner = cell.valueRect;
    inner.DeflateRect(kPadding, 2);
    DrawRowText(dc, cell.value, inner, kCellText, &cell.valueTruncated);
}

void QvCTListRowItem::DrawChoiceCell(CDC& dc, CTCellInfo& cell) {
    const CRect& rect = cell.cellRect;
    cell.textRect =
        DrawRowText(dc, cell.text, {rect.left + kPadding, rect.top, rect.right - kChoiceBox - kPadding, rect.bottom},
                    kCellText, &cell.textTruncated);
    const CRect box(rect.right - kChoiceBox - kPadding, rect.top + (rect.Height() - kChoiceBox) / 2,
                    rect.right - kPadding, rect.top + (rect.Height() - kChoiceBox) / 2 + kChoiceBox);
    // A triangle pointing down, a little below the box's middle.
    const int x = box.left + (box.Width() - kArrow.cx) / 2;
    // In the 20-pixel box the upper edge of the triangle lies 9 pixels down, from 6 to 14 across,
    // and its tip 13 pixels down at 10.
    const int y = box.top + kArrow.cy + (box.Height() - kArrowBox) / 2;
    const POINT corners[] = {{x, y}, {x + kArrow.cx, y}, {x + kArrow.cx / 2, y + kArrow.cy}};
    const CPen pen(PS_SOLID, 1, kArrowColour);
    const CBrush brush(kArrowColour);
    const CGdiSelection usePen(dc, pen), useBrush(dc, brush);
    Polygon(dc, corners, 3);
}

// Must be called on the row numbered `first`, as the whole span is worked out from this item's
// rectangle and a common row height.
void QvCTListRowItem::DrawSpanningCells(CDC& dc, int first, int last) {
    QvCTTableOwnerItem* const owner = GetTableOwner();
    if (!owner)
        return;
    const int height = TreeView_GetItemHeight(GetTree()->GetSafeHwnd());
    const CRect& item = GetItemRect();
    // Reaches back to the table's first row even when that is scrolled out of view, so the content
    // moves with the rows. With a height of 24, row 2 at 48 to 72 and `last` 5, the span runs from
    // 0 to 144.
    const int top = item.bottom - (m_rowIndex + 1) * height;
    const int bottom = item.bottom + (last - first) * height;
    for (const CTCellInfo& cell : m_cells) {
        if (cell.type != CTCellInfo::kDescription && cell.type != CTCellInfo::kScope)
            continue;
        CRect span(cell.cellRect.left, top + 2, cell.cellRect.right, bottom - 2);
        if (cell.type == CTCellInfo::kScope) {
            // The scope tree is a window of its own, so it is moved into place and not painted.
            // Without one the cell stays blank.
            if (QVCTInnerTree* const tree = owner->GetScopeTree())
                GetComplexTree().PlaceEmbeddedWnd(tree->GetPlacedWindow(), span);
            continue;
        }
        dc.FillSolidRect(span, kRuleTreePaper);
        span.DeflateRect(kPadding, kPadding);
        // Saved for each description cell, because the clipping set below would otherwise cut off
        // what is drawn later.
        const CSavedDC saved(dc);
        SelectObject(dc, CGdiToolBox::GetFont(13));
        dc.SetTextColor(kRuleTreeInk);
        dc.SetBkMode(TRANSPARENT);
        dc.IntersectClipRect(span);
        // Kept on the owner and not in this cell, since the tip may be asked of another row of the
        // table than the one that painted.
        owner->SetDescriptionTruncated(DrawWrappedText(dc, span, kDescriptionLine, owner->GetDescription()));
    }
}

// Only the bottom edge is compared. Editors are not opened on a cell that runs below the visible
// area.
bool QvCTListRowItem::IsCellCutOff(const CTCellInfo& cell) const {
    return cell.cellRect.bottom > GetTree()->GetClientRect().bottom;
}

void QvCTListRowItem::StartValueEdit(int index) {
    if (index < 0 || index >= static_cast<int>(m_cells.size()))
        return;
    if (!m_cells[index].hasValue || IsCellCutOff(m_cells[index]))
        return;
    // The old editor is closed first: closing resets the current cell.
    GetComplexTree().CloseInnerEditor();
    m_currentCell = index;
    // The edit is smaller than the painted box by the padding, so the box's border stays visible
    // around it.
    CRect box = m_cells[index].valueRect;
    box.DeflateRect(kPadding, kPadding);
    GetComplexTree().ShowInnerEdit(box, m_cells[index].value, *this);
}

// The index must be a valid one, as from HitTestCell. A single choice leaves nothing to pick, so
// no list opens.
void QvCTListRowItem::ShowCellDropList(int index) {
    const CTCellInfo& cell = m_cells[index];
    if (IsCellCutOff(cell) || cell.choices.size() < 2)
        return;
    // Closed before the current cell is set, for the same reason as in StartValueEdit.
    GetComplexTree().CloseInnerEditor();
    m_currentCell = index;
    GetComplexTree().ShowDropList(cell.cellRect, cell.choices, m_cells[index].text, *this);
}

// CheckEditable is asked only once the click has hit something that would change the table, so
// other clicks pass without it. A choice cell reacts over its whole area, not just at the arrow.
void QvCTListRowItem::OnLButtonDown(CPoint point) {
    const int index = HitTestCell(point, FALSE);
    if (index < 0)
        return;
    CTCellInfo& cell = m_cells[index];
    CQvComplexTree& tree = GetComplexTree();
    if (cell.type == CTCellInfo::kCheck && cell.checkBoxRect.PtInRect(point)) {
        if (tree.CheckEditable()) {
            cell.checked = !cell.checked;
            RedarwItem(TRUE);
        }
    } else if ((cell.type == CTCellInfo::kText || cell.type == CTCellInfo::kCheck) && cell.valueRect.PtInRect(point)) {
        if (tree.CheckEditable())
            StartValueEdit(index);
    } else if (cell.type == CTCellInfo::kChoice) {
        if (tree.CheckEditable())
            ShowCellDropList(index);
    }
}

CString QvCTListRowItem::OnShowToolTip(CPoint point) {
    const int index = HitTestCell(point, FALSE);
    if (index < 0)
        return {};
    const CTCellInfo& cell = m_cells[index];
    if (cell.type == CTCellInfo::kText || cell.type == CTCellInfo::kCheck) {
        if (cell.textRect.PtInRect(point) && cell.textTruncated)
            return cell.text;
        if (cell.valueRect.PtInRect(point) && cell.valueTruncated)
            return cell.value;
        return {};
    }
    // The description's tip answers anywhere in the cell, while the kinds below need the pointer
    // on the text itself.
    if (cell.type == CTCellInfo::kDescription) {
        const QvCTTableOwnerItem* const owner = GetTableOwner();
        return owner && owner->IsDescriptionTruncated() ? owner->GetDescription() : CString();
    }
    return HitTestCell(point, TRUE) >= 0 && cell.textTruncated ? cell.text : CString();
}
