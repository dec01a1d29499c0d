#include "grid/tree_grid_ctrl.h"

IMPLEMENT_DYNAMIC(CTreeGridCtrl, CGridCtrl)

CTreeGridCtrl::CTreeGridCtrl() {
    m_root->m_grid = this;
    m_root->m_collapsed = false;
}

CTreeGridCtrl::~CTreeGridCtrl() {
    DestroyWindow();  // while the rows still have their nodes
}

CTreeNode* CTreeGridCtrl::GetNodeAt(int row) const {
    const CTreeGridRow* const found = GetRow<CTreeGridRow>(row);
    return found ? found->GetNode() : nullptr;
}

void CTreeGridCtrl::ShowRows(int first, int count, const std::vector<CGridRow*>& rows) {
    PlaceRows(first, count, rows,
              [&](size_t index) -> GridRowPtr { return static_cast<CTreeGridRow*>(rows[index])->GetNode()->GetRow(); });
}

void CTreeGridCtrl::DeleteAllNodes() {
    DeleteAllRows();
    m_root->ClearChildrenAndRow();
}
