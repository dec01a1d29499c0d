#pragma once

#include <string>
#include <vector>

#include "afx/cstring.h"
#include "check_windows/lists/tl_text_ctrl.h"
#include "kelvora/records.h"

// One check category on the run page, as far as the host has reported it.
struct RunCategoryState {
    enum State { kWaiting = 0, kChecking = 1, kDone = 2, kNotChosen = 3 };

    int state = kWaiting;
    CString name;
    int completed = 0;
    int subCategories = 0;
    int errors = 0;
    int ignored = 0;
    int suspected = 0;
    int reminders = 0;

    bool HasFindings() const { return errors > 0 || suspected > 0 || reminders > 0; }
    void TakeCounts(const CategoryProgress& progress);
};

// The first row that is chosen and has that name; null for none.
RunCategoryState* FindRow(std::vector<RunCategoryState>& rows, const CString& name);

// "已查N个项目，发现N个确定错误，N个疑似错误，N个提醒", in the colours of the counts.
std::vector<TLTextSegment> BuildCountSegments(int completed, int errors, int suspected, int reminders);
// The same, with "，点击查看" after it.
std::vector<TLTextSegment> BuildLinkSegments(int completed, int errors, int suspected, int reminders);
TLTextSegment PlainSegment(const CString& text);
