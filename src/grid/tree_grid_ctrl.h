#pragma once

#include "grid/grid_ctrl.h"
#include "grid/tree_node.h"

// A grid that shows a tree of CTreeNode, one row for each node whose ancestors are all expanded.
class CTreeGridCtrl : public CGridCtrl {
    DECLARE_DYNAMIC(CTreeGridCtrl)

public:
    CTreeGridCtrl();
    ~CTreeGridCtrl() override;

    CTreeNode& GetRootNode() const { return *m_root; }
    // Null when there is no such row.
    CTreeNode* GetNodeAt(int row) const;
    // Empties the grid and the tree.
    void DeleteAllNodes();

private:
    friend class CTreeNode;

    // Puts the rows of nodes in the place of `count` rows from `first` on.
    void ShowRows(int first, int count, const std::vector<CGridRow*>& rows);

    const TreeNodePtr m_root = boost::make_shared<CTreeNode>();
};
