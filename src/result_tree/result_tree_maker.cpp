#include "result_tree/result_tree_maker.h"

#include <optional>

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
        Places places;
        places.reserve(items.size());
        for (const auto& [key, item] : items) {
            places.emplace_back(&item, PlacementOf(item));
            ++m_placements[places.back().second].errors;
        }
        for (size_t at = 0; at < places.size(); ++at) {
            FetchAhead(places, at);
            Place(*places[at].first, m_placements[places[at].second]);
        }
    }
    for (const Placement& placement : m_placements) {
        if (const auto record = m_groupRecords.find(placement.parent); record != m_groupRecords.end())
            record->second.errors.Add(placement.placed);
    }
    for (const TreeNodePtr& node : m_grid.GetRootNode().GetChildren())
        SumUp(*node);
    SortTree(m_grid.GetRootNode(), m_grid.GetCallback());
}

// The errors come in the order of their keys, and each goes to another parent than the one before: the error, its
// parent and the end of the parent's children are fetched some errors ahead, which the memory can do side by side,
// rather than one after the other while the error is placed.
void CReusltTreeMaker::FetchAhead(const Places& places, size_t at) const {
    constexpr size_t kItemAhead = 12, kParentAhead = 6, kChildrenAhead = 3;
    constexpr size_t kItemLines = 3, kLineBytes = 64;
    if (at + kItemAhead < places.size()) {
        const auto* const item = reinterpret_cast<const char*>(places[at + kItemAhead].first);
        for (size_t line = 0; line < kItemLines; ++line)
            __builtin_prefetch(item + line * kLineBytes);
    }
    if (at + kParentAhead < places.size()) {
        if (const CTreeNode* const parent = m_placements[places[at + kParentAhead].second].parent)
            __builtin_prefetch(parent);
        __builtin_prefetch(places[at + kParentAhead].first->position.GetString());
    }
    if (at + kChildrenAhead < places.size()) {
        if (const CTreeNode* const parent = m_placements[places[at + kChildrenAhead].second].parent)
            __builtin_prefetch(parent->GetChildren().data() + parent->GetChildren().size());
    }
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
    if (placement.leafLevel < 0)
        return;
    placement.parent->AddChild(CreateErrorNode(m_levels[placement.leafLevel], placement.captionStart, item));
    placement.placed.Add({1, item.fixed, item.trusted && m_grid.HasTrustCells()});
}

void CReusltTreeMaker::MakePlacement(const CheckResultItem& item, Placement& placement) {
    FindGroups(item);
    const auto named = [&](int index) { return m_found[index] && !m_found[index]->name.IsEmpty(); };
    placement.made = true;
    placement.leafLevel = static_cast<int>(m_levels.size()) - 1;
    while (placement.leafLevel >= 0 && !named(placement.leafLevel))
        --placement.leafLevel;
    placement.parent = &m_grid.GetRootNode();
    if (placement.leafLevel < 0)
        return;
    for (int index = 0; index < placement.leafLevel; ++index) {
        if (named(index))
            placement.parent = &FindGroupNode(*placement.parent, m_levels[index], *m_found[index]);
    }
    placement.parent->ReserveChildren(placement.parent->GetChildren().size() + placement.errors);
    placement.captionStart = m_found[placement.leafLevel]->name.View();
    placement.captionStart += ' ';
}

// One walk over the error's levels, rather than one for each of the tree's.
void CReusltTreeMaker::FindGroups(const CheckResultItem& item) {
    m_found.assign(m_levels.size(), nullptr);
    item.levels.ForEach([&](std::string_view level, const ResultGroupInfo& group) {
        for (size_t index = 0; index < m_levels.size(); ++index) {
            if (!m_found[index] && m_levels[index].View() == level)
                m_found[index] = &group;
        }
    });
}

CTreeNode& CReusltTreeMaker::FindGroupNode(CTreeNode& parent, const CString& level, const ResultGroupInfo& group) {
    const auto [byRecord, isNewRecord] = m_groupsByRecord.try_emplace({&parent, &group}, nullptr);
    if (!isNewRecord)
        return *byRecord->second;
    GroupKey key = KeyOf(parent, group.name.View());
    if (const auto known = m_groups.find(key); known != m_groups.end())
        return *(byRecord->second = known->second);
    parent.AddChild(CreateGroupNode(level, group));
    CTreeNode& created = *parent.GetChildren().back();
    if (const auto record = m_groupRecords.find(&parent); record != m_groupRecords.end())
        record->second.hasGroups = true;
    m_groupRecords.try_emplace(&created);
    key.caption = created.GetItem(kCaptionColumn)->GetText().View();
    m_groups.emplace(key, &created);
    byRecord->second = &created;
    return created;
}

