/*
 * Shows check errors as a tree in five columns and serves its search, keys and finished fix jobs.
 * BuildTree has CReusltTreeMaker fill the tree, then settles which groups are open and which row
 * is selected. A search gathers matching rows in m_matches, with m_currentMatch naming the
 * highlighted one; BuildTree and SelectError both end it. OnGridKey passes keys on to the cells of
 * the selected row, while TrustErrors and FixErrors hand error keys to the director, if there is
 * one.
 */
#include "result_tree/result_tree_grid.h"

#include <algorithm>

#include "foundation/window_util.h"
#include "result_tree/fix_job.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/result_tree_maker.h"
#include "result_tree/trust_error_item.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kHeaderHeight = 30;
constexpr int kMinColumnWidth = 70;
constexpr int kToolTipWidth = 500;

struct Column {
    const char* caption;
    int format;
    int initialWidth;
    int beyondEqualShare;
};

// In the order of ResultColumn, which the maker also follows when it adds a row's cells. The last
// numbers sum to -17: FitColumns(1000) gives 230, 230, 200, 170 and 153, together 983.
constexpr Column kColumns[kResultColumnCount] = {
    {"类型 · 构件", LVCFMT_LEFT, 140, 30}, {"错误描述", LVCFMT_LEFT, 140, 30},    {"依据", LVCFMT_CENTER, 100, 0},
    {"查看", LVCFMT_CENTER, 100, -30},     {"忽略错误", LVCFMT_CENTER, 100, -47},
};

CString Lowered(CString text) {
    return text.MakeLower();
}

void ExpandAncestors(const CTreeNode& node) {
    // From the inside out, so that the grid's rows change only once, when the outermost closed group opens.
    for (CTreeNode* group = node.GetParent(); group; group = group->GetParent())
        group->SetCollapsed(FALSE);
}

}  // namespace

// The errors' own level is absent, since CReusltTreeMaker appends it.
GroupingLevels DefaultGroupingLevels() {
    return {kLevelBigCategory, kLevelSubCategory, kLevelFloor, kLevelSubComponent, kLevelComponent};
}

BEGIN_MESSAGE_MAP(CResultTreeGrid, CTreeGridCtrl)
    ON_MESSAGE(WM_FIX_JOB_DONE, &CResultTreeGrid::OnFixJobDone)
END_MESSAGE_MAP()

CResultTreeGrid::CResultTreeGrid(CWnd* owner) : CResultWndHelper(owner, this) {
    SetRowHeight(kRowHeight);
    SetToolTipMaxWidth(kToolTipWidth);
    SetColorScheme(kResultTreeColors);
}

// Goes by way of the node, because a row that is not shown has no grid to ask.
CResultTreeGrid* CResultTreeGrid::Of(const CGridItem& cell) {
    const CTreeNode* const node = NodeOf(cell);
    return node ? dynamic_cast<CResultTreeGrid*>(node->GetGrid()) : nullptr;
}

void CResultTreeGrid::InitColumns(const HeaderItemMaker& makeItem) {
    for (const Column& column : kColumns) {
        // A header item is added only if its column went in, which keeps the two in step.
        if (InsertColumn(GetColumnCount(), {column.caption, column.format, column.initialWidth}) >= 0) {
            GetHeader()->AddItem(makeItem ? makeItem(column.caption)
                                          : std::make_unique<CHeaderItem>(column.caption, HDF_CENTER));
        }
    }
    GetHeader()->SetHeaderHeight(kHeaderHeight);
}

void CResultTreeGrid::FitColumns(int width) {
    for (int column = 0; column < std::min<int>(GetColumnCount(), kResultColumnCount); ++column)
        SetColumnWidth(column, std::max(0, width / kResultColumnCount + kColumns[column].beyondEqualShare));
    Invalidate();
}

// Answers FALSE only for a result column narrower than 70 pixels.
BOOL CResultTreeGrid::OnHeaderItemResize(int column, int width) {
    return column < 0 || column >= kResultColumnCount || width >= kMinColumnWidth;
}

