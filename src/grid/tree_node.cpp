#include "grid/tree_node.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "grid/tree_grid_ctrl.h"

namespace {

constexpr COLORREF kGreyRow = 0xF1F1F1;

}  // namespace

void CTreeGridRow::Draw(CDC& dc) {
    COLORREF fill = GetStripeColor();
    if (m_ignored || IsDimmed())
        fill = kGreyRow;
    else if (IsSelected())
        fill = GetGrid()->GetColorScheme().selectedRow;
    dc.FillSolidRect(GetRect(), fill);
    DrawItems(dc);
}

CTreeNode::~CTreeNode() {
    ClearChildrenAndRow();
}

void CTreeNode::AddChild(TreeNodePtr child) {
    if (!child)
        return;
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

// The deferred object goes first, so that a node asked for its children while they are made has none deferred. What
// it makes may defer children of its own to this node in turn.
void CTreeNode::MakeDeferredChildren() {
    while (m_deferred) {
        const std::unique_ptr<CDeferredChildren> deferred = std::move(m_deferred);
        deferred->MakeChildren(*this);
    }
}

int CTreeNode::GetLevel() const {
    return m_parent ? m_parent->GetLevel() + 1 : -1;
}

CTreeGridCtrl* CTreeNode::GetGrid() const {
    return m_parent ? m_parent->GetGrid() : m_grid;
}

void CTreeNode::SetRow(TreeGridRowPtr row) {
    if (m_row)
        m_row->m_node = nullptr;
    m_row = std::move(row);
    if (m_row)
        m_row->m_node = this;
}

void CTreeNode::ClearChildrenAndRow() {
    for (const TreeNodePtr& child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
    m_deferred.reset();
    SetRow(nullptr);
}

void CTreeNode::SetCollapsed(BOOL collapsed) {
    if (IsLeaf() || IsRoot() || m_collapsed == bool(collapsed))
        return;
    if (!collapsed)
        GetChildren();
    m_collapsed = collapsed;
    InsertHiddenRows();
}

void CTreeNode::InsertHiddenRows() {
    if (!IsRoot() && !IsRowShown())
        return;
    Rows rows;
    CollectChildRows(rows);
    ShowBelow(std::move(rows));
}

void CTreeNode::ExpandOneLevel() {
    Rows rows;
    OpenHighestLevel(rows);
    ShowBelow(std::move(rows));
}

// Collects what is to be shown below this node: what is shown now, and what the opened nodes add.
void CTreeNode::OpenHighestLevel(Rows& rows) {
    const CGridHandleItem* const handle = HasChildren() && m_collapsed ? GetHandle() : nullptr;
    if (handle && !handle->IsDisabled()) {
        GetChildren();
        m_collapsed = false;
        if (IsRowShown())
            CollectChildRows(rows);
        return;
    }
    for (const TreeNodePtr& child : m_children) {
        if (child->IsRowShown())
            rows.push_back(child->m_row.get());
        child->OpenHighestLevel(rows);
    }
}

void CTreeNode::CollapseOneLevel() {
    CloseDeepestLevel();
    Rows rows;
    CollectShownChildRows(rows);
    ShowBelow(std::move(rows));
}

void CTreeNode::CloseDeepestLevel() {
    bool deepest = true;
    for (const TreeNodePtr& child : m_children) {
        if (!child->m_collapsed) {
            deepest = false;
            child->CloseDeepestLevel();
        }
    }
    if (deepest && !IsRoot())
        m_collapsed = true;
}

void CTreeNode::AppendRows() {
    if (CTreeGridCtrl* const grid = GetGrid(); grid && !IsRowShown()) {
        Rows rows;
        CollectRows(rows);
        grid->ShowRows(grid->GetRowCount(), 0, rows);
    }
}

void CTreeNode::DeleteRows() {
    if (!IsRowShown())
        return;
    ShowBelow({});
    m_row->GetGrid()->DeleteRow(m_row.get());
}

void CTreeNode::CollectRows(Rows& rows) const {
    if (m_row && !IsRowHidden())
        rows.push_back(m_row.get());
    CollectChildRows(rows);
}

void CTreeNode::CollectChildRows(Rows& rows) const {
    if (m_collapsed)
        return;
    for (const TreeNodePtr& child : m_children)
        child->CollectRows(rows);
}

void CTreeNode::CollectShownChildRows(Rows& rows) const {
    if (m_collapsed)
        return;
    for (const TreeNodePtr& child : m_children) {
        if (child->IsRowShown())
            rows.push_back(child->m_row.get());
        child->CollectShownChildRows(rows);
    }
}

bool CTreeNode::IsAncestorOf(const CTreeNode* node) const {
    while (node && node->m_parent != this)
        node = node->m_parent;
    return node != nullptr;
}

// Replaces the rows of this node's descendants, which follow its own, as one range.
void CTreeNode::ShowBelow(Rows rows) {
    CTreeGridCtrl* const grid = GetGrid();
    if (IsRoot()) {
        grid->ShowRows(0, grid->GetRowCount(), rows);
    } else if (grid && IsRowShown()) {
        const int first = m_row->GetIndex() + 1;
        int end = first;
        while (IsAncestorOf(grid->GetNodeAt(end)))
            ++end;
        grid->ShowRows(first, end - first, rows);
    }
}

CTreeNodeIterator CTreeNode::Begin() {
    return CTreeNodeIterator(this);
}

std::vector<CTreeNode*> CTreeNode::CollectLeaves() {
    std::vector<CTreeNode*> leaves;
    for (CTreeNodeIterator walk = Begin(); !walk.IsEnd(); walk.Next()) {
        if (walk.Current()->IsLeaf())
            leaves.push_back(walk.Current());
    }
    return leaves;
}

void CTreeNode::SortChildren(const std::function<bool(const CTreeNode&, const CTreeNode&)>& before) {
    if (GetChildren().size() < 2)
        return;
    std::vector<TreeNodePtr> sorted = m_children;  // a comparator that throws loses no child
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const TreeNodePtr& a, const TreeNodePtr& b) { return before(*a, *b); });
    m_children = std::move(sorted);
}

