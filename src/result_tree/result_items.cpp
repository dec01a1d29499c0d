/*
 * Draws the captions and plain texts of the result rows, and passes double clicks on them to the
 * fix cell of the same row. A caption gets its count in GetCaption, which both the drawing and the
 * tooltip use, so the two agree.
 */
#include "result_tree/result_items.h"

#include <utility>

#include "result_tree/grid_fix_item.h"
#include "result_tree/result_tree_grid.h"

namespace {

constexpr std::pair<std::string_view, COLORREF> kLevelColors[] = {
    {kErrorLevelConfirmed, kConfirmedColor},
    {kErrorLevelSuspected, kSuspectedColor},
    {kErrorLevelRemind, kRemindColor},
};

std::optional<COLORREF> LevelColorOf(std::string_view caption) {
    for (const auto& [level, color] : kLevelColors) {
        // The space keeps a longer word that merely begins with a level's name from taking its
        // colour. The count brings such a space, so a group named after a level is coloured too.
        if (caption.starts_with(level) && caption.substr(level.size()).starts_with(' '))
            return color;
    }
    return std::nullopt;
}

void LocateErrorOf(const CGridItem& cell) {
    // Locate checks for itself whether the row offers it, so a double click elsewhere does
    // nothing.
    cell.GetRow()->GetItem<CGridFixItem>(kFixColumn)->Locate();
}

}  // namespace

CString CResultTreeHandleItem::GetCaption() const {
    return m_errorCount < 1 ? GetText() : CString::Formatted("%s (%d)", GetText(), m_errorCount);
}

void CResultTreeHandleItem::OnLButtonDblClk(CPoint) {
    LocateErrorOf(*this);
}

std::optional<ToolTip> CResultTreeHandleItem::OnToolHitTest(CPoint point) const {
    std::optional<ToolTip> tip = CGridHandleItem::OnToolHitTest(point);
    if (tip)
        tip->text = GetCaption();
    return tip;
}

void CResultTreeHandleItem::DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    const CString caption = GetCaption();
    const COLORREF plain = IsHighlighted() && !IsDisabled() ? scheme.text : TextColorInRow(scheme.text, scheme);
    DrawAlignedText(dc, caption, rect, LevelColorOf(caption.View()).value_or(plain));
}

IMPLEMENT_DYNAMIC(CKelvoraNormalItem, CNoBorderItem)

void CKelvoraNormalItem::DrawText(CDC& dc, const CRect& rect, const GridColorScheme& scheme) {
    DrawAlignedText(dc, GetText(), rect, TextColorInRow(scheme.text, scheme));
}

IMPLEMENT_DYNAMIC(CDoubleClickPositionItem, CKelvoraNormalItem)

void CDoubleClickPositionItem::OnLButtonDblClk(CPoint) {
    LocateErrorOf(*this);
}
