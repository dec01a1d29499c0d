#pragma once

#include <array>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "result_tree/result_tree_grid.h"
#include "result_tree/tree_arena.h"

class CNodeSortCompByCallBack;

// Turns errors into the nodes of a result tree: a group for each distinct path of level texts, and a leaf for each
// error. It links them under the grid's root, summed up and sorted, and shows none of their rows.
//
// The errors of a group that holds no other group are made when the group's children are first needed (opened,
// searched, walked), from the records as they stand then: the items must outlive the tree, and change meanwhile only
// as its rows do (their fixed and trusted marks). So are the groups below the levels that the grid shows at first,
// when every level is one that the sort knows (an unknown one sorts as the node before it in the whole tree did). A
// group's sums are taken from the records at once.
class CReusltTreeMaker {
public:
    // The error level is added as the last level; an error's caption is the last text that it has.
    CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups);

    void CreateTree(const CheckResultItemMap& items);

    // An error that waits below a group, and the first of the levels that goes on below it.
    struct Waiting {
        const CheckResultItem* item;
        int level;
    };
    // Makes the groups and errors below a group of a tree made before, its own counts and marks left as they are.
    void CreateBelow(CTreeNode& group, const std::vector<Waiting>& errors, const CNodeSortCompByCallBack* before);

    // Makes the rows of errors; shared by the groups whose errors are still to be made.
    class ErrorRows;

private:
    CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups,
                     std::shared_ptr<CTreeArena> arena);

    // The caption is that of the group's node, which outlives the maker. The key keeps its hash, so that the table
    // never goes back to the texts of other groups to find where a bucket ends.
    struct GroupKey {
        const CTreeNode* parent;
        std::string_view caption;
        size_t hash;

        bool operator==(const GroupKey& other) const {
            return hash == other.hash && parent == other.parent && caption == other.caption;
        }
    };
    struct GroupKeyHash {
        size_t operator()(const GroupKey& key) const { return key.hash; }
    };
    struct Sum {
        int errors = 0;
        bool fixed = true;
        bool trusted = true;

        void Add(const Sum& other) { *this = {errors + other.errors, fixed && other.fixed, trusted && other.trusted}; }
    };
    class DeferredErrors;
    class DeferredGroups;
    struct BelowMaker;
    // What the maker knows of a group without going back to its node and to the cells of its errors: the sum of the
    // errors right under it, whether groups are under it too, and while none are, where its errors wait.
    struct GroupRecord {
        Sum errors;
        bool hasGroups = false;
        DeferredErrors* deferred = nullptr;  // owned by the group's node; null once they are made
        DeferredGroups* below = nullptr;     // the same, for the groups below
    };
    // Where the errors with one set of groups go, and which of ErrorRows' kinds they are.
    struct Placement {
        bool made = false;
        int leafLevel = -1;
        CTreeNode* parent = nullptr;
        GroupRecord* record = nullptr;  // of the parent; null for the root
        size_t kind = 0;
        // Where the errors wait, with the groups below the parent, and the level that goes on below it.
        DeferredGroups* below = nullptr;
        int resumeLevel = 0;
        // Counted before any is placed, so that the parent makes room for them at once.
        size_t errors = 0;
        // Of those placed.
        Sum placed;
    };
    // The first cells of a row, in column order.
    using Cells = std::array<GridItemPtr, kTrustColumn>;

    // Each error with the index of its place in m_placements, and what it adds to the sums of its groups.
    struct ErrorAt {
        const CheckResultItem* item;
        size_t placement;
        int level;  // the first level below the tree's top
        Sum sum;
    };
    using Places = std::vector<ErrorAt>;

    // Counts the error in its place, which may not be made yet.
    ErrorAt PlaceOf(const CheckResultItem& item, int level);
    void Build(CTreeNode& top, const Places& places, const CNodeSortCompByCallBack* before);

    void FetchAhead(const Places& places, size_t at) const;
    // Whether the errors of a made place get their rows as they are placed, rather than waiting in a list of their
    // group's.
    static bool MakesRows(const Placement& placement);
    void Place(const ErrorAt& error, Placement& placement);
    void MakePlacement(const CheckResultItem& item, int level, Placement& placement);
    void DeferBelow(Placement& placement, int level);
    void Defer(Placement& placement);
    // Into m_found.
    void FindGroups(const CheckResultItem& item);
    static GroupKey KeyOf(const CTreeNode& parent, std::string_view caption);
    CTreeNode& FindGroupNode(CTreeNode& parent, const CString& level, const ResultGroupInfo& group);
    TreeNodePtr CreateGroupNode(const CString& level, const ResultGroupInfo& group) const;
    // `makeCells` answers the first cells of the row.
    template <class MakeCells>
    TreeNodePtr CreateNode(const CString& level, bool trusted, MakeCells makeCells) const;
    Sum SumUp(CTreeNode& node) const;
    template <class T, class... Args>
    boost::shared_ptr<T> Make(Args&&... args) const {
        return MakeInArena<T>(m_arena, std::forward<Args>(args)...);
    }

    CResultTreeGrid& m_grid;
    // As given, for the makers of the groups below.
    const GroupingLevels m_givenLevels;
    GroupingLevels m_levels;
    const bool m_batchFixOnGroups;
    // The depth of the groups that wait, below those that the grid shows at first; none wait below it in a maker of
    // groups below.
    int m_waitingDepth;
    // Where the groups go: the grid's root, or the group whose groups are made.
    CTreeNode* m_top = nullptr;
    // Where the nodes, rows and cells are made. They keep it, and so it outlives the maker. The makers of groups below
    // share the tree's, so that a small group takes no block of its own.
    const std::shared_ptr<CTreeArena> m_arena;
    const std::shared_ptr<ErrorRows> m_errorRows;
    // What the makers of the groups below are given; made with the first group whose groups wait.
    std::shared_ptr<const BelowMaker> m_belowMaker;
    // Where the maker's own tables are kept: freed at once with the maker, rather than entry by entry. Before them, so
    // that it outlives them.
    std::pmr::monotonic_buffer_resource m_tableMemory;
    // The groups of the error whose place is being made, at each of m_levels.
    std::vector<const ResultGroupInfo*> m_found;
    std::pmr::unordered_map<GroupKey, CTreeNode*, GroupKeyHash> m_groups{&m_tableMemory};
    // The same, by the record of the group under a parent: errors share the records of their groups with the others
    // of the same group in the file, and the records are found without reading their names.
    struct RecordKey {
        const CTreeNode* parent;
        const ResultGroupInfo* group;
        bool operator==(const RecordKey&) const = default;
    };
    struct RecordKeyHash {
        size_t operator()(const RecordKey& key) const {
            return std::hash<const void*>()(key.parent) * 31 ^ std::hash<const void*>()(key.group);
        }
    };
    std::pmr::unordered_map<RecordKey, CTreeNode*, RecordKeyHash> m_groupsByRecord{&m_tableMemory};
    // Errors share their groups' records with the others of their place in the file.
    std::pmr::unordered_map<const void*, size_t> m_placementIndices{&m_tableMemory};
    std::vector<Placement> m_placements;
    std::pmr::unordered_map<const CTreeNode*, GroupRecord> m_groupRecords{&m_tableMemory};
};
