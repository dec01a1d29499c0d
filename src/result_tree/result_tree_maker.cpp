#include "result_tree/result_tree_maker.h"

#include "foundation/log.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/grid_proof_item.h"
#include "result_tree/node_sort.h"
#include "result_tree/result_items.h"
#include "result_tree/result_tree_node.h"
#include "result_tree/trust_error_item.h"

CReusltTreeMaker::GroupKey CReusltTreeMaker::KeyOf(const CTreeNode& parent, std::string_view caption) {
    return {&parent, caption, std::hash<std::string_view>()(caption) ^ std::hash<const CTreeNode*>()(&parent)};
}

CReusltTreeMaker::CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups)
    : m_grid(grid), m_levels(std::move(levels)), m_batchFixOnGroups(batchFixOnGroups) {
    m_levels.push_back(kLevelErrorLevel);
}

void CReusltTreeMaker::CreateTree(const CheckResultItemMap& items) {
    const CTimeCostTracker cost("CReusltTreeMaker::CreateTree");
    {
        // The errors are looked up in a loop of their own: among the building of the rows, the table would have left
        // the cache again at each error.
        std::vector<std::pair<const CheckResultItem*, size_t>> places;
        places.reserve(items.size());
        for (const auto& [key, item] : items)
            places.emplace_back(&item, PlacementOf(item));
        for (const auto& [item, placement] : places)
            Place(*item, m_placements[placement]);
    }
    for (const TreeNodePtr& node : m_grid.GetRootNode().GetChildren())
        SumUp(*node);
    SortTree(m_grid.GetRootNode(), m_grid.GetCallback());
}

size_t CReusltTreeMaker::PlacementOf(const CheckResultItem& item) {
    const auto [known, isNew] = m_placementIndices.try_emplace(item.levels.GetIdentity(), m_placements.size());
    if (isNew)
        m_placements.emplace_back();
    return known->second;
}

// The groups of a place are made when its first error is placed, so that every node gets its children in the order of
// the errors.
void CReusltTreeMaker::Place(const CheckResultItem& item, Placement& placement) {
    if (!placement.made)
        MakePlacement(item, placement);
    if (placement.leafLevel >= 0)
        placement.parent->AddChild(CreateErrorNode(m_levels[placement.leafLevel], placement.captionStart, item));
}

void CReusltTreeMaker::MakePlacement(const CheckResultItem& item, Placement& placement) {
    placement = {true, GetLeafLevel(item), &m_grid.GetRootNode(), {}};
    if (placement.leafLevel < 0)
        return;
    for (int index = 0; index < placement.leafLevel; ++index) {
        const ResultGroupInfo* const group = item.levels.Find(m_levels[index]);
        if (group && !group->name.IsEmpty())
            placement.parent = &FindGroupNode(*placement.parent, m_levels[index], *group);
    }
    placement.captionStart = item.levels.NameOf(m_levels[placement.leafLevel]).View();
    placement.captionStart += ' ';
}

int CReusltTreeMaker::GetLeafLevel(const CheckResultItem& item) const {
    int index = static_cast<int>(m_levels.size()) - 1;
    while (index >= 0 && item.levels.NameOf(m_levels[index]).IsEmpty())
        --index;
    return index;
}

CTreeNode& CReusltTreeMaker::FindGroupNode(CTreeNode& parent, const CString& level, const ResultGroupInfo& group) {
    GroupKey key = KeyOf(parent, group.name.View());
    if (const auto known = m_groups.find(key); known != m_groups.end())
        return *known->second;
    parent.AddChild(CreateGroupNode(level, group));
    CTreeNode& created = *parent.GetChildren().back();
    key.caption = created.GetItem(kCaptionColumn)->GetText().View();
    m_groups.emplace(key, &created);
    return created;
}

TreeNodePtr CReusltTreeMaker::CreateGroupNode(const CString& level, const ResultGroupInfo& group) const {
    const FixActions actions{.canBatchFix = group.canBatchFix && m_batchFixOnGroups};
    return CreateNode(level,
                      {Make<CResultTreeHandleItem>(group.name), Make<CKelvoraNormalItem>(), Make<CKelvoraNormalItem>(),
                       Make<CGridFixItem>(actions)},
                      false);
}

// Runs once for every error: what the errors of a place share comes made. The caption is put together in a buffer of
// the maker's own, and copied once.
TreeNodePtr CReusltTreeMaker::CreateErrorNode(const CString& level, const std::string& captionStart,
                                              const CheckResultItem& item) {
    m_caption.assign(captionStart);
    m_caption += item.position.View();
    auto fix = Make<CGridFixItem>(FixActions{item.canLocate, item.canFix, item.canBatchFix}, item.type, item.argument);
    fix->SetFixed(item.fixed);
    TreeNodePtr node =
        CreateNode(level,
                   {Make<CResultTreeHandleItem>(CString(std::string_view(m_caption))),
                    Make<CDoubleClickPositionItem>(item.errorName), Make<CGridProofItem>(item.basis), std::move(fix)},
                   item.trusted);
    node->GetRow()->SetKey(item.guid);
    return node;
}

TreeNodePtr CReusltTreeMaker::CreateNode(const CString& level, Cells cells, bool trusted) const {
    TreeNodePtr node = Make<CResultTreeNode>();
    node->SetKey(level);
    node->SetRow(Make<CTreeGridRow>());
    CTreeGridRow& row = *node->GetRow();
    row.ReserveItems(kResultColumnCount);
    for (GridItemPtr& cell : cells)
        row.AddItem(std::move(cell));
    if (m_grid.HasTrustCells()) {
        auto toggle = Make<CTrustErrorItem>(m_grid.IsTrustMode());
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
