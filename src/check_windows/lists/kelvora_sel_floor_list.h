#pragma once

#include "skin/rich_list_box.h"

// The floors of the check-range dialog: a check box and the floor's name.
class KelvoraSelFloorList : public CRichListBox {
public:
    static constexpr int kBoxWidth = 30;
    static constexpr int kNameWidth = 80;

    using CRichListBox::CRichListBox;

protected:
    void DrawItemBkgnd(CDC&, CRect&, QVItemState) override {}
    bool LayoutSubItems(const CRect& rect, CQVItem& item) override;
};
