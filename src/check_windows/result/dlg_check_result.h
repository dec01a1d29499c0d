#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "afx/handle.h"
#include "check_windows/main/kelvora_notify.h"
#include "check_windows/result/dlg_error_search_bar.h"
#include "check_windows/result/dlg_loading.h"
#include "check_windows/result/dlg_setsort_v2.h"
#include "check_windows/result/result_loader.h"
#include "models/trust/trust_types.h"
#include "result_tree/result_tree_grid.h"
#include "side_windows/trust_list/trust_list_close_adapter.h"
#include "skin/hot_button.h"
#include "skin/scroll_wnd.h"
#include "skin/skin_dialog.h"
#include "skin/statics.h"

// Thrown by CDlgCheckResult::Create when the user gave up waiting for the file.
struct CResultLoadCancelled : std::exception {
    const char* what() const noexcept override { return "the result window's loading was cancelled"; }
};

// The window in which the user reads the result of one check: the counts, and the errors as a tree to search, sort,
// locate, fix and trust. It lives on the host's main thread; locating and fixing go through the dispatcher thread.
//
// The opener sets it up, calls Create, places and shows it. When the user leaves, the window destroys itself and tells
// the opener on the library's UI thread; the opener deletes the object.
class CDlgCheckResult : public CSkinDlgBase,
                        public IErrorSearchDirector,
                        public IResultFileManageDirector,
                        public IResetSearchBarDirector,
                        public IRestoreWindowDirector,
                        public IHideIgnoredItemsDirector {
    DECLARE_DYNAMIC(CDlgCheckResult)

public:
    explicit CDlgCheckResult(CWnd* owner);
    ~CDlgCheckResult() override;

    // Before Create.
    void SetNotify(IDlgKelvoraNotify* notify) { m_notify = notify; }
    void SetHost(IKelvoraHost* host) { m_request.host = host; }
    void SetResultFile(const CString& path, std::set<CString> bigCategories);
    void SetResultFilter(ResultFilter filter) { m_request.filter = filter; }
    void SetSortConfPath(const CString& path) { m_request.sortConfPath = path; }

    // Returns once the file has been read behind the loading box. Throws CResultLoadCancelled, with the window
    // destroyed, when the user gave up.
    BOOL Create(UINT templateId, CWnd* parent) override;
    // The size that suits the screen, centred on `around` when given.
    void PlaceWindow(const CRect* around);

    // These may be called from any thread; they act on the window's own.
    // Selects the error whose caption holds the second text, else a live one with the first.
    BOOL SelectError(const CString& firstText, const CString& secondText);
    // The trust-list window opened from here has gone.
    void OnTrustListClosed(bool listChanged);

    const CString& GetTrustListPath() const { return m_request.trustListPath; }
    CResultTreeGrid& GetGrid() { return m_grid; }

    int Search(const CString& text) override;
    BOOL Next() override { return m_grid.NextMatch(); }
    BOOL Prev() override { return m_grid.PrevMatch(); }
    void Reset() override { m_grid.ResetSearch(); }
    void FixErrors(const ErrorKeys& keys) override;
    void TrustErrors(const ErrorKeys& keys, BOOL trust) override;
    void ResetSearchBar() override { m_searchBar.Reset(); }
    BOOL IsZoomed() const override { return CWnd::IsZoomed(); }
    void OnMaxWnd() override { CSkinDlgBase::OnMaxWnd(); }
    void HideIgnoredItems(BOOL hide) override;

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void PostNcDestroy() override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;
    void DoHelp() override;

    DECLARE_MESSAGE_MAP()

private:
    enum class Exit { Close, Back };

    void StartReading();
    bool Load();
    void CreateGrid();
    void DressButtons();
    void CreateSearchBar();
    void RebuildTree();
    // Marks the errors of the list trusted, and no others.
    void MarkTrusted(const TrustedErrorMap& trusted);
    void UpdateOverviewTexts();
    void UpdateTrustButton();
    void LayoutControls();
    void Leave(Exit exit);
    void RunOnWindowThread(const std::function<void()>& call);

    void OnSize(UINT type, int width, int height);
    void OnTimer(UINT_PTR id);
    void MirrorHostEnabled();
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnBusy(WPARAM busy, LPARAM);
    void OnExpand() { m_grid.ExpandOneLevel(); }
    void OnCollapse() { m_grid.CollapseOneLevel(); }
    void OnBack() { Leave(Exit::Back); }
    void OnSortSettings();
    void OnTrustList();

    CResultTreeGrid m_grid{this};
    CSkinScrollWnd m_gridFrame;
    CSkinButton m_back, m_sort, m_collapse, m_expand;
    CQVHotButton m_trustList;
    CDlgSetsortV2 m_sortDialog{this};
    CRichStatic m_counts;
    CRichStatic m_warning;
    CDlgErrorSearchBar m_searchBar;
    CDlgLoading m_loading;

    ResultRequest m_request;
    CHandle m_reader;                        // till the loading box has waited for it
    std::shared_ptr<LoadedResult> m_loaded;  // the reader's record
    std::stop_source m_readerGivenUp;        // told when the user gives up waiting for the reader
    LoadedResult m_result;
    std::vector<CString> m_markedTrusted;  // the errors of m_result that may be marked trusted
    IDlgKelvoraNotify* m_notify = nullptr;
    // This window waits hidden while the trust list opened from it is up.
    CTrustListCloseAdapter m_trustListClosed{[this](bool listChanged) { OnTrustListClosed(listChanged); }};
    HWND m_hostWindow = nullptr;
    HWND m_ownWindow = nullptr;  // while it is on the window stack
    BOOL m_savedDragFullWindows = FALSE;
    bool m_loadCancelled = false;
    bool m_busy = false;
    bool m_disabledForHost = false;
};

// Lets another thread own a result window: one that is still open is closed on its own thread, telling nobody, before
// the object goes.
struct CDlgCheckResultDeleter {
    void operator()(CDlgCheckResult* window) const;
};
using ResultWindowPtr = std::unique_ptr<CDlgCheckResult, CDlgCheckResultDeleter>;
