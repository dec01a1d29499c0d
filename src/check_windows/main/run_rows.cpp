/*
 * Supports the rows of the run page: it copies a category's counts into its row, finds a row by
 * name, and turns counts into coloured text segments.
 */
#include "check_windows/main/run_rows.h"

#include "resources/palette.h"

namespace {

constexpr COLORREF kSuspectedColor = RGB(227, 108, 10);
constexpr COLORREF kReminderColor = RGB(90, 194, 38);

TLTextSegment Count(int count, COLORREF color) {
    return {CString::Formatted("%d", count), color, 14, FW_BOLD};
}

}  // namespace

// Only the counts change here; the row's name and state are left to the caller.
void RunCategoryState::TakeCounts(const CategoryProgress& progress) {
    completed = progress.completeCount;
    errors = progress.errorCount;
    subCategories = progress.subCategoryCount;
    suspected = progress.suspectedErrorCount;
    reminders = progress.remindErrorCount;
}

// Rows that were not chosen are passed over even if the name fits, and the first match wins. The
// result is null without a match, and otherwise points into the vector.
RunCategoryState* FindRow(std::vector<RunCategoryState>& rows, const CString& name) {
    for (RunCategoryState& row : rows) {
        if (row.state != RunCategoryState::kNotChosen && row.name == name)
            return &row;
    }
    return nullptr;
}

TLTextSegment PlainSegment(const CString& text) {
    return {text, kInk};
}

// Zero counts are written out too: 12, 1, 0 and 3 read 已查12个项目，发现1个确定错误，0个疑似错误，3个提醒.
std::vector<TLTextSegment> BuildCountSegments(int completed, int errors, int suspected, int reminders) {
    return {PlainSegment("已查"),         Count(completed, kInk),           PlainSegment("个项目，发现"),
            Count(errors, kErrorRed),     PlainSegment("个确定错误，"),     Count(suspected, kSuspectedColor),
            PlainSegment("个疑似错误，"), Count(reminders, kReminderColor), PlainSegment("个提醒")};
}

std::vector<TLTextSegment> BuildLinkSegments(int completed, int errors, int suspected, int reminders) {
    std::vector<TLTextSegment> segments = BuildCountSegments(completed, errors, suspected, reminders);
    segments.push_back(PlainSegment("，点击查看"));
    return segments;
}
