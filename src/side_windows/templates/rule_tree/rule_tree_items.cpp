/*
 * Draws the category and rule rows of the rule tree and turns mouse input into ticks, expansion,
 * links and picture previews. Each paint stores the rectangles of the check box, title and link,
 * and the mouse handlers test against those. Ticks travel both ways: a click on a category's box
 * sets its child rows, and a click on a rule's box makes its category count its rows again. A
 * category's rules and a rule's table are built on demand by LoadChildren and LoadTable, which ask
 * the tree again only while the earlier answer was false.
 */
#include "side_windows/templates/rule_tree/rule_tree_items.h"

#include <algorithm>

#include "resources/module.h"
#include "resources/templates.h"
#include "side_windows/templates/rule_tree/complex_tree.h"
#include "side_windows/templates/rule_tree/rule_tree_editors.h"
#include "skin/hyper_link.h"

namespace {

constexpr char kUrlTypeLink[] = "HYPERLINK";
constexpr int kBoxSize = 14;
constexpr int kGap = 4;
constexpr int kRightMargin = 20;
constexpr CSize kCategoryIcon(10, 10);
constexpr CSize kRuleButton(49, 16);
constexpr CSize kNewBadge(22, 9);
constexpr COLORREF kCategoryLine = 0xCB9B60;
constexpr COLORREF kBasis = 0xFA0000;
constexpr COLORREF kHotLink = 0x0000FA;
// How much further down the picture shows when the basis text is cut, so that it does not cover the tool tip.
constexpr int kTipClearance = 40;

// Centres only vertically and starts at `left`. A box 14 high in a row 24 high begins 5 pixels
// down.
CRect Centred(const CRect& rect, int left, CSize size) {
    return {left, rect.top + (rect.Height() - size.cy) / 2, left + size.cx,
            rect.top + (rect.Height() - size.cy) / 2 + size.cy};
}

}  // namespace

// Answers the part of the rectangle that the text takes up, never wider or higher than the
// rectangle, for hit tests and for placing what follows. A text 130 wide in a room of 100 counts
// as truncated and its right edge is the room's.
CRect DrawRowText(CDC& dc, const CString& text, const CRect& rect, const TextStyle& style, BOOL* truncated) {
    const CSize extent = CGdiToolBox::GetTextExtent(dc, text, style);
    if (truncated)
        *truncated = extent.cx > rect.Width();
    CGdiToolBox::DrawText(dc, text, rect, style);
    const int top = rect.top + std::max(0L, (rect.Height() - extent.cy) / 2);
    return {rect.left, top, std::min<LONG>(rect.right, rect.left + extent.cx),
            top + std::min<LONG>(extent.cy, rect.Height())};
}

CQvComplexTree& QvCTBaseItem::GetComplexTree() const {
    // The cast is unchecked, so these items may only be put into a CQvComplexTree.
    return static_cast<CQvComplexTree&>(*GetTree());
}

CRect QvCTBaseItem::ContentOf(const CRect& itemRect) const {
    const CQvTreeCtrl& tree = *GetTree();
    // Rows at the top level are indented too: with an offset of 16 a category starts at 16 and its
    // rules at 32.
    const int indent = (tree.GetLevel(GetTreeItem()) + 1) * tree.GetLeftOffest();
    return {itemRect.left + indent, itemRect.top, itemRect.right - kRightMargin, itemRect.bottom};
}

CRect QvCTBaseItem::DrawCheckBox(CDC& dc, const CRect& content, CheckImage image) const {
    const CRect box = Centred(content, content.left, {kBoxSize, kBoxSize});
    GetComplexTree().DrawStateImage(dc, box.TopLeft(), image);
    return box;
}

// Categories.

void QvCTRootItem::SetCheckState(CheckImage state, BOOL redraw) {
    m_state = state;
    if (redraw)
        RedarwItem(TRUE);
}

void QvCTRootItem::UpdateCheckState(BOOL redraw) {
    int rows = 0, ticked = 0;
    for (const HTREEITEM child : GetTree()->GetChildItems(GetTreeItem())) {
        if (const auto* row = dynamic_cast<const QvCTBaseItem*>(GetTree()->GetQvItem(child))) {
            ++rows;
            ticked += row->IsChecked() ? 1 : 0;
        }
    }
    // Zero is tested first, so a category without rows shows None and not All. One ticked row out
    // of three gives Some.
    m_state = ticked == 0 ? CheckImage::None : ticked == rows ? CheckImage::All : CheckImage::Some;
    RedarwItem(redraw);
}

void QvCTRootItem::LoadChildren() {
    // A false answer leaves the flag unset, so the next call tries again.
    if (!m_childrenLoaded)
        m_childrenLoaded = GetComplexTree().LoadCategoryRules(GetTreeItem(), GetText());
}

