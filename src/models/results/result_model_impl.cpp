/*
 * Reads and edits the tree of a result file through the tree's single cursor. Each public
 * operation first selects the root, so it does not depend on where the last one left the cursor;
 * the private helpers rely on their caller for that. Errors are read by walking the rules:
 * ReadErrorInfo makes the item that a rule's errors share, and ReadItem completes a copy for each
 * error, with the later versions overriding these steps. The first read also fills m_items, which
 * keeps the ignored and fixed marks. SetItemsIgnored and SetItemsFixed look errors up there, so
 * they need an earlier read.
 */
#include "models/results/result_model_impl.h"

#include <algorithm>
#include <climits>

#include "models/results/error_xml.h"

namespace {

using State = CheckResultCategory::State;

constexpr char kOverview[] = "Overview";
constexpr char kCategory[] = "Category";
constexpr char kCheckingParam[] = "CheckingParam";
// Lets a key that begins with a digit name an element.
constexpr char kEntryPrefix[] = "_";

// The tables are in the order in which the attributes are written.
constexpr std::pair<const char*, int CheckResultOverview::*> kOverviewCounts[] = {
    {"FloorCount", &CheckResultOverview::floorCount},
    {"ItemCount", &CheckResultOverview::itemCount},
    {"SubCategoryCount", &CheckResultOverview::subCategoryCount},
    {"ErrorCount", &CheckResultOverview::errorCount},
    {"IgnoredCount", &CheckResultOverview::ignoredCount},
};
// CompleteCount is not in this table because rows in the state Success have it too; ReadCategory
// and WriteCategory handle it apart.
constexpr std::pair<const char*, int CheckResultCategory::*> kErrorRowCounts[] = {
    {"SubCategoryCount", &CheckResultCategory::subCategoryCount},
    {"ErrorCount", &CheckResultCategory::errorCount},
    {"IgnoredCount", &CheckResultCategory::ignoredCount},
};
// A template, since the overview and its rows have these two fields under the same names.
template <class Record>
constexpr std::pair<const char*, int Record::*> kLevelCounts[2] = {
    {"SuspectedErr", &Record::suspectedErr},
    {"RemindErr", &Record::remindErr},
};
constexpr std::pair<const char*, std::string CheckingParamInfo::*> kParamTexts[] = {
    {"Time", &CheckingParamInfo::time},
    {"Floor", &CheckingParamInfo::floor},
    {"Component", &CheckingParamInfo::component},
    {"Category", &CheckingParamInfo::category},
    {"PrivateKey", &CheckingParamInfo::privateKey},
};
constexpr std::pair<const char*, State> kStates[] = {
    {"SUCCESS", State::Success},
    {"ERROR", State::Error},
    {"UNCHECK", State::Uncheck},
};
constexpr std::pair<const char*, const char*> kErrorLevels[] = {
    {"ERR_CONFIRMED", kErrorLevelConfirmed},
    {"ERR_SUSPECTED", kErrorLevelSuspected},
    {"ERR_REMIND", kErrorLevelRemind},
};

void ReadCounts(IXMLTree& tree, const auto& table, auto& record) {
    for (const auto& [name, count] : table)
        record.*count = tree.AttributeInt(name);
}

void WriteCounts(IXMLTree& tree, const auto& table, const auto& record) {
    for (const auto& [name, count] : table)
        tree.SetIntAttribute(name, record.*count);
}

// The count comes from the file, and may be anything.
void AddToCount(int& count, int change) {
    // The sum is made in long long, where it cannot overflow, and then clamped: 2147483647 plus 1
    // stays 2147483647.
    count = static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + change, INT_MIN, INT_MAX));
}

}  // namespace

bool CCheckResultModelImpl_v1::ReadOverview(CheckResultOverview& overview) {
    if (!m_tree.SelectNode(kResultRoot) || !m_tree.SelectChild(kOverview))
        return false;
    // Cleared only once the element is found, so a file without an overview leaves the caller's
    // record alone. The rows are appended below, and would otherwise follow those of an earlier
    // read.
    overview = {};
    ReadCounts(m_tree, kOverviewCounts, overview);
    overview.hideIgnoredItems = m_tree.AttributeInt("HideIgnoredItems") != 0;
    if (HasErrorLevels())
        ReadCounts(m_tree, kLevelCounts<CheckResultOverview>, overview);
    m_tree.ForEachChild(kCategory, [&] { overview.categories.push_back(ReadCategory()); });
    return true;
}

