#pragma once

#include <set>
#include <vector>

#include "check_windows/result/result_loader.h"
#include "skin/gdi_tool_box.h"

// The two lines above a result tree: the counts of the errors that it shows, and a warning.
struct OverviewTexts {
    struct Segment {
        CString text;
        TextStyle style;
    };

    std::vector<Segment> counts;
    CString warning;
};

// The overview's totals, or with big categories the sums of their rows. Nothing counts before a check has covered a
// sub-category.
OverviewTexts MakeOverviewTexts(const CheckResultOverview& overview, const std::set<CString>& bigCategories,
                                ResultFilter filter);