// Leaves the category's own m_state alone; the caller sets it.
void QvCTRootItem::SetChildrenChecked(BOOL checked) {
    for (const HTREEITEM child : GetTree()->GetChildItems(GetTreeItem())) {
        if (auto* row = dynamic_cast<QvCTBaseItem*>(GetTree()->GetQvItem(child))) {
            row->SetChecked(checked);
            row->RedarwItem(FALSE);
        }
    }
    // Paints what the loop has left invalid now, without waiting for the message queue.
    GetTree()->UpdateWindow();
}

void QvCTRootItem::OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) {
    OnDrawItemBlackground(dc, rect, status);
    const CRect content = ContentOf(rect);
    m_checkBox = DrawCheckBox(dc, content, m_state);
    const TextStyle style{kRuleTreeInk, 13, FW_BOLD};
    const CRect name(m_checkBox.right + kGap, content.top, content.right, content.bottom);
    m_title = DrawRowText(dc, GetText(), name, style);
    // DrawRowText stops at the room it was given, so the right edge is set anew from the full
    // width. For a name wider than the row, the line's start then falls past the content and no
    // line is drawn.
    m_title.right = name.left + CGdiToolBox::GetTextExtent(dc, GetText(), style).cx;

    int lineStart = m_title.right + kGap;
    if (HasExpandBox()) {
        const CRect box = Centred(content, m_title.right + kGap, kCategoryIcon);
        const bool expanded = GetTree()->IsExpanded(GetTreeItem());
        CGdiToolBox::DrawIcon(dc, GetOwnModuleHandle(), expanded ? IDI_CATEGORY_EXPANDED : IDI_CATEGORY_COLLAPSED, box);
        SetExpandBoxRect(box);
        lineStart = box.right + kGap;
    } else {
        // Clears the rectangle of an earlier paint, so that no click finds an icon that is no
        // longer there.
        SetExpandBoxRect({});
    }
    const int middle = content.top + content.Height() / 2;
    if (lineStart < content.right)
        dc.DrawLine({lineStart, middle}, {content.right, middle}, kCategoryLine);
    SetContentRect(content);
}

void QvCTRootItem::OnLButtonDown(CPoint point) {
    if (m_checkBox.PtInRect(point)) {
        if (!GetComplexTree().CheckEditable())
            return;
        // The rules must be loaded first, or there would be no rows to tick.
        LoadChildren();
        // A partly ticked category becomes fully ticked; only a full one is cleared.
        const bool tickAll = m_state != CheckImage::All;
        SetChildrenChecked(tickAll);
        m_state = tickAll ? CheckImage::All : CheckImage::None;
        RedarwItem(TRUE);
    } else if (m_title.PtInRect(point)) {
        LoadChildren();
        // Asked after loading, since before it a category may have no children yet. One that stays
        // empty is not expanded.
        if (TreeView_GetChild(GetTree()->GetSafeHwnd(), GetTreeItem()))
            GetTree()->DoExpand(GetTreeItem());
    }
}

// Rules.

QvCTLeafItem::QvCTLeafItem(const TemplRuleItem& rule, RuleTreeKind kind)
    : QvCTBaseItem(kind, rule.ruleName),
      m_reference(rule.urlType.IsEmpty()         ? Reference::None
                  : rule.urlType == kUrlTypeLink ? Reference::Link
                                                 : Reference::Picture),
      m_rule(rule) {
    // From here on a click flips m_checked and leaves m_rule as it was given.
    m_checked = rule.isChecked;
}

void QvCTLeafItem::OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) {
    OnDrawItemBlackground(dc, rect, status);
    const CRect content = ContentOf(rect);
    m_checkBox = DrawCheckBox(dc, content, m_checked ? CheckImage::All : CheckImage::None);
    // Room for the button and the badge is set aside before any text is laid out, so a long name
    // or basis cannot push them out. With both it is 53 + 26 = 79 pixels.
    const int room = (HasExpandBox() ? kRuleButton.cx + kGap : 0) + (m_rule.isNewAdded ? kNewBadge.cx + kGap : 0);
    const int limit = content.right - room;

    const TextStyle nameStyle{kRuleTreeInk, 12, FW_NORMAL};
    const int nameLeft = m_checkBox.right + kGap;
    const int nameWidth = CGdiToolBox::GetTextExtent(dc, GetText(), nameStyle).cx;
    m_title = DrawRowText(dc, GetText(), {nameLeft, content.top, std::min(nameLeft + nameWidth, limit), content.bottom},
                          nameStyle);
    int next = m_title.right;

    if (!m_rule.according.IsEmpty()) {
        const TextStyle basisStyle{m_linkHot && m_reference == Reference::Link ? kHotLink : kBasis, 13, FW_NORMAL,
                                   m_reference != Reference::None};
        const int left = next + kGap;
        const int width = CGdiToolBox::GetTextExtent(dc, m_rule.according, basisStyle).cx;
        // When the name has used up the room, the inner max keeps this rectangle at zero width
        // instead of letting its right edge fall left of its start. Such a link holds no point and
        // cannot be clicked.
        m_link = DrawRowText(dc, m_rule.according,
                             {left, content.top, std::max(left, std::min(left + width, limit)), content.bottom},
                             basisStyle, &m_basisTruncated);
        next = m_link.right;
    } else {
        // Without a basis there is no link to hit, whatever an earlier paint left here.
        m_link.SetRectEmpty();
    }

    if (HasExpandBox()) {
        // The button follows the end of the text and is not aligned to the right edge.
        const CRect box = Centred(content, next + kGap, kRuleButton);
        const bool expanded = GetTree()->IsExpanded(GetTreeItem());
        CGdiToolBox::DrawIcon(dc, GetOwnModuleHandle(), expanded ? IDI_RULE_COLLAPSE : IDI_RULE_EXPAND, box);
        SetExpandBoxRect(box);
        next = box.right;
    } else {
        SetExpandBoxRect({});
    }
    if (m_rule.isNewAdded)
        CGdiToolBox::DrawIcon(dc, GetOwnModuleHandle(), IDI_RULE_NEW, Centred(content, next + kGap, kNewBadge));
    SetContentRect(content);
}