CheckResultCategory CCheckResultModelImpl_v1::ReadCategory() {
    CheckResultCategory category;
    category.name = m_tree.AttributeText("Name");
    const CString stateText = m_tree.AttributeText("State");
    const auto state = std::ranges::find_if(kStates, [&](const auto& entry) { return stateText == entry.first; });
    // An unknown state leaves the row with its name and the defaults, which are Success and zero
    // counts.
    if (state == std::end(kStates))
        return category;
    category.state = state->second;
    if (category.state != State::Uncheck)
        category.completeCount = m_tree.AttributeInt("CompleteCount");
    if (category.state == State::Error) {
        ReadCounts(m_tree, kErrorRowCounts, category);
        if (HasErrorLevels())
            ReadCounts(m_tree, kLevelCounts<CheckResultCategory>, category);
    }
    return category;
}

bool CCheckResultModelImpl_v1::WriteOverview(const CheckResultOverview& overview) {
    // An Overview that is there already is reused, so attributes that are not written here
    // survive.
    if (!m_tree.SelectNode(kResultRoot) || !SelectOrAddChild(kOverview))
        return false;
    WriteCounts(m_tree, kOverviewCounts, overview);
    m_tree.SetIntAttribute("HideIgnoredItems", overview.hideIgnoredItems);
    if (HasErrorLevels())
        WriteCounts(m_tree, kLevelCounts<CheckResultOverview>, overview);
    // The rows are made anew, not matched with the old ones. The loop counts on DeleteNode to put
    // the cursor back on the Overview, where the next row is looked for.
    while (m_tree.SelectChild(kCategory))
        m_tree.DeleteNode();
    for (const CheckResultCategory& category : overview.categories) {
        if (!m_tree.AddChild(kCategory))
            return false;
        WriteCategory(category);
        // AddChild has moved the cursor onto the new row. Without this step the next row would be
        // added inside it.
        m_tree.SelectParent();
    }
    return true;
}

void CCheckResultModelImpl_v1::WriteCategory(const CheckResultCategory& category) {
    m_tree.SetAttribute("Name", category.name);
    const auto state = std::ranges::find_if(kStates, [&](const auto& entry) { return category.state == entry.second; });
    m_tree.SetAttribute("State", state != std::end(kStates) ? state->first : "");
    if (category.state != State::Uncheck)
        m_tree.SetIntAttribute("CompleteCount", category.completeCount);
    if (category.state == State::Error) {
        WriteCounts(m_tree, kErrorRowCounts, category);
        if (HasErrorLevels())
            WriteCounts(m_tree, kLevelCounts<CheckResultCategory>, category);
    }
}

CheckResultItemMap CCheckResultModelImpl_v1::ReadErrorItems(const std::set<CString>& bigCategories) {
    // The filter is fixed by the first read, because the cache holds marks only for the errors
    // found then. An empty set lets no category through, unlike the empty optional that
    // ReadAllErrorItems leaves, which lets all through.
    if (!m_itemsLoaded)
        m_wantedCategories = bigCategories;
    return ReadItems();
}

CheckResultItemMap CCheckResultModelImpl_v1::ReadAllErrorItems() {
    if (!m_itemsLoaded)
        m_wantedCategories.reset();
    return ReadItems();
}

CheckResultItemMap CCheckResultModelImpl_v1::ReadItems() {
    // Returning here leaves m_itemsLoaded false, so the next request may still choose the
    // categories.
    if (!m_tree.SelectNode(kResultRoot))
        return {};
    const bool first = !m_itemsLoaded;
    if (first)
        m_items = {};
    std::vector<ReadError> errors;
    CheckResultItemMap maker;  // lends each error its node
    const auto readComponent = [&](const CheckResultItem& shared) {
        ForEachError([&] {
            // try_emplace makes a map node with an empty key and a copy of the shared item, and
            // extract takes it out again. The maker is then empty, so the same key works for the
            // next error. The node can later go into a map without its item being copied once
            // more.
            ReadError& error = errors.emplace_back(maker.extract(maker.try_emplace({}, shared).first));
            ReadItem(error.mapped());
            // A key can be changed only while its node is in no map. It is set after ReadItem,
            // which finds the GUID, in a place that depends on the version.
            error.key() = error.mapped().guid;
            if (first)
                m_items.Add(error.mapped());
        });
    };
    m_tree.ForEachChild("ErrorItems", [&] {
        // The category stands on the rule's element, so an unwanted rule is skipped with
        // everything below it.
        if (!m_wantedCategories || m_wantedCategories->contains(m_tree.AttributeText("BigCategory")))
            ForEachComponent(m_tree, ReadErrorInfo(), BatchFixTags::Read, readComponent);
    });
    // The marks have to wait until the walk is over: they need the errors in the cache, and
    // ReadPathList moves the cursor that the walk uses. Later reads skip this, so that marks set
    // since then are kept.
    if (first) {
        m_items.Seal();
        ApplyMarks(kIgnoredList, &ResultItemCache::Marks::ignored);
        ApplyMarks(kFixedList, &ResultItemCache::Marks::fixed);
        m_itemsLoaded = true;
    }
    return m_items.Hand(std::move(errors));
}

