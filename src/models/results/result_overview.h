#pragma once

#include <vector>

#include "afx/cstring.h"

// How one big category fared. The file keeps the counts only where the state gives them a meaning: none for Uncheck,
// completeCount for Success, all for Error.
struct CheckResultCategory {
    enum class State { Success, Error, Uncheck };

    CString name;
    int completeCount = 0;
    int subCategoryCount = 0;
    int errorCount = 0;
    int suspectedErr = 0;
    int remindErr = 0;
    int ignoredCount = 0;
    State state = State::Success;

    bool operator==(const CheckResultCategory&) const = default;
};

// The totals of one check. Files before version 3.0 keep no suspectedErr and remindErr, here or in the rows.
struct CheckResultOverview {
    int itemCount = 0;
    int subCategoryCount = 0;
    int floorCount = 0;
    int errorCount = 0;
    int ignoredCount = 0;
    bool hideIgnoredItems = false;
    int suspectedErr = 0;
    int remindErr = 0;
    std::vector<CheckResultCategory> categories;

    bool operator==(const CheckResultOverview&) const = default;
};
