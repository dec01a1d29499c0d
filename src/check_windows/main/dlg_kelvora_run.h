/*
 * Declares the page that follows a check from its progress to its summary, and that answers both
 * of its tool bars through one interface. A request from a bar arrives in one of the public
 * overrides; a re-check and a forwarded key are passed straight on to the main window. The run
 * state ties the parts together, and the main window reads it too before it closes.
 */
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "check/kelvora_model.h"
#include "check_windows/lists/kelvora_type_list.h"
#include "check_windows/main/kelvora_notify.h"
#include "check_windows/main/progress_toolbar.h"
#include "check_windows/main/result_toolbar.h"
#include "check_windows/main/run_rows.h"
#include "models/results/result_overview.h"
#include "skin/dialog_base.h"
#include "skin/scroll_wnd.h"

// The run page of the main window: one row per check category while the host checks, then the summary. It polls the
// host once a second while the check runs. Lives on the library's UI thread, as a child of the main window.
class CDlgKelvoraRun : public CQvDlgBase, public IRichListBoxNotify, public IDlgKelvoraRunNotify {
    DECLARE_DYNAMIC(CDlgKelvoraRun)

public:
    enum class RunState { Idle = 0, Paused = 1, Running = 2, Finished = 3 };

    CDlgKelvoraRun(IKelvoraHost& host, CKelvoraModel& model, IDlgKelvoraNotify& notify, CWnd* parent);
    ~CDlgKelvoraRun() override;

    void Start();
    RunState GetRunState() const { return m_runState; }
    // A paused check counts as under way, because it still has to be stopped. The main window
    // relies on this: it closes at once when this is false, and otherwise asks the user first or
    // calls OnStop.
    bool IsUnderWay() const { return m_runState == RunState::Running || m_runState == RunState::Paused; }
    void SetResultPath(const CString& path) { m_resultFile = path; }
    const CString& GetResultPath() const { return m_resultFile; }
    void ShowFinishedResult(const CheckResultOverview& overview, BOOL withFilterMenu);
    void RefreshFromResultFile(int flag);

    void OnPause() override;
    void OnResume() override;
    // The cancel button, the exit question and the closing of the main window all pass FALSE.
    void OnStop(BOOL keep) override;
    void OnViewResult() override;
    void OnRecheck() override { m_notify.OnRecheck(); }
    void OnForwardMessage(const MSG* message) override { m_notify.PostToMainWindow(message); }
    void OnViewResultFiltered(ResultFilter filter) override;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnClick(int item, int subItem, CRichListBox* list) override;

    DECLARE_MESSAGE_MAP()

private:
    enum class RowView { Cleared = 0, Paused = 1, Resumed = 2 };

    void OnTimer(UINT_PTR id);
    void UpdateRunning(int percent, const std::string& floorName, const std::vector<CategoryProgress>& categories);
    void UpdateRow(const CategoryProgress& progress);
    void Finish(const std::vector<CategoryProgress>& categories);
    int FinishRows(const std::vector<CategoryProgress>& categories);
    void SetRowSegments(int index, std::vector<TLTextSegment> segments, bool link);
    void SetPausedView(RowView mode);
    void SaveRunResult();
    void MergeProgress(const std::vector<CategoryProgress>& categories);
    void AddFinishedItem(int index, const CheckResultCategory& category);
    void SetIcon(int index, UINT icon);
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC* dc);

    // Members are destroyed in reverse order, so the tool bars and the frame go before the list.
    std::unique_ptr<KelvoraItemList> m_itemList;
    CSkinScrollWnd m_listFrame;
    std::unique_ptr<CDlgCheckProgressToolbar> m_progressToolbar;
    std::unique_ptr<CDlgCheckResultToolbar> m_resultToolbar;
    // These three are held by reference, so the host, the model and the notify target have to
    // outlive the page.
    IKelvoraHost& m_host;
    CKelvoraModel& m_model;
    IDlgKelvoraNotify& m_notify;
    // A pointer that FindRow returns into these rows is void once the vector grows or is refilled.
    std::vector<RunCategoryState> m_rows;
    // Idle from the start, so IsUnderWay is false on a page where no check has been started.
    RunState m_runState = RunState::Idle;
    int m_floorCount = 0;
    CString m_resultFile;
    std::set<CString> m_ignoredItems;
    std::set<CString> m_fixedItems;
};
