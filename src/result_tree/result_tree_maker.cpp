#include "result_tree/result_tree_maker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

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

namespace {

// Level names are short: compared a word at a time here, where the library would compare them byte by byte.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= a.size(); at += sizeof(uint64_t)) {
        uint64_t first, second;
        std::memcpy(&first, a.data() + at, sizeof first);
        std::memcpy(&second, b.data() + at, sizeof second);
        if (first != second)
            return false;
    }
    return a.substr(at) == b.substr(at);
}

// Room for `more` entries beyond those there. It grows as adding them one by one would, so that a list that is given
// room again for the errors of each of its places does not copy them all each time.
template <class List>
void ReserveMore(List& list, size_t more) {
    if (list.size() + more > list.capacity())
        list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}

void AddTrustCell(CTreeGridRow& row, GridItemPtr toggle, bool trusted) {
    auto& cell = static_cast<CTrustErrorItem&>(*toggle);
    row.AddItem(std::move(toggle));
    cell.ShowTrusted(trusted);
}

// An error's row with its cells, made as one object with one count: a tree has a row for each of its errors. The row's
// hold on its cells is not counted, since they are part of it and go with it; its node's hold, and the grid's, count.
struct ErrorRow {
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

}  // namespace

// Lives as long as a group whose errors are still to be made, on the grid's thread. Takes from the grid only what it
// was when the tree was made.
class CReusltTreeMaker::ErrorRows {
public:
    // The errors of one place: the level that their captions come from, and how those captions begin. The start is a
    // plain string: it is short, and so needs no memory of its own to be made or freed.
    struct Kind {
        CString level;
        std::string captionStart;
    };

    ErrorRows(std::shared_ptr<CTreeArena> arena, const CResultTreeGrid& grid)
        : m_arena(std::move(arena)), m_trustCells(grid.HasTrustCells()), m_trustMode(grid.IsTrustMode()) {}

    // The index of the new kind.
    size_t AddKind(CString level, std::string captionStart) {
        m_kinds.push_back({std::move(level), std::move(captionStart)});
        return m_kinds.size() - 1;
    }
    const Kind& KindAt(size_t kind) const { return m_kinds[kind]; }
    TreeNodePtr CreateErrorNode(const CheckResultItem& item, size_t kind);

private:
    const std::shared_ptr<CTreeArena> m_arena;
    const bool m_trustCells;
    const bool m_trustMode;
    std::vector<Kind> m_kinds;
    // Where an error's caption is put together.
    std::string m_caption;
};

// Runs once for every error: what the errors of a place share comes made. The caption is put together in a buffer of
// its own, and copied once.
TreeNodePtr CReusltTreeMaker::ErrorRows::CreateErrorNode(const CheckResultItem& item, size_t kind) {
    const Kind& made = m_kinds[kind];
    m_caption.assign(made.captionStart);
    m_caption += item.position.View();
    TreeNodePtr node = MakeInArena<CResultTreeNode>(m_arena);
    node->SetKey(made.level);
    const boost::shared_ptr<ErrorRow> parts =
        MakeInArena<ErrorRow>(m_arena, CString(std::string_view(m_caption)), item);
    node->SetRow(TreeGridRowPtr(parts, &parts->row));
    CTreeGridRow& row = parts->row;
    row.ReserveItems(kResultColumnCount);
    for (CGridItem* cell : std::initializer_list<CGridItem*>{&parts->caption, &parts->name, &parts->basis, &parts->fix})
        row.AddItem(ErrorRow::PartOf(*cell));
    if (m_trustCells)
        AddTrustCell(row, ErrorRow::PartOf(parts->trust.emplace(m_trustMode)), item.trusted);
    row.SetKey(item.guid);
    return node;
}

// The errors of one group, in the order of their keys, waiting to be made.
class CReusltTreeMaker::DeferredErrors : public CSortedOnMaking {
public:
    explicit DeferredErrors(std::shared_ptr<ErrorRows> rows) : m_rows(std::move(rows)) {}

    void Reserve(size_t more) { ReserveMore(m_errors, more); }
    void Add(const CheckResultItem& item, size_t kind) { m_errors.emplace_back(&item, kind); }

    const CString& FirstKey() const override { return m_rows->KindAt(m_errors.front().second).level; }
    void MakeChildren(CTreeNode& node) override {
        node.ReserveChildren(node.GetMadeChildren().size() + m_errors.size());
        for (const auto& [item, kind] : m_errors)
            node.AddChild(m_rows->CreateErrorNode(*item, kind));
        SortMade(node);
    }

private:
    const std::shared_ptr<ErrorRows> m_rows;
    std::vector<std::pair<const CheckResultItem*, size_t>> m_errors;
};

struct CReusltTreeMaker::BelowMaker {
    CResultTreeGrid& grid;
    GroupingLevels levels;
    bool batchFixOnGroups;
    std::shared_ptr<CTreeArena> arena;
};

