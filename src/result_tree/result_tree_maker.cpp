#include "result_tree/result_tree_maker.h"

#include "foundation/log.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/grid_proof_item.h"
#include "result_tree/node_sort.h"
#include "result_tree/result_items.h"
#include "result_tree/result_tree_node.h"
#include "result_tree/trust_error_item.h"

using boost::make_shared;

size_t CReusltTreeMaker::GroupKeyHash::operator()(const GroupKey& key) const {
    return std::hash<CString>()(key.caption) ^ std::hash<const CTreeNode*>()(key.parent);
}

CReusltTreeMaker::CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups)
    : m_grid(grid), m_levels(std::move(levels)), m_batchFixOnGroups(batchFixOnGroups) {
    m_levels.push_back(kLevelErrorLevel);
}

void CReusltTreeMaker::CreateTree(const CheckResultItemMap& items) {
    const CTimeCostTracker cost("CReusltTreeMaker::CreateTree");
    for (const auto& [key, item] : items)
        Place(item);
    for (const TreeNodePtr& node : m_grid.GetRootNode().GetChildren())
        SumUp(*node);
    SortTree(m_grid.GetRootNode(), m_grid.GetCallback());
}

void CReusltTreeMaker::Place(const CheckResultItem& item) {
    const Placement& placement = FindPlacement(item);
    if (placement.leafLevel >= 0)
        placement.parent->AddChild(CreateErrorNode(m_levels[placement.leafLevel], placement.captionStart, item));
}

const CReusltTreeMaker::Placement& CReusltTreeMaker::FindPlacement(const CheckResultItem& item) {
    const auto [known, isNew] = m_placements.try_emplace(item.levels.GetIdentity());
    Placement& placement = known->second;
    if (!isNew)
        return placement;
    placement = {GetLeafLevel(item), &m_grid.GetRootNode(), {}};
    if (placement.leafLevel < 0)
        return placement;
    for (int index = 0; index < placement.leafLevel; ++index) {
        const ResultGroupInfo* const group = item.levels.Find(m_levels[index]);
        if (group && !group->name.IsEmpty())
            placement.parent = &FindGroupNode(*placement.parent, m_levels[index], *group);
    }
    placement.captionStart = item.levels.NameOf(m_levels[placement.leafLevel]) + " ";
    return placement;
}

int CReusltTreeMaker::GetLeafLevel(const CheckResultItem& item) const {
    int index = static_cast<int>(m_levels.size()) - 1;
    while (index >= 0 && item.levels.NameOf(m_levels[index]).IsEmpty())
        --index;
    return index;
}

CTreeNode& CReusltTreeMaker::FindGroupNode(CTreeNode& parent, const CString& level, const ResultGroupInfo& group) {
    CTreeNode*& found = m_groups[{&parent, group.name}];
    if (!found) {
        parent.AddChild(CreateGroupNode(level, group));
        found = parent.GetChildren().back().get();
    }
    return *found;
}

TreeNodePtr CReusltTreeMaker::CreateGroupNode(const CString& level, const ResultGroupInfo& group) const {
    const FixActions actions{.canBatchFix = group.canBatchFix && m_batchFixOnGroups};
    return CreateNode(level,
                      {make_shared<CResultTreeHandleItem>(group.name), make_shared<CKelvoraNormalItem>(),
                       make_shared<CKelvoraNormalItem>(), make_shared<CGridFixItem>(actions)},
                      false);
}

// Runs once for every error: what the errors of a place share comes made.
TreeNodePtr CReusltTreeMaker::CreateErrorNode(const CString& level, const CString& captionStart,
                                              const CheckResultItem& item) const {
    CString caption = captionStart;
    caption += item.position;
    auto fix =
        make_shared<CGridFixItem>(FixActions{item.canLocate, item.canFix, item.canBatchFix}, item.type, item.argument);
    fix->SetFixed(item.fixed);
    TreeNodePtr node = CreateNode(
        level,
        {make_shared<CResultTreeHandleItem>(std::move(caption)), make_shared<CDoubleClickPositionItem>(item.errorName),
         make_shared<CGridProofItem>(item.basis), std::move(fix)},
        item.trusted);
    node->GetRow()->SetKey(item.guid);
    return node;
}

TreeNodePtr CReusltTreeMaker::CreateNode(const CString& level, Cells cells, bool trusted) const {
    TreeNodePtr node = make_shared<CResultTreeNode>();
    node->SetKey(level);
    node->SetRow(make_shared<CTreeGridRow>());
    CTreeGridRow& row = *node->GetRow();
    row.ReserveItems(kResultColumnCount);
    for (GridItemPtr& cell : cells)
        row.AddItem(std::move(cell));
    if (m_grid.HasTrustCells()) {
        auto toggle = make_shared<CTrustErrorItem>(m_grid.IsTrustMode());
        CTrustErrorItem& cell = *toggle;
        row.AddItem(std::move(toggle));
        cell.ShowTrusted(trusted);
    }
    return node;
}

CReusltTreeMaker::Sum CReusltTreeMaker::SumUp(CTreeNode& node) const {
    // The cells are those that this maker made.
    const CTreeGridRow& row = *node.GetRow();
    auto* const fix = static_cast<CGridFixItem*>(row.GetItem(kFixColumn));
    auto* const toggle = static_cast<CTrustErrorItem*>(m_grid.HasTrustCells() ? row.GetItem(kTrustColumn) : nullptr);
    if (node.IsLeaf())
        return {1, fix->IsFixed(), toggle && toggle->IsTrusted()};

    Sum sum;
    for (const TreeNodePtr& child : node.GetChildren()) {
        const Sum part = SumUp(*child);
        sum = {sum.errors + part.errors, sum.fixed && part.fixed, sum.trusted && part.trusted};
    }
    fix->SetFixed(sum.fixed);
    if (toggle)
        toggle->ShowTrusted(sum.trusted);
    static_cast<CResultTreeHandleItem*>(row.GetItem(kCaptionColumn))->SetErrorCount(sum.errors);
    return sum;
}