// `items` must outlive the tree: groups that have not been opened may still hold pointers to their
// errors, and make the rows from them later.
void CResultTreeGrid::BuildTree(const CheckResultItemMap& items, const GroupingLevels& levels, bool batchFixOnGroups,
                                bool hideIgnored) {
    // Comes before the nodes are deleted, so that the highlight is taken off while the old tree
    // still stands.
    ResetSearch();
    if (m_resetSearchBarDirector)
        m_resetSearchBarDirector->ResetSearchBar();
    DeleteAllNodes();

    m_hideIgnored = hideIgnored;
    CReusltTreeMaker(*this, levels, batchFixOnGroups).CreateTree(items);
    // Only the top groups are opened, and disabled ones stay closed. Opening deeper groups here
    // would make the errors that the maker left waiting.
    for (const TreeNodePtr& node : GetRootNode().GetChildren())
        node->SetCollapsed(node->GetHandle()->IsDisabled());
    GetRootNode().InsertHiddenRows();
    SelectFirstUsableRow();
}

// Prefers the first child of the first group. When row 1 is not a child of row 0, or the grid is
// empty, nothing is selected here.
void CResultTreeGrid::SelectFirstUsableRow() {
    if (const CTreeNode* const first = GetNodeAt(0)) {
        const CTreeNode* const second = GetNodeAt(1);
        if (first->GetRow()->IsIgnored())
            SelectRow(0);
        else if (second && second->GetParent() == first)
            SelectRow(1);
    }
}

void CResultTreeGrid::ExpandOneLevel() {
    GetRootNode().ExpandOneLevel();
    RedrawNow();
}

void CResultTreeGrid::CollapseOneLevel() {
    GetRootNode().CollapseOneLevel();
    RedrawNow();
}

void CResultTreeGrid::SetHideIgnored(BOOL hide) {
    m_hideIgnored = hide;
    if (hide)
        DeleteRowsIf([](const CGridRow& row) { return static_cast<const CTreeGridRow&>(row).IsIgnored(); });
    else
        GetRootNode().InsertHiddenRows();
    RedrawNow();
}

// Walks closed groups too, so the first search also makes the nodes that were still waiting there.
int CResultTreeGrid::Search(const CString& text, bool skipDisabled) {
    ResetSearch();
    for (const TreeNodePtr& node : GetRootNode().GetChildren())
        MatchSubtree(*node, Lowered(text), skipDisabled);
    if (!m_matches.empty())
        ShowMatch(0);
    return static_cast<int>(m_matches.size());
}

// A disabled caption leaves out its whole subtree, not just its own row. Parents are added before
// their children, which puts the topmost match first.
void CResultTreeGrid::MatchSubtree(const CTreeNode& node, const CString& lowerText, bool skipDisabled) {
    const CGridItem* const caption = node.GetItem(kCaptionColumn);
    if (skipDisabled && caption->IsDisabled())
        return;
    if (Lowered(caption->GetText()).Find(lowerText) >= 0)
        m_matches.push_back(node.GetRow());
    for (const TreeNodePtr& child : node.GetChildren())
        MatchSubtree(*child, lowerText, skipDisabled);
}

BOOL CResultTreeGrid::NextMatch() {
    // Adding to the index, rather than taking one from the size, keeps an empty list from wrapping
    // around. With three matches, index 2 gives 3 >= 3 and the search stays there.
    if (m_currentMatch + 1 >= m_matches.size())
        return FALSE;
    ShowMatch(m_currentMatch + 1);
    return TRUE;
}

BOOL CResultTreeGrid::PrevMatch() {
    if (m_currentMatch == 0)
        return FALSE;
    ShowMatch(m_currentMatch - 1);
    return TRUE;
}

void CResultTreeGrid::ResetSearch() {
    // Needs the list and index that the next lines clear.
    HighlightMatch(FALSE);
    m_matches.clear();
    m_currentMatch = 0;
}

// `index` must lie within m_matches. The list shares ownership of its rows, so a row can outlast
// its place in the tree or grid; hence the tests for a node and a grid. The groups are opened
// before the row's index is read, since opening them is what can bring it into the grid.
void CResultTreeGrid::ShowMatch(size_t index) {
    HighlightMatch(FALSE);
    m_currentMatch = index;
    const CTreeGridRow& row = *m_matches[index];
    if (row.GetNode())
        ExpandAncestors(*row.GetNode());
    if (row.GetGrid())
        EnsureVisible(row.GetIndex(), FALSE);
    HighlightMatch(TRUE);
}

void CResultTreeGrid::HighlightMatch(BOOL highlight) {
    if (!m_matches.empty())
        m_matches[m_currentMatch]->GetItem<CGridHandleItem>(kCaptionColumn)->SetHighlight(highlight);
}

