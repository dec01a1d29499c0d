/*
 * Fills a list in which a row is laid out only when it holds exactly one cell, an indented icon
 * with text.
 */
#include "check_windows/lists/kelvora_sort_set_list.h"

#include "resources/module.h"

BOOL KelvoraSortSetList::ReplaceSubItemWithOffsetText(int index, int subItem, UINT iconId, const CString& text,
                                                      int indent) {
    if (!CanHoldSubItem(index, subItem))
        return FALSE;
    const TextStyle style{kTextColor, TextStyle().height};
    return ReplaceSubItem(
        index, subItem, std::make_unique<CQVOffsetText>(GetOwnModuleHandle(), iconId, kIconSize, text, style, indent));
}

bool KelvoraSortSetList::LayoutSubItems(const CRect& rect, CQVItem& item) {
    if (item.GetSubItemCount() != 1)
        return false;
    // The one cell gets the whole row, so the indent comes from the control's own drawing.
    item.GetSubItemCtrl(0)->SetRect(rect);
    return true;
}
