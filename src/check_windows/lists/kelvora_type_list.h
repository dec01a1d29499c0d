#pragma once

#include <windows.h>

#include <memory>

#include "check_windows/lists/tl_text_ctrl.h"
#include "skin/rich_list_box.h"
#include "skin/scroll_wnd.h"

// The check categories of the start page: a check box and a title over a description, on a framed card.
class KelvoraTypeList : public CRichListBox {
public:
    static constexpr int kFirstWidth = 60;
    static constexpr ColorPair kCardColors{RGB(0xE5, 0xF5, 0xFE), RGB(0xBC, 0xE8, 0xFF)};
    static constexpr int kCardHeight = 92;
    // Between the cards.
    static constexpr COLORREF kBackground = RGB(240, 240, 240);

    explicit KelvoraTypeList(IRichListBoxNotify* notify);

    // Makes the list a child `id` of `parent`, with tips, that scrolls by the bars of `frame`.
    BOOL CreateInFrame(CWnd* parent, UINT id, CSkinScrollWnd& frame);

    BOOL ReplaceSubItemWithTLText(int index, int subItem, const CString& title, const CString& text, bool linkEnabled,
                                  COLORREF titleColor, COLORREF textColor);
    // The cell's control, when it is a title and link; else null.
    CQVTLTextCtrl* GetTLText(int index, int subItem) const { return GetSubItem<CQVTLTextCtrl>(index, subItem); }
    // Draws one cell again at once.
    void RepaintSubItem(int index, int subItem);

protected:
    void DrawItemBkgnd(CDC& dc, CRect& rect, QVItemState state) override;
    bool LayoutSubItems(const CRect& rect, CQVItem& item) override;
    virtual int GetFirstWidth() const { return kFirstWidth; }
};

// The categories of a check under way: a status icon, or the running animation, and their progress. Only one
// category at a time shows the animation; the list keeps it, and a row only shows it.
class KelvoraItemList : public KelvoraTypeList {
public:
    static constexpr int kIconWidth = 75;

    explicit KelvoraItemList(IRichListBoxNotify* notify);

    // Moves the animation into that cell; the row that showed it before gets `standInIcon` of the same size. FALSE,
    // and nothing changes, when the row cannot hold the cell or the animation does not load.
    BOOL ReplaceSubItemWithSharedGIF(int index, int subItem, UINT gifId, CSize size, UINT standInIcon);
    // The row that shows the animation; -1 for none.
    int GetAnimatedItem() const;

protected:
    int GetFirstWidth() const override { return kIconWidth; }

private:
    class AnimationView;

    std::unique_ptr<CQVGIFCtrl> m_animation;
    UINT m_animationId = 0;
};
