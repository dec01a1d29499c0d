#include "result_tree/node_sort.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "models/results/result_item.h"
#include "models/templates/template_categories.h"

namespace {

constexpr std::pair<const char*, HostSortKey> kHostLevels[] = {
    {kLevelFloor, kSortByFloor},
    {kLevelSubCategory, kSortBySubCategory},
    {kLevelBigComponent, kSortByBigComponent},
    {kLevelSubComponent, kSortBySubComponent},
    {kLevelComponent, kSortByComponentName},
};

// Most nodes have a handful of children, for which the buffer that a stable sort takes costs more than the sorting.
constexpr size_t kFewChildren = 16;

// Stable, and safe with a comparator that is no strict weak order.
template <class Less>
void InsertionSort(std::vector<size_t>& order, const Less& less) {
    for (size_t next = 1; next < order.size(); ++next) {
        const size_t moving = order[next];
        size_t place = next;
        for (; place > 0 && less(moving, order[place - 1]); --place)
            order[place] = order[place - 1];
        order[place] = moving;
    }
}

constexpr std::string_view kErrorLevelRanks[] = {kErrorLevelConfirmed, kErrorLevelSuspected, kErrorLevelRemind};

size_t RankOfErrorLevel(std::string_view text) {
    return std::ranges::find(kErrorLevelRanks, text) - std::begin(kErrorLevelRanks);
}

size_t RankInOrder(const std::vector<CString>& order, const CString& name) {
    return std::ranges::find(order, name) - order.begin();
}

// Categories by their places in the order, and those of one place, the unknown ones, descending.
bool CategoryBefore(size_t rankOfA, std::string_view a, size_t rankOfB, std::string_view b) {
    return rankOfA != rankOfB ? rankOfA < rankOfB : a > b;
}

// A caption is four steps away from its node (node, row, cell, text), and the nodes of one parent lie apart. Each step
// is taken for all the children before the next, so that the memory fetches the children's side by side rather than
// one after the other as their keys are taken.
void FetchCaptions(const std::vector<TreeNodePtr>& children) {
    for (const TreeNodePtr& child : children)
        __builtin_prefetch(child->GetRow().get());
    for (const TreeNodePtr& child : children)
        __builtin_prefetch(child->GetItem(0));
    for (const TreeNodePtr& child : children)
        __builtin_prefetch(child->GetItem(0)->GetText().GetString());
}

}  // namespace

bool IsSortLevel(const CString& level) {
    return level == kLevelBigCategory || level == kLevelErrorLevel ||
           std::ranges::any_of(kHostLevels, [&](const auto& known) { return level == known.first; });
}

bool CompareByCategoryOrder(const std::vector<CString>& order, const CString& a, const CString& b) {
    return CategoryBefore(RankInOrder(order, a), a.View(), RankInOrder(order, b), b.View());
}

CNodeSortCompByCallBack::CNodeSortCompByCallBack(IKelvoraHost* host) : m_host(host) {
    auto categories = std::make_shared<std::vector<CString>>();
    for (const KelvoraBigCategoryInfo& category : g_TemplateCategories.Get())
        categories->push_back(category.bigCategoryName);
    m_categories = std::move(categories);
}

void CNodeSortCompByCallBack::SetSortKey(const CString& level) {
    if (level == kLevelBigCategory)
        m_order = Order::Category;
    else if (level == kLevelErrorLevel)
        m_order = Order::ErrorLevel;
    for (const auto& [name, key] : kHostLevels) {
        if (level == name) {
            m_order = m_host ? Order::Host : Order::Text;
            m_hostKey = key;
        }
    }
}

NodeSortKey CNodeSortCompByCallBack::KeyOf(const CTreeNode& node) const {
    const CString& text = node.GetItem(0)->GetText();
    switch (m_order) {
    case Order::Category:
        return {text.View(), RankInOrder(*m_categories, text), {}};
    case Order::ErrorLevel:
        return {text.View(), RankOfErrorLevel(text.View()), {}};
    case Order::Host:
        return {text.View(), 0, text.ToStd()};
    default:
        return {text.View(), 0, {}};
    }
}

bool CNodeSortCompByCallBack::operator()(const NodeSortKey& a, const NodeSortKey& b) const {
    switch (m_order) {
    case Order::Category:
        return CategoryBefore(a.rank, a.text, b.rank, b.text);
    case Order::ErrorLevel: {
        constexpr size_t kNoLevel = std::size(kErrorLevelRanks);
        return a.rank != kNoLevel && b.rank != kNoLevel ? a.rank < b.rank : a.text < b.text;
    }
    case Order::Host:
        return m_host->CompareSortText(m_hostKey, &a.hostText, &b.hostText);
    default:
        return a.text < b.text;
    }
}

namespace {

// What the sorts of many nodes share, so that they make none of it each.
struct SortRoom {
    std::vector<NodeSortKey> keys;
    std::vector<size_t> order;
    std::vector<TreeNodePtr> spare;
};

// Each caption is read once, not at every comparison: a comparison would otherwise go from node to row to cell to text,
// and copy two texts for the host.
void SortChildrenOf(CTreeNode& node, const CNodeSortCompByCallBack& before, SortRoom& room) {
    const std::vector<TreeNodePtr>& children = node.GetChildren();
    if (children.size() < 2)
        return;
    room.keys.clear();
    FetchCaptions(children);
    for (const TreeNodePtr& child : children)
        room.keys.push_back(before.KeyOf(*child));
    room.order.resize(children.size());
    std::iota(room.order.begin(), room.order.end(), size_t{0});
    // Stable as SortChildren is, so that equal captions keep the order in which they were made.
    const auto less = [&](size_t a, size_t b) { return before(room.keys[a], room.keys[b]); };
    if (room.order.size() <= kFewChildren)
        InsertionSort(room.order, less);
    else
        std::stable_sort(room.order.begin(), room.order.end(), less);
    node.ReorderChildren(room.order, room.spare);
}

}  // namespace

void CSortedOnMaking::SortMade(CTreeNode& node) const {
    SortRoom room;
    if (m_before)
        SortChildrenOf(node, *m_before, room);
}

// A node whose children are still to be made is sorted as they are: its subtree holds no node of its own before then,
// and the level that its first child sets stays set for the nodes after it, as though they had been walked.
void SortTree(CTreeNode& root, IKelvoraHost* host) {
    SortTree(root, CNodeSortCompByCallBack(host));
}

void SortTree(CTreeNode& root, const CNodeSortCompByCallBack& start) {
    CNodeSortCompByCallBack before = start;
    SortRoom room;
    for (CTreeNodeIterator walk = root.Begin(); !walk.IsEnd();) {
        CTreeNode& node = *walk.Current();
        if (auto* const later = dynamic_cast<CSortedOnMaking*>(node.GetDeferredChildren());
            later && node.GetMadeChildren().empty()) {
            before.SetSortKey(later->FirstKey());
            later->SortBy(before);
            walk.NextPastChildren();
            continue;
        }
        const std::vector<TreeNodePtr>& children = node.GetChildren();
        // Also for an only child: a level that is none of the known ones goes by the order set before it.
        if (!children.empty())
            before.SetSortKey(children.front()->GetKey());
        SortChildrenOf(node, before, room);
        walk.Next();
    }
}