void CCheckResultModelImpl_v1::ApplyMarks(const char* list, bool ResultItemCache::Marks::*mark) {
    std::set<CString> guids;
    ReadPathList(list, guids);
    for (const CString& guid : guids) {
        // The lists can name errors of categories that were not read; those are passed over.
        if (ResultItemCache::Marks* const item = m_items.Find(guid))
            item->*mark = true;
    }
}

CheckResultItem CCheckResultModelImpl_v1::ReadErrorInfo() {
    return ReadRuleElement(m_tree, BatchFixTags::Read);
}

void CCheckResultModelImpl_v1::ForEachError(const std::function<void()>& visit) {
    m_tree.ForEachChild("Item", visit);
}

void CCheckResultModelImpl_v1::ReadItem(CheckResultItem& item) {
    item.guid = m_tree.AttributeText("GUID");
    ReadItemAttributes(item);
}

void CCheckResultModelImpl_v1::ReadItemAttributes(CheckResultItem& item) {
    ReadErrorTexts(m_tree, item);
    // The text is searched only when it differs from the last error's. Each action is looked for
    // by itself, so one plan can set several flags. An empty plan at the very start equals the
    // initial text and gets three false flags.
    if (const CString plan = m_tree.AttributeText("FixPlan"); plan != m_lastPlan.text)
        m_lastPlan = {plan, plan.Find(kActionLocate) >= 0, plan.Find(kActionFix) >= 0, plan.Find(kActionBatchFix) >= 0};
    item.canLocate = m_lastPlan.canLocate;
    item.canFix = m_lastPlan.canFix;
    item.canBatchFix = m_lastPlan.canBatchFix;
    item.hasErrorName = !item.errorName.IsEmpty();
    // An error without a name is read as ignored, whether or not the ignored list holds it.
    item.ignored = !item.hasErrorName;
}

bool CCheckResultModelImpl_v1::SetItemsIgnored(const std::set<CString>& guids, bool ignore) {
    if (!m_tree.SelectNode(kResultRoot))
        return false;
    // The changes are summed by big category, so the overview is read and written once. Ignoring
    // two errors of A and one of B gives A +2 and B +1, and raises the total by 3.
    std::map<CString, int> changes;
    for (const CString& guid : guids) {
        ResultItemCache::Marks* const item = m_items.Find(guid);
        // When ignoring, the entry is added first: if that fails, the error is neither marked nor
        // counted.
        if (!item || (ignore && !AddPath(kIgnoredList, guid)))
            continue;
        item->ignored = ignore;
        if (!ignore && !RemovePath(kIgnoredList, guid))
            return false;
        changes[item->levels.NameOf(kLevelBigCategory)] += ignore ? 1 : -1;
    }

    CheckResultOverview overview;
    // When the file has no overview, the counts start from zero and WriteOverview creates the
    // element.
    ReadOverview(overview);
    for (const auto& [name, change] : changes) {
        const auto row = std::ranges::find(overview.categories, name, &CheckResultCategory::name);
        // A category without a row still counts towards the total.
        if (row != overview.categories.end())
            AddToCount(row->ignoredCount, change);
        AddToCount(overview.ignoredCount, change);
    }
    return WriteOverview(overview);
}

bool CCheckResultModelImpl_v1::SetItemsFixed(const std::set<CString>& guids) {
    if (!m_tree.SelectNode(kResultRoot))
        return false;
    for (const CString& guid : guids) {
        // The overview has no count of fixed errors, so unlike SetItemsIgnored this leaves it
        // alone.
        if (ResultItemCache::Marks* const item = m_items.Find(guid)) {
            item->fixed = true;
            AddPath(kFixedList, guid);
        }
    }
    return true;
}

