/*
 * Draws check categories as framed cards of two cells, and lets one row at a time carry a running
 * animation. Cells are put in by the Replace methods, which first ask whether the row can hold the
 * cell. The base list draws a card and places a pair of cells, whose first width comes from a
 * virtual method. The derived list owns the animation, while a row holds only a view with a
 * reference to it, so views have to leave before the animation is replaced.
 */
#include "check_windows/lists/kelvora_type_list.h"

#include "foundation/log.h"
#include "resources/look.h"
#include "resources/module.h"

namespace {

constexpr COLORREF kCardBorder = RGB(200, 200, 200);
constexpr CSize kCardCorner{3, 3};
// From the row to its card.
constexpr CSize kCardMargin{6, 3};
// From the row to its cells, on the left, top, right and bottom.
constexpr CRect kCellInsets{7, 4, 8, 5};

}  // namespace

KelvoraTypeList::KelvoraTypeList(IRichListBoxNotify* notify) : CRichListBox(notify) {
    SetStateColors(QVItemState::Normal, kCardColors);
}

BOOL KelvoraTypeList::CreateInFrame(CWnd* parent, UINT id, CSkinScrollWnd& frame) {
    SetItemHeight(kCardHeight);
    if (!Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, {}, parent, id))
        return FALSE;
    SetBkColor(kBackground);
    AttachScrollBars(frame, *this);
    SetToolTip(TRUE);
    return TRUE;
}

void KelvoraTypeList::DrawItemBkgnd(CDC& dc, CRect& rect, QVItemState state) {
    CRect card = rect;
    card.DeflateRect(kCardMargin.cx, kCardMargin.cy);
    CGdiToolBox::DrawGraduateRect(dc, card, GetStateColors(state));
    const CPen border(PS_SOLID, 1, kCardBorder);
    // RoundRect fills with the selected brush, so the null brush is what keeps the gradient
    // visible inside the border.
    const CGdiSelection pen(dc, border);
    const CGdiSelection brush(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, card.left, card.top, card.right, card.bottom, kCardCorner.cx, kCardCorner.cy);
    // The rectangle is the caller's own, so it shrinks there too: a row of 92 pixels leaves 92 - 4
    // - 5 = 83 for the cells.
    rect.DeflateRect(kCellInsets.left, kCellInsets.top, kCellInsets.right, kCellInsets.bottom);
}

bool KelvoraTypeList::LayoutSubItems(const CRect& rect, CQVItem& item) {
    return LayoutPair(rect, item, GetFirstWidth());
}

BOOL KelvoraTypeList::ReplaceSubItemWithTLText(int index, int subItem, const CString& title, const CString& text,
                                               bool linkEnabled, COLORREF titleColor, COLORREF textColor) {
    if (!CanHoldSubItem(index, subItem))
        return FALSE;
    auto control = std::make_unique<CQVTLTextCtrl>(*this, title, titleColor, linkEnabled);
    control->SetSegment(textColor, text, TextStyle().height, FW_NORMAL);
    return ReplaceSubItem(index, subItem, std::move(control));
}

void KelvoraTypeList::RepaintSubItem(int index, int subItem) {
    // An empty cell, or a row scrolled off above the top, has nothing to repaint. UpdateWindow
    // then paints at once instead of waiting for the queue.
    if (const CQVBaseCtrl* const control = GetSubItem(index, subItem); control && index >= GetTopIndex()) {
        InvalidateRect(&control->GetRect(), FALSE);
        UpdateWindow();
    }
}

// Draws the list's animation in the row that shows it.
class KelvoraItemList::AnimationView : public CQVBaseCtrl {
public:
    explicit AnimationView(CQVGIFCtrl& animation) : m_animation(animation) {}

    void DrawItemCtrl(CDC& dc, const CRect& rect) override { m_animation.DrawItemCtrl(dc, rect); }
    UINT GetFrameMs() const override { return m_animation.GetFrameMs(); }

private:
    CQVGIFCtrl& m_animation;
};

KelvoraItemList::KelvoraItemList(IRichListBoxNotify* notify) : KelvoraTypeList(notify) {}

int KelvoraItemList::GetAnimatedItem() const {
    for (int index = 0; index < GetCount(); ++index) {
        // Looks at the first cell only, so a view in another cell would not be found.
        if (GetSubItem<AnimationView>(index, 0))
            return index;
    }
    return -1;
}

BOOL KelvoraItemList::ReplaceSubItemWithSharedGIF(int index, int subItem, UINT gifId, CSize size, UINT standInIcon) {
    if (!CanHoldSubItem(index, subItem))
        return FALSE;
    std::unique_ptr<CQVGIFCtrl> fresh;
    if (!m_animation || m_animationId != gifId) {
        // The new animation is loaded aside, so that a failed load leaves the old one and its row
        // as they were.
        fresh = std::make_unique<CQVGIFCtrl>();
        if (!fresh->Load(GetOwnModuleHandle(), gifId)) {
            CLog4C::LogException("[EXCEPTION] : KelvoraItemList Load Gif Faild !!");
            return FALSE;
        }
    }
    // A view of an animation that is about to go leaves too.
    for (int shown = GetAnimatedItem(); shown >= 0 && (shown != index || fresh); shown = GetAnimatedItem())
        ReplaceSubItemWithIcon(shown, 0, GetOwnModuleHandle(), standInIcon, size);
    // The old animation is destroyed here, after the loop has taken out the view that referred to
    // it.
    if (fresh) {
        m_animation = std::move(fresh);
        m_animationId = gifId;
    }
    // A row that already shows the same animation keeps its view.
    return GetSubItem<AnimationView>(index, subItem) ||
           ReplaceSubItem(index, subItem, std::make_unique<AnimationView>(*m_animation));
}
