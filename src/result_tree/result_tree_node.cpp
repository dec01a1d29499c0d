/*
 * Keeps an ignored row out of the grid only while its node is collapsed too.
 */
#include "result_tree/result_tree_node.h"

#include "result_tree/result_tree_grid.h"

bool CResultTreeNode::IsRowHidden() const {
    return GetRow()->IsIgnored() && IsCollapsed() && static_cast<CResultTreeGrid*>(GetGrid())->IsHideIgnored();
}