bool CCheckResultModelImpl_v1::ReadPathList(const char* list, std::set<CString>& guids) {
    if (!m_tree.SelectNode(kResultRoot))
        return false;
    // A missing list is no failure: it adds nothing to the set.
    if (m_tree.SelectChild(list)) {
        m_tree.ForEachElement([&] {
            CString entry;
            m_tree.GetNodeName(entry);
            // Drops the first character, which AddPath put there: "_12ab" gives "12ab".
            guids.insert(entry.Mid(entry.CharLength(0)));
        });
    }
    return true;
}

bool CCheckResultModelImpl_v1::AddPaths(const char* list, const std::set<CString>& guids) {
    if (!m_tree.SelectNode(kResultRoot))
        return false;
    for (const CString& guid : guids)
        AddPath(list, guid);
    return true;
}

bool CCheckResultModelImpl_v1::SelectOrAddChild(const char* name) {
    return m_tree.SelectChild(name) || m_tree.AddChild(name);
}

bool CCheckResultModelImpl_v1::AddPath(const char* list, const CString& guid) {
    if (!SelectOrAddChild(list))
        return false;
    // The first SelectParent goes from the new element to the list, and is skipped when no element
    // was added. The second goes from the list to the root in both cases, which the loops of the
    // callers rely on.
    const bool added = AddKeyElement(m_tree, kEntryPrefix + guid) && m_tree.SelectParent();
    m_tree.SelectParent();
    return added;
}

bool CCheckResultModelImpl_v1::RemovePath(const char* list, const CString& guid) {
    if (!m_tree.SelectChild(list))
        return false;
    // DeleteNode leaves the cursor on the list, just as a failed search does, so a single step up
    // reaches the root either way.
    const bool removed = m_tree.SelectChild(kEntryPrefix + guid) && m_tree.DeleteNode();
    m_tree.SelectParent();
    return removed;
}

bool CCheckResultModelImpl_v1::ReadCheckingParam(CheckingParamInfo& param) {
    if (!m_tree.SelectNode(kResultRoot) || !m_tree.SelectChild(kCheckingParam))
        return false;
    for (const auto& [name, field] : kParamTexts) {
        if (CString text; m_tree.GetAttribute(name, text))
            param.*field = text.ToStd();
    }
    return true;
}

bool CCheckResultModelImpl_v1::WriteCheckingParam(const CheckingParamInfo& param) {
    if (!m_tree.SelectNode(kResultRoot) || !SelectOrAddChild(kCheckingParam))
        return false;
    for (const auto& [name, field] : kParamTexts)
        m_tree.SetAttribute(name, param.*field);
    return true;
}

CheckResultItem CCheckResultModelImpl_v2::ReadErrorInfo() {
    CheckResultItem rule = CCheckResultModelImpl_v1::ReadErrorInfo();
    rule.ruleKey = m_tree.AttributeText("RuleKey");
    return rule;
}

void CCheckResultModelImpl_v2::ForEachError(const std::function<void()>& visit) {
    // The elements have no common name here, since each is named after its error, so all of them
    // are visited.
    m_tree.ForEachElement(visit);
}

void CCheckResultModelImpl_v2::ReadItem(CheckResultItem& item) {
    // This does not call the ReadItem of version 1.0, which takes the GUID from an attribute; here
    // it is the element's name.
    ReadItemAttributes(item);
    m_tree.GetNodeName(item.guid);
    // The item came with the rule's text, which stays unless the error has its own. Only this
    // error's copy changes.
    if (CString own = m_tree.AttributeText("According"); !own.IsEmpty())
        item.basis.according = std::move(own);
}

CheckResultItem CCheckResultModelImpl_v3::ReadErrorInfo() {
    CheckResultItem rule = CCheckResultModelImpl_v2::ReadErrorInfo();
    const CString code = m_tree.AttributeText("ErrLevel");
    const auto level = std::ranges::find_if(kErrorLevels, [&](const auto& entry) { return code == entry.first; });
    // An unknown code counts as confirmed. Whether the group can be fixed as a batch is taken over
    // from the sub category, a level that the base reading must have set. Set puts the new level
    // in front, so ForEach visits it before the others.
    rule.levels.Set(kLevelErrorLevel, {level != std::end(kErrorLevels) ? level->second : kErrorLevelConfirmed,
                                       rule.levels.Find(kLevelSubCategory)->canBatchFix});
    return rule;
}
