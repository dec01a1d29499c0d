#pragma once

#include "afx/cstring.h"

enum class ErrorSpread {
    // 1,000 errors a rule, on 10 floors, 5 to a component; the rules take turns among 5 big categories and 3 levels.
    Realistic,
    OneComponent,
};

// Writes a result file of version 3.0 in UTF-8, with an overview; about 140 bytes an error.
void WriteLargeResultFile(const CString& path, int errorCount, ErrorSpread spread = ErrorSpread::Realistic);

// The key of that file's error with this index. As with real GUIDs, their order is not the file's.
CString LargeResultGuid(int index);
