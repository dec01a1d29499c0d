#include "side_windows/trust_list/trust_tree_grid.h"

#include <algorithm>

#include "models/results/result_item.h"
#include "result_tree/node_sort.h"
#include "side_windows/trust_list/trust_list_header.h"
#include "side_windows/trust_list/trust_rule_item.h"

using boost::make_shared;

namespace {

constexpr int kRowHeight = 22;
constexpr int kHeaderHeight = 30;

// What the rows of each level are sorted by. The host sorts sub-components as well as floors.
constexpr const char* kLevelKeys[] = {kLevelBigCategory, kLevelSubCategory, kLevelFloor, kLevelSubComponent};

}  // namespace

CTrustTreeGrid::CTrustTreeGrid() {
    SetHeader(make_shared<CTrustListHeader>());
    SetRowHeight(kRowHeight);
    SetColorScheme(kTrustGridColors);
}

CTrustTreeGrid* CTrustTreeGrid::Of(const CGridItem& cell) {
    const CTreeNode* const node = NodeOf(cell);
    return node ? dynamic_cast<CTrustTreeGrid*>(node->GetGrid()) : nullptr;
}

BOOL CTrustTreeGrid::TrustRules(const TrustRulePath& path, BOOL trust) {
    return m_director && m_director->TrustRules(path, trust);
}

int CTrustTreeGrid::InsertColumn(int column, const GridColumnInfo& info) {
    const int index = CTreeGridCtrl::InsertColumn(column, info);
    if (index >= 0) {
        GetHeader()->AddItem(std::make_unique<CTrustListHeaderItem>(info.text));
        GetHeader()->SetHeaderHeight(kHeaderHeight);
    }
    return index;
}

void CTrustTreeGrid::FillRuleTree(const TrustRuleTree& states) {
    m_captionCell = nullptr;
    DeleteAllNodes();
    AddNodes(GetRootNode(), states, 0);
    SortTree(GetRootNode(), m_host);
    ExpandTopLevel();
}

void CTrustTreeGrid::AddNodes(CTreeNode& parent, const TrustRuleTree& nodes, int level) {
    for (const auto& [name, entry] : nodes) {
        const TreeNodePtr node = make_shared<CTreeNode>();
        node->SetKey(kLevelKeys[level]);
        node->SetRow(make_shared<CTreeGridRow>());
        const auto handle = make_shared<CGridHandleItem>(name);
        node->GetRow()->AddItem(handle);
        if (level == 0) {
            node->GetRow()->AddItem(make_shared<CNoBorderItem>());
        } else {
            handle->SetBoxDisabled(entry.trusted);
            node->GetRow()->AddItem(make_shared<CTrustRuleItem>(entry.trusted));
        }
        parent.AddChild(node);
        if (level + 1 < std::ssize(kLevelKeys))
            AddNodes(*node, entry.children, level + 1);
    }
}

void CTrustTreeGrid::ExpandTopLevel() {
    for (const TreeNodePtr& node : GetRootNode().GetChildren()) {
        node->AppendRows();
        if (node->GetHandle()->IsExpandable())
            node->SetCollapsed(FALSE);
    }
    // Under a filter the tree is often empty.
    const CTreeNode* const first = GetNodeAt(0);
    const CTreeNode* const second = GetNodeAt(1);
    if (second && second->GetParent() == first)
        SelectRow(1);
    else if (first)
        SelectRow(0);
}

void CTrustTreeGrid::SetCaptionCell(CTrustRuleItem* cell) {
    if (m_captionCell && m_captionCell != cell) {
        m_captionCell->SetText({});
        m_captionCell->Invalidate();
    }
    m_captionCell = cell;
}

TrustRulePath CTrustTreeGrid::GetNodePath(const CTreeNode& node) {
    TrustRulePath path;
    for (const CTreeNode* step = &node; step && !step->IsRoot(); step = step->GetParent())
        path.insert(path.begin(), step->GetItem(kRuleCaptionColumn)->GetText());
    return path;
}

CString CTrustTreeGrid::BuildRuleCaption(const TrustRulePath& path) {
    switch (path.size()) {
    case 2:
        return "本工程将不再检查" + path[1];
    case 3:
        return path[2] + "将不再检查" + path[1];
    case 4:
        return path[2] + path[3] + "将不再检查" + path[1];
    default:
        return {};
    }
}

bool CTrustTreeGrid::OnGridKey(UINT key, const GridCellId& selected) {
    CTreeNode& node = *GetNodeAt(selected.row);
    switch (key) {
    case VK_RIGHT:
        OnRightKey(node);
        return true;
    case VK_LEFT:
        OnLeftKey(node);
        return true;
    case VK_UP:
    case VK_DOWN:
        MoveSelection(selected.row + (key == VK_UP ? -1 : 1), selected.column);
        return true;
    case 'D':
        if (auto* const toggle = node.GetItem<CTrustRuleItem>(kTrustRuleColumn))
            toggle->IsTrusted() ? toggle->UntrustRule() : toggle->TrustRule();
        return false;
    default:
        return false;
    }
}

// A trusted entry stays closed, as its box does.
void CTrustTreeGrid::OnRightKey(CTreeNode& node) {
    const CGridHandleItem& handle = *node.GetHandle();
    if (!handle.IsExpandable() || handle.IsBoxDisabled())
        return;
    if (node.IsCollapsed())
        node.SetCollapsed(FALSE);
    else
        MoveSelection(node.GetChildren().front()->GetRow()->GetIndex(), kRuleCaptionColumn);
}

void CTrustTreeGrid::OnLeftKey(CTreeNode& node) {
    if (!node.IsCollapsed())
        node.SetCollapsed(TRUE);
    else if (!node.GetParent()->IsRoot())
        MoveSelection(node.GetParent()->GetRow()->GetIndex(), kRuleCaptionColumn);
}
