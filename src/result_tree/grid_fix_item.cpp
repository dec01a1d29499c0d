/*
 * Draws the words that locate or fix errors, turns clicks on them into jobs for the host, and
 * marks what the host has fixed. Drawing and hit testing share one layout and one test of what is
 * offered, so a word reacts only while it is drawn as a link. A request leaves through
 * PostRequest, and its answer comes back through OnJobDone, which marks the cells it concerns,
 * then the groups above them, and at last makes the owner idle.
 */
#include "result_tree/grid_fix_item.h"

#include <algorithm>
#include <utility>

#include "afx/app.h"
#include "grid/grid_drawing.h"
#include "result_tree/fix_job.h"
#include "result_tree/result_tree_grid.h"

namespace {

constexpr char kFixedText[] = "已修复";

CGridFixItem& FixCellOf(const CTreeNode& node) {
    return *node.GetItem<CGridFixItem>(kFixColumn);
}

}  // namespace

// LayOut measures with the font that the DC holds, so the grid's font has to be selected first.
std::vector<CGridFixItem::Part> CGridFixItem::GetParts() const {
    const CClientDC dc(GetGrid());
    const CGdiSelection font(dc, GetGrid()->GetFont());
    return LayOut(dc);
}

std::vector<CGridFixItem::Part> CGridFixItem::LayOut(const CDC& dc) const {
    std::vector<Part> parts;
    if (m_actions.canBatchFix) {
        parts.push_back({m_fixed ? kFixedText : kActionBatchFix, Link::BatchFix, {}});
    } else {
        if (m_actions.canLocate)
            parts.push_back({kActionLocate, Link::Locate, {}});
        if (m_actions.canLocate && m_actions.canFix)
            parts.push_back({"/", Link::None, {}});
        if (m_actions.canFix)
            parts.push_back({m_fixed ? kFixedText : kActionFix, Link::Fix, {}});
    }

    const CRect cell = GetInnerRect();
    int width = 0;
    // The words are first set end to end from 0, then moved together to the middle. In a cell 80
    // wide that starts at 100, words of 24, 6 and 24 take 54, so they move by 100 + 13 and the
    // first starts at 113. Words too wide for the cell start at its left edge and are cut at its
    // right.
    for (Part& part : parts) {
        part.rect = {width, cell.top, width + dc.GetTextExtent(part.text).cx, cell.bottom};
        width = part.rect.right;
    }
    for (Part& part : parts) {
        part.rect.OffsetRect(cell.left + std::max(0, (cell.Width() - width) / 2), 0);
        part.rect.right = part.link == Link::BatchFix ? cell.right : std::min(part.rect.right, cell.right);
    }
    return parts;
}

CGridFixItem::Part CGridFixItem::PartAt(CPoint point) const {
    for (const Part& part : GetParts()) {
        if (part.rect.PtInRect(point) && IsOffered(part.link))
            return part;
    }
    return {"", Link::None, {}};
}

bool CGridFixItem::IsOffered(Link link) const {
    if (IsDisabled())
        return false;
    return (link == Link::Locate && m_actions.canLocate) || (link == Link::Fix && m_actions.canFix && !m_fixed) ||
           (link == Link::BatchFix && m_actions.canBatchFix && !m_fixed);
}

void CGridFixItem::DrawText(CDC& dc, const CRect&, const GridColorScheme& scheme) {
    for (const Part& part : LayOut(dc)) {
        const bool offered = IsOffered(part.link);
        const CGdiSelection font(dc, offered && part.link == m_hotLink ? GetGrid()->GetUnderlinedFont() : nullptr);
        // A word that is not offered, such as that of a fixed error, stays in this colour; the
        // separator takes the text colour even in a disabled cell.
        COLORREF color = scheme.disabledText;
        if (offered || part.link == Link::None)
            color = TextColorInRow(offered ? scheme.linkText : scheme.text, scheme);
        DrawTextLine(dc, part.text, part.rect, color);
    }
}

void CGridFixItem::OnMouseMove(CPoint point) {
    const Link link = PartAt(point).link;
    SetCursor(link == Link::None ? IDC_ARROW : IDC_HAND);
    if (std::exchange(m_hotLink, link) != link)
        Invalidate();
}

void CGridFixItem::OnHotLeave() {
    m_hotLink = Link::None;
    CNoBorderItem::OnHotLeave();
}

std::optional<ToolTip> CGridFixItem::OnToolHitTest(CPoint point) const {
    const Part part = PartAt(point);
    if (part.link == Link::None)
        return std::nullopt;
    return ToolTip{part.rect, part.link == Link::Locate ? "快捷键：A" : "快捷键：S"};
}

