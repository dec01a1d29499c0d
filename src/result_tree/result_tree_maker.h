#pragma once

#include <array>
#include <unordered_map>

#include "result_tree/result_tree_grid.h"

// Turns errors into the nodes of a result tree: a group for each distinct path of level texts, and a leaf for each
// error. It links them under the grid's root, summed up and sorted, and shows none of their rows.
class CReusltTreeMaker {
public:
    // The error level is added as the last level; an error's caption is the last text that it has.
    CReusltTreeMaker(CResultTreeGrid& grid, GroupingLevels levels, bool batchFixOnGroups);

    void CreateTree(const CheckResultItemMap& items);

private:
    struct GroupKey {
        const CTreeNode* parent;
        CString caption;

        bool operator==(const GroupKey&) const = default;
    };
    struct GroupKeyHash {
        size_t operator()(const GroupKey& key) const;
    };
    // Where the errors with one set of groups go, and how their captions begin.
    struct Placement {
        int leafLevel;
        CTreeNode* parent;
        CString captionStart;
    };
    // The first cells of a row, in column order.
    using Cells = std::array<GridItemPtr, kTrustColumn>;
    struct Sum {
        int errors = 0;
        bool fixed = true;
        bool trusted = true;
    };

    void Place(const CheckResultItem& item);
    const Placement& FindPlacement(const CheckResultItem& item);
    int GetLeafLevel(const CheckResultItem& item) const;
    CTreeNode& FindGroupNode(CTreeNode& parent, const CString& level, const ResultGroupInfo& group);
    TreeNodePtr CreateGroupNode(const CString& level, const ResultGroupInfo& group) const;
    TreeNodePtr CreateErrorNode(const CString& level, const CString& captionStart, const CheckResultItem& item) const;
    TreeNodePtr CreateNode(const CString& level, Cells cells, bool trusted) const;
    Sum SumUp(CTreeNode& node) const;

    CResultTreeGrid& m_grid;
    GroupingLevels m_levels;
    const bool m_batchFixOnGroups;
    std::unordered_map<GroupKey, CTreeNode*, GroupKeyHash> m_groups;
    // Errors share their groups' records with the others of their place in the file.
    std::unordered_map<const void*, Placement> m_placements;
};