void CTreeNode::ReorderChildren(const std::vector<size_t>& order, std::vector<TreeNodePtr>& spare) {
    if (order.size() != m_children.size())
        return;
    if (std::ranges::any_of(order, [&](size_t index) { return index >= m_children.size(); }))
        throw std::out_of_range("no such child");
    spare.assign(std::make_move_iterator(m_children.begin()), std::make_move_iterator(m_children.end()));
    for (size_t place = 0; place < order.size(); ++place)
        m_children[place] = std::move(spare[order[place]]);
    spare.clear();
}

CTreeNode* NodeOf(const CGridItem& cell) {
    const auto* const row = dynamic_cast<const CTreeGridRow*>(cell.GetRow());
    return row ? row->GetNode() : nullptr;
}

void CTreeNodeIterator::Next() {
    if (!m_current)
        return;
    if (m_current->HasChildren() && !m_current->GetChildren().empty()) {
        m_path.push_back(0);
        m_current = m_current->GetChildren().front().get();
        return;
    }
    NextPastChildren();
}

void CTreeNodeIterator::NextPastChildren() {
    if (!m_current)
        return;
    for (; !m_path.empty(); m_path.pop_back()) {
        m_current = m_current->GetParent();
        if (++m_path.back() < m_current->GetChildren().size()) {
            m_current = m_current->GetChildren()[m_path.back()].get();
            return;
        }
    }
    m_current = nullptr;
}

void CTreeNodeIterator::Prev() {
    if (!m_current) {
        m_current = m_start;
        DescendToLast();
    } else if (!m_path.empty()) {
        m_current = m_current->GetParent();
        if (m_path.back() == 0) {
            m_path.pop_back();
        } else {
            m_current = m_current->GetChildren()[--m_path.back()].get();
            DescendToLast();
        }
    }
}

void CTreeNodeIterator::DescendToLast() {
    while (m_current && m_current->HasChildren() && !m_current->GetChildren().empty()) {
        m_path.push_back(m_current->GetChildren().size() - 1);
        m_current = m_current->GetChildren().back().get();
    }
}