// The errors below a group, with all the groups between, waiting to be made in the order of their keys.
class CReusltTreeMaker::DeferredGroups : public CSortedOnMaking {
public:
    explicit DeferredGroups(std::shared_ptr<const BelowMaker> maker) : m_maker(std::move(maker)) {}

    void Reserve(size_t more) { ReserveMore(m_errors, more); }
    // `firstKey` is the level of the node that the error makes first below the group.
    void Add(const CheckResultItem& item, int level, const CString& firstKey) {
        if (m_errors.empty())
            m_firstKey = firstKey;
        m_errors.push_back({&item, level});
    }

    const CString& FirstKey() const override { return m_firstKey; }
    void MakeChildren(CTreeNode& node) override {
        CReusltTreeMaker(m_maker->grid, m_maker->levels, m_maker->batchFixOnGroups, m_maker->arena)
            .CreateBelow(node, m_errors, SortedBy());
    }

private:
    const std::shared_ptr<const BelowMaker> m_maker;
    std::vector<Waiting> m_errors;
    CString m_firstKey;
};

namespace {

// The levels at the top of the tree that the grid shows when it has been built.
constexpr int kShownDepth = 2;
constexpr int kNoneWaiting = std::numeric_limits<int>::max();

}  // namespace

CReusltTreeMaker::CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups)
    : CReusltTreeMaker(grid, std::move(levels), batchFixOnGroups, std::make_shared<CTreeArena>()) {}

CReusltTreeMaker::CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups,
                                   std::shared_ptr<CTreeArena> arena)
    : m_grid(grid),
      m_givenLevels(levels),
      m_levels(std::move(levels)),
      m_batchFixOnGroups(batchFixOnGroups),
      m_arena(std::move(arena)),
      m_errorRows(std::make_shared<ErrorRows>(m_arena, grid)) {
    m_levels.push_back(kLevelErrorLevel);
    m_waitingDepth = std::ranges::all_of(m_levels, IsSortLevel) ? kShownDepth : kNoneWaiting;
}

void CReusltTreeMaker::CreateTree(const CheckResultItemMap& items) {
    const CTimeCostTracker cost("CReusltTreeMaker::CreateTree");
    // The errors lie in memory in the order of the file, not of their keys: each is read once, on this walk, for all
    // that the tree takes of it before its row is made.
    Places places;
    places.reserve(items.size());
    for (const auto& [key, item] : items)
        places.push_back(PlaceOf(item, 0));
    Build(m_grid.GetRootNode(), places, nullptr);
}

void CReusltTreeMaker::CreateBelow(CTreeNode& group, const std::vector<Waiting>& errors,
                                   const CNodeSortCompByCallBack* before) {
    m_waitingDepth = kNoneWaiting;
    m_groupRecords.try_emplace(&group);
    Places places;
    places.reserve(errors.size());
    for (const auto& [item, level] : errors)
        places.push_back(PlaceOf(*item, level));
    Build(group, places, before);
}

CReusltTreeMaker::ErrorAt CReusltTreeMaker::PlaceOf(const CheckResultItem& item, int level) {
    const auto [known, isNew] = m_placementIndices.try_emplace(item.levels.GetIdentity(), m_placements.size());
    if (isNew)
        m_placements.emplace_back();
    ++m_placements[known->second].errors;
    return {&item, known->second, level, {1, item.fixed, item.trusted && m_grid.HasTrustCells()}};
}

void CReusltTreeMaker::Build(CTreeNode& top, const Places& places, const CNodeSortCompByCallBack* before) {
    m_top = &top;
    for (size_t at = 0; at < places.size(); ++at) {
        FetchAhead(places, at);
        Place(places[at], m_placements[places[at].placement]);
    }
    for (const Placement& placement : m_placements) {
        if (const auto record = m_groupRecords.find(placement.parent); record != m_groupRecords.end())
            record->second.errors.Add(placement.placed);
    }
    for (const TreeNodePtr& node : top.GetMadeChildren())
        SumUp(*node);
    if (before)
        SortTree(top, *before);
    else
        SortTree(top, m_grid.GetCallback());
}

bool CReusltTreeMaker::MakesRows(const Placement& placement) {
    return placement.leafLevel >= 0 && !placement.below && !(placement.record && placement.record->deferred);
}

// Each error goes to another place than the one before. Of an error whose place is still to be made, or whose row is
// made now, the error, its parent and the end of the parent's children are fetched some errors ahead, which the memory
// can do side by side, rather than one after the other while the error is placed. Of an error that waits, nothing is.
void CReusltTreeMaker::FetchAhead(const Places& places, size_t at) const {
    constexpr size_t kItemAhead = 12, kParentAhead = 6, kChildrenAhead = 3;
    constexpr size_t kItemLines = 3, kLineBytes = 64;
    const auto needed = [&](size_t ahead) -> const Placement* {
        if (at + ahead >= places.size())
            return nullptr;
        const Placement& placement = m_placements[places[at + ahead].placement];
        return !placement.made || MakesRows(placement) ? &placement : nullptr;
    };
    if (needed(kItemAhead)) {
        const auto* const item = reinterpret_cast<const char*>(places[at + kItemAhead].item);
        for (size_t line = 0; line < kItemLines; ++line)
            __builtin_prefetch(item + line * kLineBytes);
    }
    if (const Placement* const placement = needed(kParentAhead)) {
        if (placement->parent)
            __builtin_prefetch(placement->parent);
        __builtin_prefetch(places[at + kParentAhead].item->position.GetString());
    }
    if (const Placement* const placement = needed(kChildrenAhead); placement && placement->parent)
        __builtin_prefetch(placement->parent->GetMadeChildren().data() + placement->parent->GetMadeChildren().size());
}

