#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/tree_node.h"
#include "kelvora/host.h"

// Whether `a` goes before `b`: names in the order of `order`, then the others, descending.
bool CompareByCategoryOrder(const std::vector<CString>& order, const CString& a, const CString& b);

// Whether SetSortKey knows the level: the order of the nodes after one whose children are of another level then does
// not depend on what the sort walked before.
bool IsSortLevel(const CString& level);

// What a node is ordered by among its siblings, taken from it once. The text is the caption's, and lives as long as
// the caption's cell.
struct NodeSortKey {
    std::string_view text;
    // The caption's place in the categories or the error levels; past their end when it is none of them.
    size_t rank = 0;
    // A copy of the text, for the host's comparison only.
    std::string hostText;
};

// Orders sibling nodes by their captions, as their level asks: big categories as the current template lists them, error
// levels by gravity, floors, sub-categories and components as the host says, and all else by the text. A copy keeps the
// level that it was set to.
class CNodeSortCompByCallBack {
public:
    // Without a host its levels go by the text too.
    explicit CNodeSortCompByCallBack(IKelvoraHost* host);

    // A name that is no level leaves the order as it was. Keys taken before are no longer valid.
    void SetSortKey(const CString& level);
    NodeSortKey KeyOf(const CTreeNode& node) const;
    bool operator()(const NodeSortKey& a, const NodeSortKey& b) const;
    bool operator()(const CTreeNode& a, const CTreeNode& b) const { return (*this)(KeyOf(a), KeyOf(b)); }

private:
    enum class Order { Text, Category, ErrorLevel, Host };

    IKelvoraHost* const m_host;
    // Shared by the copies: a tree takes one for each node that sorts its children later.
    std::shared_ptr<const std::vector<CString>> m_categories;
    Order m_order = Order::Text;
    HostSortKey m_hostKey = kSortByFloor;
};

// Children that are sorted as they are made: the tree was sorted before them, and the sort of their node waits for
// them.
class CSortedOnMaking : public CDeferredChildren {
public:
    // The key of the first child that will be made, which the sort of the tree takes as the level of them all.
    virtual const CString& FirstKey() const = 0;
    // The comparator as the sort of the tree had set it for this node.
    void SortBy(const CNodeSortCompByCallBack& before) { m_before.emplace(before); }

protected:
    // Sorts the node's children as the sort of the tree would have; nothing when that sort has not come here yet.
    void SortMade(CTreeNode& node) const;
    // Null when that sort has not come here yet.
    const CNodeSortCompByCallBack* SortedBy() const { return m_before ? &*m_before : nullptr; }

private:
    std::optional<CNodeSortCompByCallBack> m_before;
};

// Sorts the children of every node, by the level that the key of its first child names, and has the children that are
// still to be made sorted when they are. Does not touch the grid's rows.
void SortTree(CTreeNode& root, IKelvoraHost* host);
// The same, for a subtree that the walk over the whole tree reached with the comparator `before`.
void SortTree(CTreeNode& root, const CNodeSortCompByCallBack& before);
