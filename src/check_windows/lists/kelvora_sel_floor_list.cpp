#include "check_windows/lists/kelvora_sel_floor_list.h"

bool KelvoraSelFloorList::LayoutSubItems(const CRect& rect, CQVItem& item) {
    if (item.GetSubItemCount() != 2)
        return false;
    item.GetSubItemCtrl(0)->SetRect({rect.left, rect.top, rect.left + kBoxWidth, rect.bottom});
    item.GetSubItemCtrl(1)->SetRect({rect.left + kBoxWidth, rect.top, rect.left + kBoxWidth + kNameWidth, rect.bottom});
    return true;
}
