#pragma once

#include "grid/tree_node.h"

// A group or an error in a CResultTreeGrid. It stays out of the grid while it is ignored and such rows are hidden.
class CResultTreeNode : public CTreeNode {
protected:
    bool IsRowHidden() const override;
};