BOOL CResultTreeGrid::SelectError(const CString& firstText, const CString& secondText) {
    // The second text is sought among disabled rows as well; the first is tried, among live ones,
    // only if that finds nothing.
    if (firstText.IsEmpty() || secondText.IsEmpty() || !(Search(secondText, false) || Search(firstText, true)))
        return FALSE;
    // Read before ResetSearch empties the list.
    const int index = m_matches.front()->GetIndex();
    ResetSearch();
    return SelectRow(index);
}

void CResultTreeGrid::TrustErrors(const ErrorKeys& keys, BOOL trust) {
    if (m_resultFileDirector)
        m_resultFileDirector->TrustErrors(keys, trust);
}

void CResultTreeGrid::FixErrors(const ErrorKeys& keys) {
    if (m_resultFileDirector)
        m_resultFileDirector->FixErrors(keys);
}

// True means that the key is used up. `selected` must name a row with a node, as it is not
// checked.
bool CResultTreeGrid::OnGridKey(UINT key, const GridCellId& selected) {
    // A control can keep the focus in a disabled window.
    if (GetOwner() && !GetOwner()->IsWindowEnabled())
        return true;
    CTreeNode& node = *GetNodeAt(selected.row);
    switch (key) {
    case VK_LEFT:
        OnLeftKey(node);
        return true;
    case VK_RIGHT:
        OnRightKey(node);
        return true;
    case VK_UP:
    case VK_DOWN:
        StepOverIgnored(selected, key == VK_UP ? -1 : 1);
        return true;
    case 'A':
        // Groups have a fix cell as well as errors, so this needs no null test, unlike the toggle
        // in OnTrustKey.
        node.GetItem<CGridFixItem>(kFixColumn)->Locate();
        return true;
    case 'S':
        node.GetItem<CGridFixItem>(kFixColumn)->FixOrBatchFix();
        return true;
    case 'D':
        OnTrustKey(node);
        return true;
    default:
        return false;
    }
}

void CResultTreeGrid::OnLeftKey(CTreeNode& node) {
    if (!node.IsCollapsed())
        node.SetCollapsed(TRUE);
    else if (!node.GetParent()->IsRoot())
        MoveSelection(node.GetParent()->GetRow()->GetIndex(), kCaptionColumn);
}

// The first press opens a closed group and leaves the selection; the next moves to its first child
// that is not ignored.
void CResultTreeGrid::OnRightKey(CTreeNode& node) {
    if (node.IsCollapsed() && !node.GetHandle()->IsDisabled())
        return node.SetCollapsed(FALSE);
    const auto live = std::ranges::find_if(node.GetChildren(),
                                           [](const TreeNodePtr& child) { return !child->GetRow()->IsIgnored(); });
    if (live != node.GetChildren().end())
        MoveSelection((*live)->GetRow()->GetIndex(), kCaptionColumn);
}

// From row 3 with 4 and 5 ignored, a step of 1 lands on 6. If no live row lies that way, the loop
// stops at the first index without a row.
void CResultTreeGrid::StepOverIgnored(const GridCellId& from, int step) {
    int index = from.row + step;
    while (GetRow(index) && GetRow<CTreeGridRow>(index)->IsIgnored())
        index += step;
    MoveSelection(index, from.column);
}

void CResultTreeGrid::OnTrustKey(CTreeNode& node) {
    auto* const toggle = node.GetItem<CTrustErrorItem>(kTrustColumn);
    if (!toggle)
        return;
    if (toggle->IsTrusted())
        return toggle->UntrustError();
    // Taken beforehand, since trusting can remove the row when ignored ones are hidden. The
    // selection then falls on the row that moved up: after the last of 10 rows goes, min(9, 8)
    // selects row 8.
    const int index = node.GetRow()->GetIndex();
    toggle->TrustError();
    if (m_hideIgnored)
        SelectRow(std::min(index, GetRowCount() - 1));
}

// `context` is a pointer that must stay valid until this returns. The owner window may have closed
// during the job, hence IsWindow; otherwise it is put right behind the host's window without being
// activated.
LRESULT CResultTreeGrid::OnFixJobDone(WPARAM context, LPARAM) {
    const FixJobContext& done = *reinterpret_cast<const FixJobContext*>(context);
    // So that the component which the host now shows comes to the front.
    if (const CWnd* const hostWindow = GetHostMainWindow(); hostWindow && IsWindow(done.ownerWindow))
        ::SetWindowPos(done.ownerWindow, *hostWindow, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    CGridFixItem::OnJobDone(*this, done);
    return 1;
}
