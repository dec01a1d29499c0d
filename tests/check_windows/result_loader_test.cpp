/*
 * Reads result files through the loader and checks the errors, grouping levels and overview that
 * come out, for older versions, filters, unreadable files and a reader given up half way. One
 * helper loads with a fresh settings folder, another flattens the overview's texts into a line to
 * compare. Expected numbers come mostly from the sample's host or the loaded overview, so they
 * follow the sample when it changes. The test that gives up a reader builds its own request, since
 * it needs the folder, a stop token and a second thread.
 */
#include "check_windows/result/result_loader.h"

#include <stop_token>
#include <thread>

#include "check_windows/result/overview_texts.h"
#include "checked_project.h"

namespace {

// The folder is new for each call and goes when the call returns, so no load sees sort settings
// left by an earlier one.
LoadedResult Load(const CheckedProject& project, ResultFilter filter, std::set<CString> bigCategories = {}) {
    const TempFolder folder;
    // The request wants a host it may change, while the tests hold their project as const.
    const ResultRequest request{&const_cast<HoldingHost&>(project.host),
                                project.resultPath,
                                std::move(bigCategories),
                                filter,
                                folder / "sort_conf.xml",
                                project.model->GetTrustListPath()};
    LoadedResult result;
    LoadResult(request, result);
    return result;
}

// The counts come in pieces with a style each. They are joined without a gap, then a space and the
// warning follow.
std::string Counts(const OverviewTexts& texts) {
    std::string line;
    for (const auto& [text, style] : texts.counts)
        line += text.ToStd();
    return line + " " + texts.warning.ToStd();
}

TEST(ResultLoaderTest, OlderFilesHoldOnlyCertainErrors) {
    for (const char* version : {"1.0", "2.0"}) {
        const CheckedProject project({.resultVersion = version});
        const LoadedResult all = Load(project, ResultFilter::All);
        ASSERT_TRUE(all.completed) << version;
        // What the host found is the yardstick: the loader must neither drop nor double an error.
        EXPECT_EQ(all.items.size(), project.host.GetFindings().size());
        EXPECT_EQ(all.levels, DefaultGroupingLevels());
        for (const auto& [key, item] : all.items) {
            const ResultGroupInfo* const level = item.levels.Find(kLevelErrorLevel);
            ASSERT_TRUE(level);
            EXPECT_EQ(level->name, kErrorLevelConfirmed);
            // The first level by name is the sub-category.
            EXPECT_EQ(level->canBatchFix, item.levels.Find(kLevelSubCategory)->canBatchFix);
        }
        // With all errors certain, this filter drops nothing and the other two leave nothing.
        EXPECT_EQ(Load(project, ResultFilter::Confirmed).items.size(), all.items.size());
        EXPECT_TRUE(Load(project, ResultFilter::Suspected).items.empty());
        EXPECT_TRUE(Load(project, ResultFilter::Remind).items.empty());
    }
}

TEST(ResultLoaderTest, AFilterKeepsOneLevelAndTheCountsFollowIt) {
    const CheckedProject project;
    const LoadedResult all = Load(project, ResultFilter::All);
    size_t shown = 0;
    // An error that its own filter lost would make the sum too small, and one kept by two filters
    // would make it too large.
    for (const ResultFilter filter : {ResultFilter::Confirmed, ResultFilter::Suspected, ResultFilter::Remind})
        shown += Load(project, filter).items.size();
    EXPECT_EQ(shown, all.items.size());

    const CheckResultOverview& overview = all.overview;
    // The empty set stands for the whole result. A set with names takes its numbers from those
    // categories, as the last check here shows.
    EXPECT_EQ(Counts(MakeOverviewTexts(overview, {}, ResultFilter::Suspected)),
              CString::Formatted("疑似错误%d个 很有可能给您带来巨大损失", overview.suspectedErr).ToStd());
    const CheckResultCategory& first = overview.categories.at(0);
    const LoadedResult one = Load(project, ResultFilter::All, {first.name});
    EXPECT_TRUE(std::ranges::all_of(
        one.items, [&](const auto& entry) { return entry.second.levels.NameOf(kLevelBigCategory) == first.name; }));
    EXPECT_EQ(Counts(MakeOverviewTexts(overview, {first.name}, ResultFilter::All)),
              CString::Formatted("确定错误%d个，疑似错误%d个，提醒%d个 极有可能给您带来巨大损失", first.errorCount,
                                 first.suspectedErr, first.remindErr)
                  .ToStd());
}

// The user gave up while the reader waited for the host: the window has gone, and the reader must not write the
// default sort settings into a folder that may be gone too, nor read for nobody.
TEST(ResultLoaderTest, AReaderGivenUpDuringTheHostsWaitReadsAndWritesNothing) {
    CheckedProject project;
    const TempFolder folder;
    const ResultRequest request{&project.host,     project.resultPath,       {},
                                ResultFilter::All, folder / "sort_conf.xml", project.model->GetTrustListPath()};
    std::stop_source givenUp;
    // The order matters. The event is reset before the reader starts, so the reader stops inside
    // the host; waiting tells that it got there; the stop is requested; and then the host lets it
    // go on. A stop requested after that could come too late.
    project.host.mayGoOn.ResetEvent();
    LoadedResult result;
    std::thread reader([&] { LoadResult(request, result, givenUp.get_token()); });
    EXPECT_TRUE(project.host.waiting.Wait(kTestDeadlineMs));
    givenUp.request_stop();
    project.host.mayGoOn.SetEvent();
    // The reader holds references to the request and the result, so it is joined before the result
    // is looked at and before either goes.
    reader.join();
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.model);
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(folder.List().empty());
}

TEST(OverviewTextsTest, NothingCountsBeforeASubCategoryWasChecked) {
    CheckResultOverview overview;
    // The counts are set while no sub-category has been checked, so the text says 0. With one
    // checked, the same overview gives its 2 reminders.
    overview.errorCount = 3;
    overview.remindErr = 2;
    EXPECT_EQ(Counts(MakeOverviewTexts(overview, {}, ResultFilter::Remind)), "提醒0个 有可能给您带来巨大损失");
    overview.subCategoryCount = 1;
    const OverviewTexts texts = MakeOverviewTexts(overview, {}, ResultFilter::Remind);
    EXPECT_EQ(Counts(texts), "提醒2个 有可能给您带来巨大损失");
    EXPECT_EQ(texts.counts[1].style.color, 0xD48D54u);
    EXPECT_EQ(texts.counts[1].style.height, 16);
}

TEST(ResultLoaderTest, AFileThatCannotBeReadLeavesNothingToWriteBack) {
    CheckedProject project;
    project.resultPath = project.folder / "missing.xml";
    const LoadedResult missing = Load(project, ResultFilter::All);
    EXPECT_FALSE(missing.completed || missing.model);
    // The levels are the defaults even without a file, so there is still an order to group by.
    EXPECT_EQ(missing.levels, DefaultGroupingLevels());

    // This file exists and is well-formed, but holds nothing under its root. It gets no model
    // either.
    WriteBytes(project.resultPath, "<CheckResult Version=\"4.0\"/>");
    EXPECT_FALSE(Load(project, ResultFilter::All).model);
}

}  // namespace
