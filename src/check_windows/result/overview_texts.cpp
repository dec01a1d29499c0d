/*
 * Builds the coloured count line and the warning that stand above a result tree. The counts come
 * from the overview's totals or from the rows of the chosen big categories; a table then says
 * which kinds of error the filter shows and which warning goes with them. Each kind adds three
 * segments: its name, its number and a closing unit.
 */
#include "check_windows/result/overview_texts.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

constexpr COLORREF kWordColor = 0xBF842D;
// A COLORREF holds red in its lowest byte, so this is pure red.
constexpr COLORREF kConfirmedCountColor = 0x0000FF;
constexpr COLORREF kSuspectedCountColor = 0x0F72FB;
constexpr COLORREF kRemindCountColor = 0xD48D54;
constexpr int kSizeOfAll = 14, kSizeOfOne = 16;

struct Counts {
    int subCategories = 0, confirmed = 0, suspected = 0, remind = 0;
};

Counts CountsOf(const CheckResultOverview& overview, const std::set<CString>& bigCategories) {
    if (bigCategories.empty())
        return {overview.subCategoryCount, overview.errorCount, overview.suspectedErr, overview.remindErr};
    // Sub-categories are summed too, so the test for a covered one looks at the chosen rows alone.
    // A chosen name without a row adds nothing.
    return std::accumulate(overview.categories.begin(), overview.categories.end(), Counts{},
                           [&](Counts sum, const CheckResultCategory& row) {
                               if (!bigCategories.contains(row.name))
                                   return sum;
                               return Counts{sum.subCategories + row.subCategoryCount, sum.confirmed + row.errorCount,
                                             sum.suspected + row.suspectedErr, sum.remind + row.remindErr};
                           });
}

// One kind of error: its name, and where its count is.
struct Kind {
    const char* name;
    // A pointer to member, so that the table can name a count before any Counts exists.
    int Counts::*count;
    COLORREF color;
};

constexpr Kind kConfirmed{kErrorLevelConfirmed, &Counts::confirmed, kConfirmedCountColor};
constexpr Kind kSuspected{kErrorLevelSuspected, &Counts::suspected, kSuspectedCountColor};
constexpr Kind kRemind{kErrorLevelRemind, &Counts::remind, kRemindCountColor};

// What each filter counts, and how grave it says that is.
struct CountLine {
    ResultFilter filter;
    std::array<const Kind*, 3> kinds;  // null after the last
    const char* warning;
};

// Every filter needs a line here, because MakeOverviewTexts dereferences what it finds without a
// test for the end.
constexpr CountLine kCountLines[] = {
    {ResultFilter::All, {&kConfirmed, &kSuspected, &kRemind}, "极有可能给您带来巨大损失"},
    {ResultFilter::Confirmed, {&kConfirmed}, "极有可能给您带来巨大损失"},
    {ResultFilter::Suspected, {&kSuspected}, "很有可能给您带来巨大损失"},
    {ResultFilter::Remind, {&kRemind}, "有可能给您带来巨大损失"},
};

}  // namespace

OverviewTexts MakeOverviewTexts(const CheckResultOverview& overview, const std::set<CString>& bigCategories,
                                ResultFilter filter) {
    const Counts counts = CountsOf(overview, bigCategories);
    const int size = filter == ResultFilter::All ? kSizeOfAll : kSizeOfOne;
    const CountLine& line = *std::ranges::find(kCountLines, filter, &CountLine::filter);
    OverviewTexts texts{{}, line.warning};
    const auto add = [&](const CString& text, COLORREF color) {
        texts.counts.push_back({text, {color, size, FW_BOLD}});
    };
    for (auto kind = line.kinds.begin(); kind != line.kinds.end() && *kind; ++kind) {
        add((*kind)->name, kWordColor);
        add(CString::Formatted("%d", counts.subCategories < 1 ? 0 : counts.*(*kind)->count), (*kind)->color);
        // The end is tested before kind[1] is read, as a full line has no null after its third
        // kind. With counts of 3, 0 and 2, the numbers 3 and 0 are followed by a comma and 2 is
        // not.
        const bool last = kind + 1 == line.kinds.end() || !kind[1];
        add(last ? "个" : "个，", kWordColor);
    }
    return texts;
}
