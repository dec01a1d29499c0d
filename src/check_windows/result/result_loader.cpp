/*
 * Reads a result file and its sort settings into one record for a result window, and works out the
 * order of the tree's levels. The load first waits for the host's check, then reads the levels,
 * the model, the errors and the overview, and marks the record as completed last. Errors from
 * older files are given an error level on the way, so that the filter can treat all versions
 * alike.
 */
#include "check_windows/result/result_loader.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/log.h"
#include "models/trust/trust_error_set.h"

namespace {

constexpr DWORD kSettleMs = 100;

// The levels that files before version 3.0 group by.
constexpr const char* kFileLevels[] = {kLevelBigCategory,  kLevelSubCategory,  kLevelFloor,
                                       kLevelBigComponent, kLevelSubComponent, kLevelComponent};

std::optional<ResultFileVersion> VersionOf(const CString& text) {
    if (text == kResultVersion1)
        return ResultFileVersion::V1;
    if (text == kResultVersion2)
        return ResultFileVersion::V2;
    if (text == kResultVersion3)
        return ResultFileVersion::V3;
    return std::nullopt;
}

// Older files know of no error levels: all their errors are certain, and batch fixed as their first level by name.
void AddErrorLevel(CheckResultItem& item) {
    const ResultGroupInfo* first = nullptr;
    const char* firstName = nullptr;
    for (const char* level : kFileLevels) {
        // The smallest name wins, whatever the order of kFileLevels. If the item has none of these
        // levels, batch fixing is off.
        if (const ResultGroupInfo* const group = item.levels.Find(level);
            group && (!firstName || CString(level) < CString(firstName))) {
            first = group;
            firstName = level;
        }
    }
    item.levels.Set(kLevelErrorLevel, {kErrorLevelConfirmed, first && first->canBatchFix});
}

const char* LevelOf(ResultFilter filter) {
    switch (filter) {
    case ResultFilter::Confirmed:
        return kErrorLevelConfirmed;
    case ResultFilter::Suspected:
        return kErrorLevelSuspected;
    case ResultFilter::Remind:
        return kErrorLevelRemind;
    default:
        // Null stands for no filtering, and ReadErrors then keeps all items.
        return nullptr;
    }
}

void ReadLevels(const CString& path, LoadedResult& result) {
    result.sortConf = std::make_unique<CSortConf>(path);
    if (!result.sortConf->Load())
        result.sortConf->CreateDefault();
    result.sortConf->ReadLevels(result.levels);
    if (result.levels.empty())
        result.levels = DefaultGroupingLevels();
}

void ReadErrors(const ResultRequest& request, LoadedResult& result) {
    CCheckResultModel& model = *result.model;
    if (request.bigCategories.empty())
        model.GetAllErrorItems(result.items);
    else
        model.GetErrorItems(request.bigCategories, result.items);
    if (result.version != ResultFileVersion::V3) {
        // The errors of one group keep sharing their levels.
        std::unordered_map<const void*, ResultLevels> withLevel;
        for (auto& [key, item] : result.items) {
            // The identity is taken before AddErrorLevel changes the levels. The first item of a
            // group does the work and the others take its result: 1000 errors that share 10 sets
            // of levels need 10 calls.
            const auto [known, isNew] = withLevel.try_emplace(item.levels.GetIdentity());
            if (isNew) {
                AddErrorLevel(item);
                known->second = item.levels;
            }
            item.levels = known->second;
        }
    }
    // Has to follow the step above, which gives older items the level tested here. As they are all
    // confirmed, the suspected and remind filters leave nothing of an older file.
    if (const char* const level = LevelOf(request.filter))
        std::erase_if(result.items,
                      [&](const auto& entry) { return entry.second.levels.NameOf(kLevelErrorLevel) != level; });
}

}  // namespace

bool IsDefaultLevelOrder(const GroupingLevels& levels) {
    GroupingLevels known;
    std::ranges::copy_if(DefaultGroupingLevels(), std::back_inserter(known),
                         [&](const CString& level) { return std::ranges::find(levels, level) != levels.end(); });
    // With defaults A, B, C, the levels A, C give A, C again and pass. C, A gives A, C and fails,
    // as do a repeated and an unknown level. Empty levels pass.
    return known == levels;
}

GroupingLevels LevelsForTree(const GroupingLevels& levels, const CheckResultOverview& overview) {
    if (overview.floorCount != 1)
        return levels;
    // The floor level is put in even if the levels lack it: A, floor, B and A, B both become
    // floor, A, B.
    GroupingLevels floorFirst{kLevelFloor};
    std::ranges::copy_if(levels, std::back_inserter(floorFirst),
                         [](const CString& level) { return level != kLevelFloor; });
    return floorFirst;
}

void LoadResult(const ResultRequest& request, LoadedResult& result, std::stop_token givenUp) {
    Sleep(kSettleMs);
    if (request.host) {
        const CTimeCostTracker cost("WaitCheckingThreadStop");
        request.host->WaitCheckingThreadStop();
    }
    // The only point at which giving up is noticed; once reading has begun, it runs to its end.
    if (givenUp.stop_requested())
        return;
    const CTimeCostTracker cost("CDlgCheckResult::InitUIThread");
    ReadLevels(request.sortConfPath, result);

    // Held locally until the version is recognised, so that a file that fails to load or has an
    // unknown version leaves the record's model null. The sort settings and levels are already
    // filled in by then.
    auto model = std::make_unique<CCheckResultModel>(request.resultFile);
    const std::optional<ResultFileVersion> version = model->Load() ? VersionOf(model->GetVersion()) : std::nullopt;
    if (!version)
        return;
    result.model = std::move(model);
    result.version = *version;
    // Relies on the model and version set just above.
    ReadErrors(request, result);
    result.model->GetOverview(result.overview);
    result.defaultOrder = IsDefaultLevelOrder(result.levels);
    if (result.version != ResultFileVersion::V1 && !request.trustListPath.IsEmpty())
        GetTrustErrorSet(request.trustListPath);  // loads it for the tree
    result.completed = true;
}