void CGridFixItem::OnLButtonDown(CPoint point) {
    switch (PartAt(point).link) {
    case Link::Locate:
        return Locate();
    case Link::Fix:
        return Fix();
    case Link::BatchFix:
        return BatchFix();
    case Link::None:
        return;
    }
}

void CGridFixItem::Locate() {
    // Double clicks on other cells of the row come here without a hit test, so the check is made
    // here too.
    if (!IsOffered(Link::Locate))
        return;
    CResultTreeGrid& grid = *CResultTreeGrid::Of(*this);
    grid.RestoreOwner();
    grid.EnsureVisible(GetRow()->GetIndex(), FALSE);
    PostRequest(kActionLocate, {MakeTarget()});
}

void CGridFixItem::FixOrBatchFix() {
    if (IsOffered(Link::Fix))
        Fix();
    else if (IsOffered(Link::BatchFix))
        BatchFix();
}

void CGridFixItem::Fix() {
    PostRequest(kActionFix, {MakeTarget()});
}

void CGridFixItem::BatchFix() {
    std::vector<ErrorLocatorItem> targets;
    for (const CTreeNode* const leaf : NodeOf(*this)->CollectLeaves()) {
        if (const CGridFixItem& cell = FixCellOf(*leaf); cell.IsOpenError() && !cell.IsDisabled())
            targets.push_back(cell.MakeTarget());
    }
    PostRequest(kActionBatchFix, std::move(targets));
}

ErrorLocatorItem CGridFixItem::MakeTarget() const {
    return {{NodeOf(*this)->GetRow()->GetKey().ToStd(), m_type.ToStd(), m_argument.ToStd()}, m_fixed};
}

void CGridFixItem::PostRequest(const char* action, std::vector<ErrorLocatorItem> targets) const {
    const CResultTreeGrid& grid = *CResultTreeGrid::Of(*this);
    if (!grid.GetCallback())
        return;
    FixJob job{grid.GetCallback(), CDataArray(std::move(targets)), {}};
    job.context.action = action;
    // The row may go while the host works; the weak pointer lets OnJobDone notice that.
    job.context.row = NodeOf(*this)->GetRow();
    job.context.ownerWindow = SafeHwnd(grid.GetOwner());
    job.context.gridWindow = grid.GetSafeHwnd();
    PostFixJob(std::move(job));
}

void CGridFixItem::OnJobDone(CResultTreeGrid& grid, const FixJobContext& context) {
    // An early return leaves only this lambda, and an exception ends in the guard, so the owner is
    // made idle below in either case.
    AfxCallGuarded([&] {
        if (!context.succeeded || context.action == kActionLocate || context.keys.empty())
            return;
        grid.FixErrors(context.keys);
        const TreeGridRowPtr row = context.row.lock();
        CTreeNode* const node = row ? row->GetNode() : nullptr;
        if (!node)
            return;
        // A single fix marks the cell that asked. A batch fix marks only the leaves that the host
        // names, and the others stay open.
        if (context.action == kActionFix)
            FixCellOf(*node).m_fixed = true;
        else if (!MarkFixed(*node, {context.keys.begin(), context.keys.end()}))
            return;
        PropagateFixed(*node);
        grid.Invalidate();
    });
    if (IsWindow(context.ownerWindow))
        SendMessageA(context.ownerWindow, WM_FIX_BUSY, FALSE, 0);
}

bool CGridFixItem::HasOpenError(const CTreeNode& node) {
    const CGridFixItem& cell = FixCellOf(node);
    if (node.IsLeaf())
        return cell.IsOpenError();
    // A group marked as fixed counts as closed without a look at its children. A leaf that can
    // only be located is never open, so it does not hold up its group.
    return !cell.m_fixed &&
           std::ranges::any_of(node.GetChildren(), [](const TreeNodePtr& child) { return HasOpenError(*child); });
}

// Marks the listed errors of a subtree, and the groups in it that they complete. Answers whether there was any.
bool CGridFixItem::MarkFixed(CTreeNode& node, const std::unordered_set<CString>& keys) {
    bool found = node.IsLeaf() && keys.contains(node.GetRow()->GetKey());
    for (const TreeNodePtr& child : node.GetChildren())
        found |= MarkFixed(*child, keys);
    // The children come first because HasOpenError reads their marks. If the host names two of
    // three fixable errors, those two are marked and the third keeps the group open. A group
    // without a listed error stays unmarked, even when nothing in it is open.
    if (found && (node.IsLeaf() || !HasOpenError(node)))
        FixCellOf(node).m_fixed = true;
    return found;
}

void CGridFixItem::PropagateFixed(const CTreeNode& node) {
    // The walk can stop at the first group with an open error, since the groups above contain that
    // error too.
    for (const CTreeNode* group = node.GetParent(); !group->IsRoot() && !HasOpenError(*group);
         group = group->GetParent())
        FixCellOf(*group).m_fixed = true;
}
