#include "result_tree/node_sort.h"

#include <algorithm>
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

constexpr std::string_view kErrorLevelRanks[] = {kErrorLevelConfirmed, kErrorLevelSuspected, kErrorLevelRemind};

bool CompareByErrorLevel(const CString& a, const CString& b) {
    const auto rankOfA = std::ranges::find(kErrorLevelRanks, a.View());
    const auto rankOfB = std::ranges::find(kErrorLevelRanks, b.View());
    return rankOfA != std::end(kErrorLevelRanks) && rankOfB != std::end(kErrorLevelRanks) ? rankOfA < rankOfB : a < b;
}

}  // namespace

bool CompareByCategoryOrder(const std::vector<CString>& order, const CString& a, const CString& b) {
    const auto placeOfA = std::ranges::find(order, a), placeOfB = std::ranges::find(order, b);
    return placeOfA != placeOfB ? placeOfA < placeOfB : a > b;
}

CNodeSortCompByCallBack::CNodeSortCompByCallBack(IKelvoraHost* host) : m_host(host) {
    for (const KelvoraBigCategoryInfo& category : g_TemplateCategories.Get())
        m_categories.push_back(category.bigCategoryName);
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

bool CNodeSortCompByCallBack::operator()(const CTreeNode& a, const CTreeNode& b) const {
    const CString &textA = a.GetItem(0)->GetText(), &textB = b.GetItem(0)->GetText();
    switch (m_order) {
    case Order::Category:
        return CompareByCategoryOrder(m_categories, textA, textB);
    case Order::ErrorLevel:
        return CompareByErrorLevel(textA, textB);
    case Order::Host: {
        const std::string first = textA.ToStd(), second = textB.ToStd();
        return m_host->CompareSortText(m_hostKey, &first, &second);
    }
    default:
        return textA < textB;
    }
}

void SortTree(CTreeNode& root, IKelvoraHost* host) {
    CNodeSortCompByCallBack before(host);
    for (CTreeNodeIterator walk = root.Begin(); !walk.IsEnd(); walk.Next()) {
        if (CTreeNode& node = *walk.Current(); node.HasChildren()) {
            before.SetSortKey(node.GetChildren().front()->GetKey());
            node.SortChildren(std::cref(before));
        }
    }
}