TreeNodePtr CReusltTreeMaker::CreateGroupNode(const CString& level, const ResultGroupInfo& group) const {
    const FixActions actions{.canBatchFix = group.canBatchFix && m_batchFixOnGroups};
    return CreateNode(level, false, [&] {
        return Cells{Make<CResultTreeHandleItem>(group.name), Make<CKelvoraNormalItem>(), Make<CKelvoraNormalItem>(),
                     Make<CGridFixItem>(actions)};
    });
}

// An error's row with its cells, made as one object with one count: a tree has a row for each of its errors. The row's
// hold on its cells is not counted, since they are part of it and go with it; its node's hold, and the grid's, count.
struct CReusltTreeMaker::ErrorRow {
    ErrorRow(CString text, const CheckResultItem& item)
        : caption(std::move(text)),
          name(item.errorName),
          basis(item.basis),
          fix(FixActions{item.canLocate, item.canFix, item.canBatchFix}, item.type, item.argument) {
        fix.SetFixed(item.fixed);
    }

    template <class Cell>
    static GridItemPtr PartOf(Cell& cell) {
        return GridItemPtr(GridItemPtr(), &cell);
    }

    CResultTreeHandleItem caption;
    CDoubleClickPositionItem name;
    CGridProofItem basis;
    CGridFixItem fix;
    std::optional<CTrustErrorItem> trust;
    CTreeGridRow row;  // the last, so that it goes first, while its cells are still there
};

// Runs once for every error: what the errors of a place share comes made. The caption is put together in a buffer of
// the maker's own, and copied once.
TreeNodePtr CReusltTreeMaker::CreateErrorNode(const CString& level, const std::string& captionStart,
                                              const CheckResultItem& item) {
    m_caption.assign(captionStart);
    m_caption += item.position.View();
    TreeNodePtr node = Make<CResultTreeNode>();
    node->SetKey(level);
    const boost::shared_ptr<ErrorRow> made = Make<ErrorRow>(CString(std::string_view(m_caption)), item);
    node->SetRow(TreeGridRowPtr(made, &made->row));
    CTreeGridRow& row = made->row;
    row.ReserveItems(kResultColumnCount);
    for (CGridItem* cell : std::initializer_list<CGridItem*>{&made->caption, &made->name, &made->basis, &made->fix})
        row.AddItem(ErrorRow::PartOf(*cell));
    if (m_grid.HasTrustCells())
        AddTrustCell(row, ErrorRow::PartOf(made->trust.emplace(m_grid.IsTrustMode())), item.trusted);
    row.SetKey(item.guid);
    return node;
}

// The node and its row are made before their cells, so that what the sorting and the sums read of a node lies
// together in the arena.
template <class MakeCells>
TreeNodePtr CReusltTreeMaker::CreateNode(const CString& level, bool trusted, MakeCells makeCells) const {
    TreeNodePtr node = Make<CResultTreeNode>();
    node->SetKey(level);
    node->SetRow(Make<CTreeGridRow>());
    CTreeGridRow& row = *node->GetRow();
    row.ReserveItems(kResultColumnCount);
    for (GridItemPtr& cell : makeCells())
        row.AddItem(std::move(cell));
    if (m_grid.HasTrustCells())
        AddTrustCell(row, Make<CTrustErrorItem>(m_grid.IsTrustMode()), trusted);
    return node;
}

void CReusltTreeMaker::AddTrustCell(CTreeGridRow& row, GridItemPtr toggle, bool trusted) const {
    auto& cell = static_cast<CTrustErrorItem&>(*toggle);
    row.AddItem(std::move(toggle));
    cell.ShowTrusted(trusted);
}

// The errors' own cells are not visited: their sums were taken as they were placed.
CReusltTreeMaker::Sum CReusltTreeMaker::SumUp(CTreeNode& node) const {
    // The cells are those that this maker made.
    const CTreeGridRow& row = *node.GetRow();
    auto* const fix = static_cast<CGridFixItem*>(row.GetItem(kFixColumn));
    auto* const toggle = static_cast<CTrustErrorItem*>(m_grid.HasTrustCells() ? row.GetItem(kTrustColumn) : nullptr);
    const auto record = m_groupRecords.find(&node);
    if (record == m_groupRecords.end())
        return {1, fix->IsFixed(), toggle && toggle->IsTrusted()};  // an error right under the root

    Sum sum = record->second.errors;
    if (record->second.hasGroups) {
        for (const TreeNodePtr& child : node.GetChildren()) {
            if (m_groupRecords.contains(child.get()))
                sum.Add(SumUp(*child));
        }
    }
    fix->SetFixed(sum.fixed);
    if (toggle)
        toggle->ShowTrusted(sum.trusted);
    static_cast<CResultTreeHandleItem*>(row.GetItem(kCaptionColumn))->SetErrorCount(sum.errors);
    return sum;
}
