#include "check_windows/main/dlg_kelvora_run.h"

#include "check/check_state.h"
#include "check/floor_count.h"
#include "check_windows/main/page_layout.h"
#include "models/results/result_model.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "skin/skin_dialog.h"

namespace {

constexpr UINT_PTR kPollTimer = 61827;
constexpr UINT kPollMs = 1000;
constexpr CSize kIconSize{64, 64};
constexpr int kLinkSubItem = 1;

// The first progress record of that name.
const CategoryProgress* FindProgress(const std::vector<CategoryProgress>& categories, const CString& name) {
    for (const CategoryProgress& progress : categories) {
        if (CString(progress.name) == name)
            return &progress;
    }
    return nullptr;
}

std::vector<TLTextSegment> DoneSegments(const RunCategoryState& row) {
    std::vector<TLTextSegment> segments =
        row.HasFindings() ? BuildLinkSegments(row.completed, row.errors, row.suspected, row.reminders)
                          : BuildCountSegments(row.completed, 0, 0, 0);
    segments.front().text = "共查";
    return segments;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgKelvoraRun, CQvDlgBase)

BEGIN_MESSAGE_MAP(CDlgKelvoraRun, CQvDlgBase)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgKelvoraRun::CDlgKelvoraRun(IKelvoraHost& host, CKelvoraModel& model, IDlgKelvoraNotify& notify, CWnd* parent)
    : CQvDlgBase(IDD_KELVORA_RUN, parent), m_host(host), m_model(model), m_notify(notify) {
    SetDlgResHandle(GetOwnModuleHandle());
}

CDlgKelvoraRun::~CDlgKelvoraRun() = default;

BOOL CDlgKelvoraRun::OnInitDialog() {
    CQvDlgBase::OnInitDialog();
    m_progressToolbar = std::make_unique<CDlgCheckProgressToolbar>(*this, this);
    m_progressToolbar->Create(IDD_PROGRESS_TOOLBAR, this);
    m_resultToolbar = std::make_unique<CDlgCheckResultToolbar>(*this, this);
    m_resultToolbar->Create(IDD_RESULT_TOOLBAR, this);
    m_progressToolbar->ShowWindow(SW_SHOW);
    m_resultToolbar->ShowWindow(SW_HIDE);

    m_itemList = std::make_unique<KelvoraItemList>(this);
    m_itemList->CreateInFrame(this, IDC_CHECK_LIST, m_listFrame);
    return TRUE;
}

void CDlgKelvoraRun::Start() {
    CheckStartData start;
    m_notify.GetStartData(start);
    m_floorCount = 0;
    for (const std::string& floor : start.floors)
        m_floorCount += GetFloorCount(floor);

    m_rows.clear();
    m_runState = RunState::Running;
    m_listFrame.SetRedraw(FALSE);
    m_itemList->ClearAllItem();
    std::vector<int> categoryIds;
    const HINSTANCE module = GetOwnModuleHandle();
    for (int i = 0; i < std::ssize(start.choices); ++i) {
        const CategoryChoice& choice = start.choices[i];
        RunCategoryState row{.name = choice.category.bigCategoryName};
        m_itemList->InsertItem(i);
        if (choice.ticked) {
            categoryIds.push_back(choice.category.bigCategoryId);
            m_itemList->ReplaceSubItemWithIcon(i, 0, module, IDI_CATEGORY_WAITING, kIconSize);
            m_itemList->ReplaceSubItemWithTLText(i, 1, row.name, "等待检查", false, kInk, kInk);
        } else {
            m_itemList->ReplaceSubItemWithIcon(i, 0, module, IDI_CATEGORY_UNCHOSEN, kIconSize);
            m_itemList->ReplaceSubItemWithTLText(i, 1, row.name, "没有选择", false, kInk, kInk);
            m_itemList->EnableItem(i, false);
            row.state = RunCategoryState::kNotChosen;
        }
        m_rows.push_back(row);
    }
    m_listFrame.SetRedraw(TRUE);
    m_resultToolbar->ShowWindow(SW_HIDE);
    m_progressToolbar->ShowWindow(SW_SHOW);
    m_progressToolbar->Reset();
    RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    m_fixedItems.clear();
    m_ignoredItems.clear();
    m_model.StartCheck(std::move(categoryIds), std::move(start.modules),
                       {std::move(start.floors), std::move(start.components)});
    SetTimer(kPollTimer, kPollMs);
}

void CDlgKelvoraRun::OnTimer(UINT_PTR) {
    CheckProgress progress = AskCheckProgress(m_host);
    switch (progress.state) {
    case kHostCheckIdle:
        return OnStop(TRUE);
    case kHostCheckRunning:
        return UpdateRunning(progress.percent, progress.floorName, progress.categories);
    case kHostCheckFinished:
        return Finish(progress.categories);
    }
}

void CDlgKelvoraRun::UpdateRunning(int percent, const std::string& floorName,
                                   const std::vector<CategoryProgress>& categories) {
    if (!floorName.empty() && percent >= 0 && percent <= 100)
        m_progressToolbar->SetProgress(percent, CString::Formatted("第%s层，共%d层", floorName.c_str(), m_floorCount));
    for (const CategoryProgress& progress : categories)
        UpdateRow(progress);
}

void CDlgKelvoraRun::SetIcon(int index, UINT icon) {
    m_itemList->ReplaceSubItemWithIcon(index, 0, GetOwnModuleHandle(), icon, kIconSize);
}

void CDlgKelvoraRun::SetRowSegments(int index, std::vector<TLTextSegment> segments, bool link) {
    if (CQVTLTextCtrl* const text = m_itemList->GetTLText(index, kLinkSubItem)) {
        text->SetSegments(std::move(segments));
        text->SetLinkEnabled(link);
        text->UpdateLinkState();
    }
}

// The link follows the record's counts, which are the newest.
void CDlgKelvoraRun::UpdateRow(const CategoryProgress& progress) {
    RunCategoryState* const row = FindRow(m_rows, progress.name);
    if (!row)
        return;
    const int index = static_cast<int>(row - m_rows.data());
    RunCategoryState updated = *row;
    updated.TakeCounts(progress);
    const bool link = updated.HasFindings();
    const bool countsChanged = updated.completed != row->completed || updated.errors != row->errors ||
                               updated.suspected != row->suspected || updated.reminders != row->reminders;
    const auto counts = [&](const char* lead) {
        std::vector<TLTextSegment> segments{PlainSegment(lead)};
        for (TLTextSegment& segment :
             BuildCountSegments(updated.completed, updated.errors, updated.suspected, updated.reminders))
            segments.push_back(std::move(segment));
        return segments;
    };
    switch (progress.state) {
    case CategoryProgress::kWaiting:
        if (row->state != RunCategoryState::kWaiting)
            SetIcon(index, IDI_CATEGORY_WAITING);
        if (row->state != RunCategoryState::kWaiting || countsChanged)
            SetRowSegments(index, counts("等待检查："), link);
        updated.state = RunCategoryState::kWaiting;
        break;
    case CategoryProgress::kChecking:
        if (row->state != RunCategoryState::kChecking)
            m_itemList->ReplaceSubItemWithSharedGIF(index, 0, IDG_CATEGORY_RUNNING, kIconSize, IDI_CATEGORY_WAITING);
        if (row->state != RunCategoryState::kChecking || countsChanged)
            SetRowSegments(index, counts("正在检查："), link);
        updated.state = RunCategoryState::kChecking;
        break;
    default: {
        const bool findings = progress.state == CategoryProgress::kDoneWithFindings;
        SetIcon(index, findings ? IDI_CATEGORY_FINDINGS : IDI_CATEGORY_CLEAN);
        std::vector<TLTextSegment> segments =
            findings ? BuildLinkSegments(updated.completed, updated.errors, updated.suspected, updated.reminders)
                     : BuildCountSegments(updated.completed, 0, 0, 0);
        if (!findings)
            segments.front().text = "共查";
        SetRowSegments(index, std::move(segments), link);
        updated.state = RunCategoryState::kDone;
    }
    }
    *row = updated;
}

void CDlgKelvoraRun::Finish(const std::vector<CategoryProgress>& categories) {
    KillTimer(kPollTimer);
    const int ignored = FinishRows(categories);
    int subCategories = 0, items = 0;
    m_host.GetCheckCounts(&subCategories, &items);
    int errors = 0, suspected = 0, reminders = 0;
    for (const CategoryProgress& progress : categories) {
        errors += progress.errorCount;
        suspected += progress.suspectedErrorCount;
        reminders += progress.remindErrorCount;
    }
    SaveRunResult();
    m_progressToolbar->StopAnimation();
    m_progressToolbar->ShowWindow(SW_HIDE);
    m_resultToolbar->SetSummary(subCategories, errors, ignored, m_floorCount, items);
    m_resultToolbar->SetFilterMenu(errors, suspected, reminders);
    m_resultToolbar->ShowWindow(SW_SHOW);
    m_notify.OnCheckFinished();
    m_runState = RunState::Finished;
}

int CDlgKelvoraRun::FinishRows(const std::vector<CategoryProgress>& categories) {
    int ignored = 0;
    for (int index = 0; index < std::ssize(m_rows); ++index) {
        RunCategoryState& row = m_rows[index];
        if (row.state == RunCategoryState::kNotChosen)
            continue;
        row.state = RunCategoryState::kDone;
        if (const CategoryProgress* const progress = FindProgress(categories, row.name))
            row.TakeCounts(*progress);
        ignored += row.ignored;
        SetIcon(index, row.HasFindings() ? IDI_CATEGORY_FINDINGS : IDI_CATEGORY_CLEAN);
        SetRowSegments(index, DoneSegments(row), row.HasFindings());
    }
    return ignored;
}

void CDlgKelvoraRun::SetPausedView(RowView mode) {
    if (mode == RowView::Cleared)
        return m_itemList->ClearAllItem();
    for (int index = 0; index < std::ssize(m_rows); ++index) {
        const RunCategoryState& row = m_rows[index];
        if (row.state != RunCategoryState::kWaiting && row.state != RunCategoryState::kChecking)
            continue;
        std::vector<TLTextSegment> segments =
            BuildCountSegments(row.completed, row.errors, row.suspected, row.reminders);
        if (mode == RowView::Paused) {
            SetIcon(index, IDI_CATEGORY_PAUSED);
            segments.front().text = "已暂停：已查";
        } else if (row.state == RunCategoryState::kChecking) {
            m_itemList->ReplaceSubItemWithSharedGIF(index, 0, IDG_CATEGORY_RUNNING, kIconSize, IDI_CATEGORY_WAITING);
            segments.front().text = "正在检查：已查";
        } else {
            SetIcon(index, IDI_CATEGORY_WAITING);
            segments.front().text = "等待检查：已查";
        }
        SetRowSegments(index, std::move(segments), row.HasFindings());
    }
}

void CDlgKelvoraRun::OnPause() {
    KillTimer(kPollTimer);
    m_model.PauseCheck();
    SaveRunResult();
    SetPausedView(RowView::Paused);
    m_progressToolbar->ShowPaused();
    if (m_runState != RunState::Finished)
        m_runState = RunState::Paused;
}

void CDlgKelvoraRun::OnResume() {
    SetTimer(kPollTimer, kPollMs);
    m_progressToolbar->ShowRunning();
    SetPausedView(RowView::Resumed);
    m_model.ResumeCheck();
    if (m_runState != RunState::Finished)
        m_runState = RunState::Running;
}

// A cancel that comes after the check has ended, as one answered late can, has nothing to cancel.
void CDlgKelvoraRun::OnStop(BOOL keep) {
    if (!keep && !IsUnderWay())
        return;
    KillTimer(kPollTimer);
    if (!keep) {
        m_model.CancelCheck();
        SaveRunResult();
    }
    m_progressToolbar->StopAnimation();
    SetPausedView(RowView::Cleared);
    m_runState = RunState::Idle;
    m_notify.OnBackToStart();
}

void CDlgKelvoraRun::OnViewResult() {
    m_notify.ShowResultWindow({}, m_resultFile, ResultFilter::All);
}

void CDlgKelvoraRun::OnViewResultFiltered(ResultFilter filter) {
    m_notify.ShowResultWindow({}, m_resultFile, filter);
}

// Categories that have not been checked yet are written as done without findings.
void CDlgKelvoraRun::SaveRunResult() {
    if (g_bGuideLaunch && m_rows.empty())
        return;
    m_resultFile = AskHostText(m_host, &IKelvoraHost::GetResultFilePath);
    CheckResultOverview overview;
    overview.floorCount = m_floorCount;
    m_host.GetCheckCounts(&overview.subCategoryCount, &overview.itemCount);
    MergeProgress(AskCheckProgress(m_host).categories);
    using State = CheckResultCategory::State;
    for (const RunCategoryState& row : m_rows) {
        const bool chosen = row.state != RunCategoryState::kNotChosen;
        overview.categories.push_back({row.name, row.completed, row.subCategories, row.errors, row.suspected,
                                       row.reminders, row.ignored,
                                       !chosen             ? State::Uncheck
                                       : row.HasFindings() ? State::Error
                                                           : State::Success});
        if (chosen) {
            overview.errorCount += row.errors;
            overview.suspectedErr += row.suspected;
            overview.remindErr += row.reminders;
            overview.ignoredCount += row.ignored;
        }
    }
    CCheckResultModel file(m_resultFile);
    if (file.Load()) {
        file.SetOverview(overview);
        file.AddIgnoredItems(m_ignoredItems);
        file.AddFixedItems(m_fixedItems);
        file.Save();
    }
    m_model.SaveCheckResult();
}

void CDlgKelvoraRun::MergeProgress(const std::vector<CategoryProgress>& categories) {
    for (const CategoryProgress& progress : categories) {
        if (RunCategoryState* const row = FindRow(m_rows, progress.name))
            row->TakeCounts(progress);
    }
}

void CDlgKelvoraRun::RefreshFromResultFile(int flag) {
    CCheckResultModel file(m_resultFile);
    CheckResultOverview overview;
    if (!file.Load() || !file.GetOverview(overview))
        return;
    m_ignoredItems.clear();
    m_fixedItems.clear();
    file.GetIgnoredItems(m_ignoredItems);
    file.GetFixedItems(m_fixedItems);
    for (const CheckResultCategory& category : overview.categories) {
        if (RunCategoryState* const row = FindRow(m_rows, category.name))
            row->ignored = category.ignoredCount;
    }
    if ((m_runState == RunState::Finished || m_runState == RunState::Idle) && flag == 0)
        ShowFinishedResult(overview, FALSE);
}

void CDlgKelvoraRun::ShowFinishedResult(const CheckResultOverview& overview, BOOL withFilterMenu) {
    m_progressToolbar->ShowWindow(SW_HIDE);
    m_resultToolbar->ShowWindow(SW_SHOW);
    m_resultToolbar->SetSummary(overview.subCategoryCount, overview.errorCount, overview.ignoredCount,
                                overview.floorCount, overview.itemCount);
    if (withFilterMenu)
        m_resultToolbar->SetFilterMenu(overview.errorCount, overview.suspectedErr, overview.remindErr);
    m_itemList->ClearAllItem();
    for (int index = 0; index < std::ssize(overview.categories); ++index)
        AddFinishedItem(index, overview.categories[index]);
}

void CDlgKelvoraRun::AddFinishedItem(int index, const CheckResultCategory& category) {
    using State = CheckResultCategory::State;
    m_itemList->InsertItem(index);
    const bool findings = category.errorCount > 0 || category.suspectedErr > 0 || category.remindErr > 0;
    if (category.state == State::Uncheck) {
        SetIcon(index, IDI_CATEGORY_UNCHOSEN);
        m_itemList->ReplaceSubItemWithTLText(index, 1, category.name, "没有选择", false, kInk, kInk);
        m_itemList->EnableItem(index, false);
        return;
    }
    const bool link = category.state == State::Error && findings;
    SetIcon(index, link ? IDI_CATEGORY_FINDINGS : IDI_CATEGORY_CLEAN);
    m_itemList->ReplaceSubItemWithTLText(index, 1, category.name, "", link, kInk, link ? kErrorRed : kInk);
    std::vector<TLTextSegment> segments;
    if (link)
        segments =
            BuildLinkSegments(category.completeCount, category.errorCount, category.suspectedErr, category.remindErr);
    else if (category.state == State::Error)
        segments = {PlainSegment("检查完成，已查"),
                    {CString::Formatted("%d", category.completeCount), kInk, 14, FW_BOLD},
                    PlainSegment("个项目，没有发现疑似错误！")};
    else
        segments = BuildCountSegments(category.completeCount, 0, 0, 0);
    SetRowSegments(index, std::move(segments), link);
}

void CDlgKelvoraRun::OnClick(int item, int subItem, CRichListBox*) {
    CQVTLTextCtrl* const text = m_itemList->GetTLText(item, subItem);
    if (subItem != kLinkSubItem || !text)
        return;
    CPoint cursor;
    GetCursorPos(&cursor);
    cursor = m_itemList->ScreenToClient(cursor);
    if (!text->IsOverLink(cursor))
        return;
    text->ResetHot(cursor);
    const CString category = text->GetTitle();
    if (m_runState == RunState::Running)
        OnPause();
    m_notify.ShowResultWindow({category}, m_resultFile, ResultFilter::All);
}

void CDlgKelvoraRun::OnSize(UINT, int, int) {
    Default();
    if (!m_itemList || !m_itemList->GetSafeHwnd())
        return;
    const CRect c = GetClientRect();
    const CRect toolbar(c.left, c.top, c.right, c.top + kPageToolbarHeight);
    m_progressToolbar->MoveWindow(toolbar);
    m_resultToolbar->MoveWindow(toolbar);
    m_listFrame.MoveWindow({c.left + kPageListInset, c.top + kPageToolbarHeight, c.right - kPageListInset, c.bottom});
}

BOOL CDlgKelvoraRun::OnEraseBkgnd(CDC* dc) {
    CRect band = GetClientRect();
    band.DeflateRect(CSkinDlgBase::kSideBorder, 0, CSkinDlgBase::kSideBorder, CSkinDlgBase::kBottomBorder);
    CGdiToolBox::DrawGraduateRect(*dc, band, kBandColors);
    return TRUE;
}

BOOL CDlgKelvoraRun::PreTranslateMessage(MSG* message) {
    return TakePageKeys(message, [this](const MSG* key) { m_notify.PostToMainWindow(key); }) ||
           CQvDlgBase::PreTranslateMessage(message);
}
