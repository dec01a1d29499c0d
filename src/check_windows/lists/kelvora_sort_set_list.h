#pragma once

#include <windows.h>

#include "check_windows/lists/tl_text_ctrl.h"
#include "skin/rich_list_box.h"

// The levels of the sort settings: one indented icon and text, a CQVOffsetText.
class KelvoraSortSetList : public CRichListBox {
public:
    static constexpr CSize kIconSize{10, 10};
    static constexpr COLORREF kTextColor = RGB(0x1A, 0x66, 0xA2);

    using CRichListBox::CRichListBox;

    BOOL ReplaceSubItemWithOffsetText(int index, int subItem, UINT iconId, const CString& text, int indent);

protected:
    void DrawItemBkgnd(CDC&, CRect&, QVItemState) override {}
    bool LayoutSubItems(const CRect& rect, CQVItem& item) override;
};