void QvCTLeafItem::OnLButtonDown(CPoint point) {
    if (m_checkBox.PtInRect(point)) {
        if (!GetComplexTree().CheckEditable())
            return;
        m_checked = !m_checked;
        RedarwItem(TRUE);
        const HTREEITEM parent = GetTree()->GetParentItem(GetTreeItem());
        // The category's three-state box depends on its rows, so it is counted again after the
        // flip.
        if (auto* category = dynamic_cast<QvCTRootItem*>(GetTree()->GetQvItem(parent)))
            category->UpdateCheckState(TRUE);
    } else if (m_link.PtInRect(point)) {
        // Links and pictures open without asking CheckEditable, since they change nothing in the
        // rule.
        if (m_reference == Reference::Link) {
            CHyperLink::OpenLink(m_rule.url);
        } else if (HasPicture()) {
            // The pointer is still over the link, so the preview may be showing and is hidden
            // before the full-screen picture opens.
            if (m_linkHot)
                GetComplexTree().HidePicturePreview();
            GetComplexTree().OpenPictureFullScreen(m_rule.picture);
        }
    }
}

void QvCTLeafItem::OnMouseMove(CPoint point) {
    const bool overLink = m_link.PtInRect(point);
    const bool hand = GetExpandBoxRect().PtInRect(point) || (overLink && m_reference != Reference::None);
    SetCursor(hand ? IDC_HAND : IDC_ARROW);
    // m_linkHot limits the work to the moment of entering; further moves over the link neither
    // redraw the row nor show the preview again.
    if (overLink && !m_linkHot) {
        m_linkHot = true;
        RedarwItem(TRUE);
        if (HasPicture()) {
            CPoint at = point;
            at.y += m_basisTruncated ? kTipClearance : 0;
            GetComplexTree().ShowPicturePreview(at, m_rule.picture);
        }
    } else if (!overLink && m_linkHot) {
        LeaveLink();
    }
}

// Shared by a move off the link and by the pointer leaving the row, so both end the hot colour and
// the preview alike.
void QvCTLeafItem::LeaveLink() {
    m_linkHot = false;
    RedarwItem(TRUE);
    if (m_reference == Reference::Picture)
        GetComplexTree().HidePicturePreview();
}

void QvCTLeafItem::OnMouseleave() {
    SetCursor(IDC_ARROW);
    // The pointer can leave the row straight from the link, with no move beside it that would have
    // ended the hot state.
    if (m_linkHot)
        LeaveLink();
}

CString QvCTLeafItem::OnShowToolTip(CPoint point) {
    return m_basisTruncated && m_link.PtInRect(point) ? m_rule.according : CString();
}

QvCTTableOwnerItem::QvCTTableOwnerItem(const TemplRuleItem& rule) : QvCTLeafItem(rule, RuleTreeKind::TableOwner) {
    // Set at once, because the table's rows are built only later by LoadTable and the row must
    // offer to expand before that.
    SetHasExpandBox(true);
}

// Defaulted here, where QVCTInnerTree is a complete type, as the unique_ptr needs to delete it.
QvCTTableOwnerItem::~QvCTTableOwnerItem() = default;

void QvCTTableOwnerItem::LoadTable() {
    if (!m_childrenLoaded)
        m_childrenLoaded = GetComplexTree().BuildTable(*this, GetRule());
}

void QvCTTableOwnerItem::SetScopeTree(std::unique_ptr<QVCTInnerTree> tree) {
    // A tree held before is deleted by this, and its destructor destroys its window.
    m_scopeTree = std::move(tree);
}