// The groups of a place are made when its first error is placed, so that every node gets its children in the order of
// the errors.
void CReusltTreeMaker::Place(const ErrorAt& error, Placement& placement) {
    const CheckResultItem& item = *error.item;
    if (!placement.made)
        MakePlacement(item, error.level, placement);
    if (placement.leafLevel < 0)
        return;
    if (placement.below)
        placement.below->Add(item, placement.resumeLevel, m_levels[placement.resumeLevel]);
    else if (DeferredErrors* const deferred = placement.record ? placement.record->deferred : nullptr)
        deferred->Add(item, placement.kind);
    else
        placement.parent->AddChild(m_errorRows->CreateErrorNode(item, placement.kind));
    placement.placed.Add(error.sum);
}

// Errors of the same groups share the level below the top, which their first error gives: those of a maker of groups
// below came there by the same path.
void CReusltTreeMaker::MakePlacement(const CheckResultItem& item, int level, Placement& placement) {
    FindGroups(item);
    const auto named = [&](int index) { return m_found[index] && !m_found[index]->name.IsEmpty(); };
    placement.made = true;
    placement.leafLevel = static_cast<int>(m_levels.size()) - 1;
    while (placement.leafLevel >= 0 && !named(placement.leafLevel))
        --placement.leafLevel;
    placement.parent = m_top;
    if (placement.leafLevel < 0)
        return;
    int depth = 0;
    for (int index = level; index < placement.leafLevel; ++index) {
        if (!named(index))
            continue;
        if (depth == m_waitingDepth)
            return DeferBelow(placement, index);
        placement.parent = &FindGroupNode(*placement.parent, m_levels[index], *m_found[index]);
        ++depth;
    }
    if (depth == m_waitingDepth)
        return DeferBelow(placement, placement.leafLevel);
    std::string captionStart(m_found[placement.leafLevel]->name.View());
    captionStart += ' ';
    placement.kind = m_errorRows->AddKind(m_levels[placement.leafLevel], std::move(captionStart));
    Defer(placement);
}

// Every error below a group of the depth that waits goes with that group, so that the groups and errors below it come
// in the order of the errors when they are made.
void CReusltTreeMaker::DeferBelow(Placement& placement, int level) {
    CTreeNode& parent = *placement.parent;
    placement.record = &m_groupRecords.find(&parent)->second;
    placement.resumeLevel = level;
    if (!placement.record->below) {
        if (!m_belowMaker)
            m_belowMaker =
                std::make_shared<const BelowMaker>(BelowMaker{m_grid, m_givenLevels, m_batchFixOnGroups, m_arena});
        auto below = std::make_unique<DeferredGroups>(m_belowMaker);
        placement.record->below = below.get();
        parent.DeferChildren(std::move(below));
    }
    placement.below = placement.record->below;
    placement.below->Reserve(placement.errors);
}

// The errors of a group that holds no group wait; those beside groups are made at once, since the groups would
// otherwise come before them among the children.
void CReusltTreeMaker::Defer(Placement& placement) {
    CTreeNode& parent = *placement.parent;
    const auto record = m_groupRecords.find(&parent);
    placement.record = record != m_groupRecords.end() ? &record->second : nullptr;
    if (!placement.record || placement.record->hasGroups)
        return parent.ReserveChildren(parent.GetMadeChildren().size() + placement.errors);
    if (!placement.record->deferred) {
        auto deferred = std::make_unique<DeferredErrors>(m_errorRows);
        placement.record->deferred = deferred.get();
        parent.DeferChildren(std::move(deferred));
    }
    placement.record->deferred->Reserve(placement.errors);
}

// One walk over the error's levels, rather than one for each of the tree's.
void CReusltTreeMaker::FindGroups(const CheckResultItem& item) {
    m_found.assign(m_levels.size(), nullptr);
    item.levels.ForEach([&](std::string_view level, const ResultGroupInfo& group) {
        for (size_t index = 0; index < m_levels.size(); ++index) {
            if (!m_found[index] && SameText(m_levels[index].View(), level))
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
    if (const auto record = m_groupRecords.find(&parent); record != m_groupRecords.end()) {
        // Its errors so far come before the new group, as they came before it in the file.
        if (std::exchange(record->second.deferred, nullptr))
            parent.GetChildren();
        record->second.hasGroups = true;
    }
    parent.AddChild(CreateGroupNode(level, group));
    CTreeNode& created = *parent.GetChildren().back();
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
