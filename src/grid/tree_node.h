#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "grid/grid_handle_item.h"
#include "grid/grid_row.h"

class CTreeGridCtrl;
class CTreeNode;
class CTreeNodeIterator;

using TreeNodePtr = boost::shared_ptr<CTreeNode>;

// Children that a node was promised but that are made only when they are first needed: a tree of many leaves can show
// its groups long before it would have made every leaf. Owned by the node.
class CDeferredChildren {
public:
    virtual ~CDeferredChildren() = default;
    // Adds the children to the node, after those it has. Runs once, on the thread of the node's grid.
    virtual void MakeChildren(CTreeNode& node) = 0;
};

// The row of a tree node. Its first cell is a CGridHandleItem.
class CTreeGridRow : public CGridRow {
public:
    const CString& GetKey() const { return m_key; }
    void SetKey(CString key) { m_key = std::move(key); }
    // Null before the row is given to a node, and once that node has gone.
    CTreeNode* GetNode() const { return m_node; }
    // An ignored row is drawn grey.
    BOOL IsIgnored() const { return m_ignored; }
    void SetIgnored(BOOL ignored) { m_ignored = ignored; }

    void Draw(CDC& dc) override;

private:
    friend class CTreeNode;

    CString m_key;
    CTreeNode* m_node = nullptr;
    bool m_ignored = false;
};

using TreeGridRowPtr = boost::shared_ptr<CTreeGridRow>;

// A node of a tree grid. It owns its children and its row; the root has no row and is always expanded.
//
// To build a tree, give each node its row, link the nodes under the root with AddChild, and call AppendRows of each
// top-level node. From then on the grid holds the rows of the nodes whose ancestors are all expanded.
class CTreeNode {
public:
    CTreeNode() = default;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;
    virtual ~CTreeNode();

    // Does not touch the grid's rows.
    void AddChild(TreeNodePtr child);
    // Children to be made when they are first asked for: by GetChildren, by expanding the node or by a walk over it.
    // Until then the node counts as having children. Replaces any children deferred before.
    void DeferChildren(std::unique_ptr<CDeferredChildren> children) { m_deferred = std::move(children); }
    bool HasDeferredChildren() const { return m_deferred != nullptr; }
    CDeferredChildren* GetDeferredChildren() const { return m_deferred.get(); }
    // Without making those deferred.
    const std::vector<TreeNodePtr>& GetMadeChildren() const { return m_children; }
    // Room for `count` children in all. It grows as adding them one by one would, so that a parent that is given room
    // again for each batch of its children does not copy them all each time.
    void ReserveChildren(size_t count) {
        if (count > m_children.capacity())
            m_children.reserve(std::max(count, 2 * m_children.capacity()));
    }
    // Makes the deferred children first: they are part of the tree as soon as they were promised, whoever asks.
    const std::vector<TreeNodePtr>& GetChildren() const {
        if (m_deferred)
            const_cast<CTreeNode*>(this)->MakeDeferredChildren();
        return m_children;
    }
    BOOL HasChildren() const { return !m_children.empty() || m_deferred; }
    BOOL IsLeaf() const { return !HasChildren(); }
    CTreeNode* GetParent() const { return m_parent; }
    BOOL IsRoot() const { return m_grid != nullptr; }
    // 0 for a child of the root.
    int GetLevel() const;
    // Null while the node is not linked to a grid's root.
    CTreeGridCtrl* GetGrid() const;

    const TreeGridRowPtr& GetRow() const { return m_row; }
    void SetRow(TreeGridRowPtr row);
    // Null when the node has no row, or the column no cell of that class.
    template <class Item = CGridItem>
    Item* GetItem(int column) const {
        return m_row ? m_row->GetItem<Item>(column) : nullptr;
    }
    CGridHandleItem* GetHandle() const { return GetItem<CGridHandleItem>(0); }
    const CString& GetKey() const { return m_key; }
    void SetKey(CString key) { m_key = std::move(key); }

    // The children keep their own states, so expanding shows the subtree as it was. A leaf stays collapsed.
    BOOL IsCollapsed() const { return m_collapsed; }
    void SetCollapsed(BOOL collapsed);
    // Open the highest closed level below this node, or close the deepest open one, in every branch.
    void ExpandOneLevel();
    void CollapseOneLevel();

    // Put this node's row, and those shown below it, into the grid, or take them out.
    void AppendRows();
    void DeleteRows();
    // Brings back the rows below this node that were left out or deleted and are not hidden now.
    void InsertHiddenRows();

    CTreeNodeIterator Begin();
    // This node itself when it is a leaf. Collapsed parts count.
    std::vector<CTreeNode*> CollectLeaves();
    // Stable, and safe with a comparator that is no strict weak order. Does not touch the grid's rows.
    void SortChildren(const std::function<bool(const CTreeNode&, const CTreeNode&)>& before);
    // Puts the children in the order that `order` gives by their present indices, each named once. For sorts that
    // take what they compare from the nodes only once; `spare` is room that the sorts of many nodes share, so that
    // they make none each. Does not touch the grid's rows.
    void ReorderChildren(const std::vector<size_t>& order, std::vector<TreeNodePtr>& spare);
    void ClearChildrenAndRow();

protected:
    // Whether to leave the row out when rows are put into the grid.
    virtual bool IsRowHidden() const { return false; }

private:
    friend class CTreeGridCtrl;

    // Of nodes that keep them, which the grid holds only while they are shown.
    using Rows = std::vector<CGridRow*>;

    void MakeDeferredChildren();
    bool IsRowShown() const { return m_row && m_row->GetGrid(); }
    bool IsAncestorOf(const CTreeNode* node) const;
    void CollectRows(Rows& rows) const;
    void CollectChildRows(Rows& rows) const;
    void OpenHighestLevel(Rows& rows);
    void CloseDeepestLevel();
    void CollectShownChildRows(Rows& rows) const;
    void ShowBelow(Rows rows);

    // Made, and of those deferred the ones not yet made. An expanded node has none deferred.
    std::vector<TreeNodePtr> m_children;
    std::unique_ptr<CDeferredChildren> m_deferred;
    TreeGridRowPtr m_row;
    CTreeNode* m_parent = nullptr;
    CTreeGridCtrl* m_grid = nullptr;  // of the root only
    CString m_key;
    bool m_collapsed = true;
};

// The node whose row the cell is in; null when there is none.
CTreeNode* NodeOf(const CGridItem& cell);

// Walks a subtree in display order, collapsed parts included. The nodes must outlive it; the children of the current
// node may be reordered.
class CTreeNodeIterator {
public:
    CTreeNodeIterator() = default;
    explicit CTreeNodeIterator(CTreeNode* start) : m_start(start), m_current(start) {}

    bool IsNull() const { return !m_start; }
    bool IsEnd() const { return !m_current; }
    // Null at the end.
    CTreeNode* Current() const { return m_current; }

    void Next();
    // Next, but past the current node's subtree, whose deferred children stay as they are.
    void NextPastChildren();
    // Undoes Next; at the start it does nothing.
    void Prev();
    void Reset() { *this = CTreeNodeIterator(m_start); }

private:
    void DescendToLast();

    CTreeNode* m_start = nullptr;
    CTreeNode* m_current = nullptr;
    std::vector<size_t> m_path;  // which child, for each step down from the start
};
