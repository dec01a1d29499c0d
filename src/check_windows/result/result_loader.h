#pragma once

#include <memory>
#include <set>
#include <stop_token>

#include "check_windows/result/sort_conf.h"
#include "kelvora/host.h"
#include "models/results/result_model.h"

// Which errors a result window shows.
enum class ResultFilter { All, Confirmed, Suspected, Remind };

// What a result window is opened on.
struct ResultRequest {
    IKelvoraHost* host = nullptr;
    CString resultFile;
    // Empty for all.
    std::set<CString> bigCategories;
    ResultFilter filter = ResultFilter::All;
    CString sortConfPath;
    CString trustListPath;
};

// What the window shows of a result file, read away from its thread. The reader fills a record of its own, which the
// window takes over once the reading has ended, unless the user gave up waiting.
struct LoadedResult {
    std::unique_ptr<CSortConf> sortConf;
    GroupingLevels levels;
    // Null when the file could not be read: nothing may then be written into it.
    std::unique_ptr<CCheckResultModel> model;
    ResultFileVersion version = ResultFileVersion::V1;
    CheckResultItemMap items;
    CheckResultOverview overview;
    bool defaultOrder = true;
    // Everything was read. Only then may the window write its overview back.
    bool completed = false;
};

// Whether the levels hold only default ones, each once, in their default order.
bool IsDefaultLevelOrder(const GroupingLevels& levels);

// With a single floor, the floors go first.
GroupingLevels LevelsForTree(const GroupingLevels& levels, const CheckResultOverview& overview);

// Waits for the host's check to end, then reads. May throw; the record then stays incomplete. A reader whose window
// gave up waiting ends after that wait without touching a file: the window has gone, and its files may have too.
void LoadResult(const ResultRequest& request, LoadedResult& result, std::stop_token givenUp = {});
