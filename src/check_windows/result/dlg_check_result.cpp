/*
 * Shows the result of a check as a tree under a band of counts. Create starts a reader thread
 * first and then makes the window; OnInitDialog builds the controls, waits for the reader in Load,
 * and fills the tree from m_result. Sorting, hiding, fixing and trusting all change m_result and
 * go from there to the model, the trust list or the sort settings, and PostNcDestroy does the last
 * saving. Calls from other threads pass through RunOnWindowThread. Leaving destroys the window
 * before the opener is told, because the opener may then delete the object.
 */
#include "check_windows/result/dlg_check_result.h"

#include <algorithm>

#include "afx/app.h"
#include "check/check_state.h"
#include "check/kelvora_model.h"
#include "check_windows/result/overview_texts.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/thread.h"
#include "foundation/window_stack.h"
#include "foundation/window_util.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_rule_set.h"
#include "resources/common.h"
#include "resources/look.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "resources/result_window.h"
#include "result_tree/fix_job.h"
#include "skin/hyper_link.h"

namespace {

// Has the window's thread run a std::function<void()>*, lParam.
constexpr UINT WM_RUN_ON_WINDOW = WM_USER + 17000;
// Asked by some hosts of every window of the library; the answer is all that they want.
constexpr UINT WM_ANSWER_QUERY = WM_USER + 27905;
// The host's enabled state is polled, so this window follows it with a delay of up to about half a
// second.
constexpr UINT_PTR kHostMirrorTimer = 17001;
constexpr UINT kHostMirrorMs = 500;

constexpr CSize kSmallestSize(500, 500);
constexpr int kTitleHeight = 80;
constexpr TextStyle kWarningStyle{kDarkInk, 12, FW_NORMAL};
constexpr char kLoadingText[] = "正在汇总疑似错误项目...";

// The overview and buttons, and the search bar, lie on bands.
constexpr int kOverviewTop = 80, kOverviewBottom = 140, kSearchBarHeight = 44, kBandInset = 2, kFrameInset = 3;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgCheckResult, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgCheckResult, CSkinDlgBase)
    ON_WM_SIZE()
    AFX_HANDLE(WM_CLOSE, self.Leave(Exit::Close))
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_FIX_BUSY, &CDlgCheckResult::OnBusy)
    AFX_ANSWER(WM_ANSWER_QUERY, (void)self; return 1)
    AFX_ANSWER(WM_RUN_ON_WINDOW, (void)self; (*reinterpret_cast<const std::function<void()>*>(l))(); return 1)
    ON_BN_CLICKED(IDC_RESULT_COLLAPSE, &CDlgCheckResult::OnCollapse)
    ON_BN_CLICKED(IDC_RESULT_EXPAND, &CDlgCheckResult::OnExpand)
    ON_BN_CLICKED(IDC_RESULT_BACK, &CDlgCheckResult::OnBack)
    ON_BN_CLICKED(IDC_RESULT_SORT, &CDlgCheckResult::OnSortSettings)
    ON_BN_CLICKED(IDC_RESULT_TRUST_LIST, &CDlgCheckResult::OnTrustList)
END_MESSAGE_MAP()

CDlgCheckResult::CDlgCheckResult(CWnd* owner)
    : CSkinDlgBase(IDD_CHECK_RESULT, owner, kTitleClose | kTitleMinimize | kTitleMaximize | kTitleHelp),
      m_searchBar(this),
      m_loading(owner) {
    SetResetWindowSize(kSmallestSize);
    m_request.sortConfPath = CSortConf::DefaultPath();
    // Without a model the path stays empty, and the trust functions below test for that and do
    // nothing.
    if (const std::shared_ptr<CKelvoraModel> model = GetKelvoraModel())
        m_request.trustListPath = model->GetTrustListPath();
    // Moving or sizing the window would otherwise draw the whole tree all the time.
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &m_savedDragFullWindows, 0);
    // This setting belongs to the whole desktop, not to this window, so the old value must be read
    // before it is changed. The last argument of 0 keeps the change out of the user's profile.
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
}

CDlgCheckResult::~CDlgCheckResult() {
    // Tied to the object and not to the window: the setting comes back only when the opener
    // deletes the object, even if the window closed earlier.
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, m_savedDragFullWindows, nullptr, 0);
}

// StartReading copies the request, so a call after Create no longer reaches the reader.
void CDlgCheckResult::SetResultFile(const CString& path, std::set<CString> bigCategories) {
    m_request.resultFile = path;
    m_request.bigCategories = std::move(bigCategories);
}

void CDlgCheckResult::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_RESULT_COUNTS, m_counts);
    DDX_Control(exchange, IDC_RESULT_WARNING, m_warning);
    DDX_Control(exchange, IDC_RESULT_BACK, m_back);
    DDX_Control(exchange, IDC_RESULT_SORT, m_sort);
    DDX_Control(exchange, IDC_RESULT_COLLAPSE, m_collapse);
    DDX_Control(exchange, IDC_RESULT_EXPAND, m_expand);
    DDX_Control(exchange, IDC_RESULT_TRUST_LIST, m_trustList);
}

// OnInitDialog runs inside the base call and takes over the reader there, so the reader must be
// started first. A cancelled load is passed out through a flag and thrown only here, since an
// exception must not travel through the window procedure that calls OnInitDialog.
BOOL CDlgCheckResult::Create(UINT templateId, CWnd* parent) {
    m_loadCancelled = false;
    StartReading();  // meanwhile the window makes its controls
    const BOOL created = CSkinDlgBase::Create(templateId, parent);
    if (m_loadCancelled) {
        DestroyWindow();
        throw CResultLoadCancelled();
    }
    return created;
}

BOOL CDlgCheckResult::OnInitDialog() {
    SetWindowText("Kelvora结果");
    SetTitleHeight(kTitleHeight);
    SetShowTitleBarPic(GetOwnModuleHandle(), IDP_TITLE_LEFT, IDP_TITLE_MIDDLE, IDP_TITLE_RIGHT);
    CSkinDlgBase::OnInitDialog();
    CreateGrid();
    // What needs nothing of the file is made while the worker reads it.
    m_grid.InitColumns();
    DressButtons();
    CreateSearchBar();
    LayoutControls();
    // The record is empty until this returns; whatever depends on the file's content has to come
    // after it.
    if (!Load()) {
        m_loadCancelled = true;
        return FALSE;
    }

    RebuildTree();
    m_warning.AddString("极有可能给您带来巨大损失!", kWarningStyle);
    UpdateOverviewTexts();
    m_searchBar.SetHideIgnored(m_result.overview.hideIgnoredItems);
    // The worker has loaded the trust list by now.
    UpdateTrustButton();

    m_hostWindow = SafeHwnd(GetHostMainWindow());
    // A second layout, because the texts now have their real height and the version, which decides
    // on the search bar's check box, is known only after Load.
    LayoutControls();
    SetTimer(kHostMirrorTimer, kHostMirrorMs);
    // The handle is kept apart because the window object no longer has it when PostNcDestroy runs.
    // After a cancelled load it is still null, and nothing is taken off the stack.
    m_ownWindow = GetSafeHwnd();
    WindowStack::Push(m_ownWindow);
    return TRUE;
}

// The grid reports back through these directors, for example to FixErrors and TrustErrors, so they
// are set before its window exists. The host must have been given by SetHost by then.
void CDlgCheckResult::CreateGrid() {
    m_grid.SetResultFileDirector(this);
    m_grid.SetResetSearchBarDirector(this);
    m_grid.SetRestoreDirector(this);
    m_grid.SetCallback(m_request.host);
    m_grid.SetHeader(boost::make_shared<CHeaderCtrlEx>());
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {}, this, IDC_RESULT_GRID);
    AttachScrollBars(m_gridFrame, m_grid);
}

void CDlgCheckResult::StartReading() {
    // The reader keeps its record when the window goes on without it.
    m_loaded = std::make_shared<LoadedResult>();
    // A stop source that has been asked to stop stays so; each reading needs a new one.
    m_readerGivenUp = {};
    // The thread gets a copy of the request, a share in the record and a stop token, but no
    // pointer to this window, so it can run on after the window has been destroyed.
    m_reader = CreateNamedThread([request = m_request, loaded = m_loaded,
                                  givenUp = m_readerGivenUp.get_token()] { LoadResult(request, *loaded, givenUp); },
                                 "InitUIThread");
}

// Answers false when the user gave up. A file that cannot be read leaves the window empty.
bool CDlgCheckResult::Load() {
    // Both members are emptied into locals. When the user gives up, this function's share of the
    // record ends with it and the reader is left as the only owner.
    const CHandle reader = std::move(m_reader);
    const std::shared_ptr<LoadedResult> loaded = std::exchange(m_loaded, nullptr);
    // Answering true with m_result untouched lets the window open with an empty tree instead of
    // counting as cancelled.
    if (!reader || !loaded) {
        CLog4C::LogInfo("[ERROR]: The result file %s could not be read: no thread.", m_request.resultFile);
        return true;
    }
    m_loading.SetText(kLoadingText);
    // The box waits for the thread's own handle, which is signalled when the thread has ended.
    m_loading.SetWaitHandle(reader);
    {
        const CAutoSetResHandle resources;
        m_loading.DoModal();
    }
    if (m_loading.GetResult() == CDlgLoading::kCancelled) {
        // The reader is only asked to stop, not waited for, so cancelling does not block the
        // window's thread.
        m_readerGivenUp.request_stop();
        return false;
    }
    // The reader has ended and writes no more, so its record can be moved out without a lock.
    m_result = std::move(*loaded);
    if (m_result.levels.empty())
        m_result.levels = DefaultGroupingLevels();
    m_grid.SetFileVersion(m_result.version);
    m_grid.SetTrustMode(false);
    return true;
}

void CDlgCheckResult::DressButtons() {
    const HMODULE module = GetOwnModuleHandle();
    const struct {
        CSkinButton& button;
        UINT picture;
        const char* tip;
    } buttons[] = {
        {m_sort, IDP_RESULT_SORT, "排序设置"}, {m_trustList, IDP_RESULT_TRUST_LIST, "当前工程的信任列表"},
        {m_back, IDP_RESULT_BACK, "返回"},     {m_collapse, IDP_RESULT_COLLAPSE, "折叠"},
        {m_expand, IDP_RESULT_EXPAND, "展开"},
    };
    // The entries hold references, so comparing addresses tells the trust button from the others.
    // It gets a different kind of picture and keeps its text for the number that UpdateTrustButton
    // sets.
    for (const auto& [button, picture, tip] : buttons) {
        if (&button == &m_trustList) {
            button.SetPngPictures(module, picture);
        } else {
            button.SetButtonBitmaps(module, picture);
            button.SetWindowText("");
        }
        button.SetToolTipText(tip);
    }
}

// Needs the grid to be there, because searching from the bar is passed straight on to it.
void CDlgCheckResult::CreateSearchBar() {
    m_searchBar.SetSearchDirector(this);
    m_searchBar.SetHideIgnoredDirector(this);
    m_searchBar.SetDlgResHandle(GetOwnModuleHandle());
    m_searchBar.Create(IDD_ERROR_SEARCH_BAR, this);
    m_searchBar.ShowWindow(SW_SHOW);
}

void CDlgCheckResult::PostNcDestroy() {
    CSkinDlgBase::PostNcDestroy();
    // The saves share one guarded call, so one that throws skips those after it. The removal from
    // the window stack stands outside that call.
    AfxCallGuarded([this] {
        if (!m_request.trustListPath.IsEmpty())
            GetTrustErrorSet(m_request.trustListPath)->Commit();
        // After a cancelled or failed load there is nothing to write back.
        if (m_result.completed && m_result.model && !g_bGuideLaunch)
            m_result.model->SetOverview(m_result.overview);
        // OnSortSettings only writes the levels into the settings object; this is where they are
        // saved.
        if (m_result.sortConf) {
            m_result.sortConf->WriteLevels(m_result.levels);
            m_result.sortConf->Save();
        }
    });
    if (m_ownWindow)
        WindowStack::Remove(std::exchange(m_ownWindow, nullptr));
}

// The tree

void CDlgCheckResult::RebuildTree() {
    // The marks must be right before BuildTree is handed the items. Results of version V1, and
    // windows without a trust list path, keep the marks they have.
    if (m_result.version != ResultFileVersion::V1 && !m_request.trustListPath.IsEmpty())
        MarkTrusted(GetTrustErrorSet(m_request.trustListPath)->GetErrors());
    m_grid.BuildTree(m_result.items, LevelsForTree(m_result.levels, m_result.overview), m_result.defaultOrder,
                     m_result.overview.hideIgnoredItems);
    m_grid.SetFocus();
}

// Only the errors marked before and those in the list change: a result may hold far more errors than its trust list.
void CDlgCheckResult::MarkTrusted(const TrustedErrorMap& trusted) {
    // First clears every old mark, then sets the new ones and notes them for the next time. With A
    // and B marked and a list of B and C, A ends up clear, B is cleared and set again, and C is
    // set. Keys that the result does not hold are skipped in both loops.
    for (const CString& key : std::exchange(m_markedTrusted, {})) {
        if (const auto item = m_result.items.find(key); item != m_result.items.end())
            item->second.trusted = false;
    }
    for (const auto& [key, error] : trusted) {
        if (const auto item = m_result.items.find(key); item != m_result.items.end()) {
            item->second.trusted = true;
            m_markedTrusted.push_back(key);
        }
    }
}

int CDlgCheckResult::Search(const CString& text) {
    return m_grid.Search(text, true);
}

// The call is finished when RunOnWindowThread returns, so the lambda may write to a local by
// reference. Without a window it is not run and the answer is FALSE.
BOOL CDlgCheckResult::SelectError(const CString& firstText, const CString& secondText) {
    BOOL selected = FALSE;
    RunOnWindowThread([&] { selected = m_grid.SelectError(firstText, secondText); });
    return selected;
}

void CDlgCheckResult::OnTrustListClosed(bool listChanged) {
    RunOnWindowThread([&] {
        ShowWindow(SW_SHOW);
        UpdateTrustButton();
        // Only a changed list is worth a new tree.
        if (listChanged)
            RebuildTree();
    });
}

void CDlgCheckResult::RunOnWindowThread(const std::function<void()>& call) {
    if (!GetSafeHwnd())
        return;
    // From another thread the call is sent, not posted: SendMessage returns only after the handler
    // has run, which keeps the caller's function object alive while it is used. The window's
    // thread must therefore not be waiting for the calling thread, or both would hang.
    if (GetWindowThreadProcessId(GetSafeHwnd(), nullptr) == GetCurrentThreadId())
        AfxCallGuarded(call);
    else
        SendMessage(WM_RUN_ON_WINDOW, 0, reinterpret_cast<LPARAM>(&call));
}

// The model and the copy in m_result are both changed, so that a tree rebuilt later from m_result
// still shows these errors as fixed.
void CDlgCheckResult::FixErrors(const ErrorKeys& keys) {
    if (!m_result.model)
        return;
    m_result.model->SetItemsFixed({keys.begin(), keys.end()}, TRUE);
    for (const CString& key : keys) {
        if (const auto item = m_result.items.find(key); item != m_result.items.end())
            item->second.fixed = true;
    }
}

void CDlgCheckResult::TrustErrors(const ErrorKeys& keys, BOOL trust) {
    if (m_request.trustListPath.IsEmpty())
        return;
    const std::shared_ptr<CTrustErrorSet> trusted = GetTrustErrorSet(m_request.trustListPath);
    for (const CString& key : keys) {
        // Keys that the result does not hold are passed over, also when trust is being taken away.
        const auto item = m_result.items.find(key);
        if (item == m_result.items.end())
            continue;
        item->second.trusted = trust;
        if (trust) {
            // Keeps the record that MarkTrusted clears from. A key that is noted twice, or noted
            // and later no longer trusted, does no harm there, since clearing a mark again changes
            // nothing.
            m_markedTrusted.push_back(key);
            trusted->AddError(item->second);
        } else {
            trusted->RemoveError(key);
        }
    }
    UpdateTrustButton();
}

// The file is written while the tree changes, since neither touches what the other does, and the click is done when
// both are. Nothing else writes the file meanwhile: this thread is busy, and a fix job keeps the window disabled.
void CDlgCheckResult::HideIgnoredItems(BOOL hide) {
    m_result.overview.hideIgnoredItems = hide;
    // The destructor waits for the thread on every way out of this function, also when the grid
    // throws. The thread uses a bare pointer to the model, which m_result keeps alive for that
    // time.
    struct Writer {
        CHandle thread;
        ~Writer() {
            if (thread)
                WaitForSingleObject(thread, INFINITE);
        }
    } writer;
    if (m_result.completed) {
        writer.thread =
            StartThread([model = m_result.model.get(), overview = m_result.overview] { model->SetOverview(overview); });
        // If no thread could be started, the overview is written here, before the tree changes.
        if (!writer.thread)
            m_result.model->SetOverview(m_result.overview);
    }
    m_grid.SetHideIgnored(hide);
}

// The overview band

void CDlgCheckResult::UpdateOverviewTexts() {
    const OverviewTexts texts = MakeOverviewTexts(m_result.overview, m_request.bigCategories, m_request.filter);
    m_counts.Clear();
    for (const auto& [text, style] : texts.counts)
        m_counts.AddString(text, style);
    // Entry 0 is the line that OnInitDialog adds before its first call of this function; only its
    // text is replaced.
    m_warning.ModifyText(0, texts.warning);
    m_counts.Redarw();
    m_warning.Redarw();
}

void CDlgCheckResult::UpdateTrustButton() {
    int count = 0;
    if (!m_request.trustListPath.IsEmpty()) {
        // Rules and single errors count together: 2 rules and 3 errors show 5. With none, the
        // button shows no number rather than 0.
        count = GetTrustRuleSet(m_request.trustListPath)->GetCount() +
                GetTrustErrorSet(m_request.trustListPath)->GetCount();
    }
    // The button's size can change with its number, for instance from 9 to 10, and only then is a
    // new layout needed.
    const CSize before = m_trustList.GetBtnSize();
    m_trustList.SetTextNumber(count > 0 ? CString::Formatted("%d", count) : CString());
    if (m_trustList.GetBtnSize() != before)
        LayoutControls();
    RedrawWindow(m_trustList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDlgCheckResult::OnSize(UINT type, int width, int height) {
    CSkinDlgBase::OnSize(type, width, height);
    LayoutControls();
}

void CDlgCheckResult::LayoutControls() {
    // A size message can arrive while the dialog is still being created. The sort button stands
    // for all the controls that DoDataExchange attaches.
    if (!GetSafeHwnd() || !m_sort.GetSafeHwnd())
        return;
    const CRect client = GetClientRect();
    const auto placeLine = [](CRichStatic& line, CPoint at) {
        line.MoveWindow({at, line.GetWindowRect().Size()});
        line.Redarw();
    };
    placeLine(m_counts, {client.left + 13, client.top + 90});
    // Sits 5 pixels below the counts, however high they are: counts 20 pixels high put it 115
    // below the client top.
    placeLine(m_warning, {client.left + 13, m_counts.GetWindowRect().Height() + client.top + 90 + 5});

    // The buttons are placed from right to left, each from its neighbour. In a client area 1000
    // wide starting at 0, the back button spans 959 to 987, sort 913 to 941, the trust button
    // starts at 855, collapse spans 787 to 815 and expand 738 to 766.
    const CRect back(client.right - 41, client.top + 96, client.right - 13, client.top + 124);
    CRect sort = back;
    sort.OffsetRect(-46, 0);
    const CSize trustSize = m_trustList.GetBtnSize();
    // The left and bottom edges stay fixed, so a larger button grows upwards and to the right.
    const CRect trust({sort.left - 58, client.top + 128 - trustSize.cy}, trustSize);
    const CRect collapse(trust.left - 68, client.top + 96, trust.left - 40, client.top + 124);
    CRect expand = collapse;
    expand.OffsetRect(-49, 0);
    m_back.MoveWindow(back);
    m_sort.MoveWindow(sort);
    m_trustList.MoveWindow(trust);
    m_collapse.MoveWindow(collapse);
    m_expand.MoveWindow(expand);

    // Fills what the overview band and the search bar leave: with a client height of 600, from 140
    // to 556.
    const CRect frame(client.left + kFrameInset, client.top + kOverviewBottom, client.right - kFrameInset,
                      client.bottom - kSearchBarHeight);
    m_gridFrame.MoveWindow(frame);
    // Must follow the move of the frame, since the columns are fitted to the width the grid has
    // after it.
    m_grid.FitColumns(m_grid.GetClientRect().Width());
    // The first layouts can run before CreateSearchBar.
    if (m_searchBar.GetSafeHwnd()) {
        m_searchBar.MoveWindow({client.left + kBandInset, client.bottom - kSearchBarHeight, client.right - kBandInset,
                                client.bottom - CSkinDlgBase::kBottomBorder});
        m_searchBar.HideIgnoredCheckBox(m_result.version == ResultFileVersion::V1);
    }
    m_grid.SetFocus();
}

BOOL CDlgCheckResult::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    // The bands use the same constants as LayoutControls; changing a height in one place only
    // would part the background from the controls on it.
    CGdiToolBox::DrawGraduateRect(
        *dc,
        {client.left + kBandInset, client.top + kOverviewTop, client.right - kBandInset, client.top + kOverviewBottom},
        kBandColors);
    CGdiToolBox::DrawGraduateRect(*dc,
                                  {client.left + kBandInset, client.bottom - kSearchBarHeight,
                                   client.right - kBandInset, client.bottom - CSkinDlgBase::kBottomBorder},
                                  kBandColors);
    return TRUE;
}

void CDlgCheckResult::PlaceWindow(const CRect* around) {
    CRect work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const CRect client = GetClientRect();
    // The window is only ever shrunk here. In a work area of 1920 by 1040 the limits are 1440 and
    // 832, so a client area of 1600 by 700 gives 1440 by 700.
    const CSize size(std::min(client.Width(), work.Width() * 3 / 4), std::min(client.Height(), work.Height() * 4 / 5));
    CRect placed({GetWindowRect().TopLeft()}, size);
    if (around)
        placed = CRect({around->CenterPoint().x - size.cx / 2, around->CenterPoint().y - size.cy / 2}, size);
    MoveWindow(placed, TRUE);
}

// Input

BOOL CDlgCheckResult::PreTranslateMessage(MSG* message) {
    // Neither key ends this window.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return TRUE;
    return CSkinDlgBase::PreTranslateMessage(message);
}

LRESULT CDlgCheckResult::OnBusy(WPARAM busy, LPARAM) {
    m_busy = busy != 0;
    // There are two separate reasons to be disabled, and the window takes input only when neither
    // holds. If a request ends while the host is still disabled, MirrorHostEnabled enables the
    // window later.
    EnableWindow(!m_busy && !m_disabledForHost);
    // Windows asks for the cursor when the mouse moves; posting the message changes it at once
    // under a resting mouse.
    PostMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return 0;
}

BOOL CDlgCheckResult::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (!m_busy)
        return CSkinDlgBase::OnSetCursor(window, hitTest, message);
    ::SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return TRUE;
}

void CDlgCheckResult::OnTimer(UINT_PTR id) {
    if (id == kHostMirrorTimer)
        MirrorHostEnabled();
    else
        CSkinDlgBase::OnTimer(id);
}

// While the host's main window takes no input, for a dialog of its own, neither does this one. The mirror undoes only
// its own disabling: not that of a request under way, nor that of a dialog that this window runs.
void CDlgCheckResult::MirrorHostEnabled() {
    // Also covers a host window that was never found or has gone.
    if (!IsWindow(m_hostWindow))
        return;
    const bool hostEnabled = ::IsWindowEnabled(m_hostWindow);
    if (!hostEnabled && IsWindowEnabled()) {
        m_disabledForHost = true;
        EnableWindow(FALSE);
    } else if (hostEnabled && m_disabledForHost) {
        // The flag is cleared even during a request, in which case the window stays disabled until
        // OnBusy reports the end.
        m_disabledForHost = false;
        if (!m_busy)
            EnableWindow(TRUE);
    }
    if (IsWindowEnabled())
        SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CDlgCheckResult::OnSortSettings() {
    m_sortDialog.SetDlgResHandle(GetOwnModuleHandle());
    m_sortDialog.SetLevels(m_result.levels);
    if (m_sortDialog.DoModal() != IDOK)
        return;
    // Starts as a copy of the current levels, so that an unchanged choice compares equal and costs
    // no rebuild.
    GroupingLevels chosen = m_result.levels;
    m_sortDialog.GetLevels(chosen);
    if (chosen == m_result.levels)
        return;
    m_result.levels = std::move(chosen);
    if (m_result.sortConf)
        m_result.sortConf->WriteLevels(m_result.levels);
    // RebuildTree passes this flag on to the grid, so it has to match the new levels first.
    m_result.defaultOrder = IsDefaultLevelOrder(m_result.levels);
    RebuildTree();
    // An earlier search belongs to the tree that has just been replaced.
    ResetSearchBar();
}

// The trust list of the project, over this window, which hides until it has gone. It deletes itself.
void CDlgCheckResult::OnTrustList() {
    if (m_request.trustListPath.IsEmpty())
        return;
    // Commits what TrustErrors has added or removed before the other window is given the path.
    GetTrustErrorSet(m_request.trustListPath)->Commit();
    CString newest;
    if (const std::shared_ptr<CKelvoraModel> model = GetKelvoraModel())
        newest = model->GetLatestResultPath();
    auto trustList = std::make_unique<CDlgTrustList>(this);
    trustList->SetResultFilePath(newest);
    trustList->SetTrustListPath(m_request.trustListPath);
    trustList->SetTrustListVersion(kTrustListVersion);
    trustList->SetCallback(m_request.host);
    trustList->SetCloseNotify(&m_trustListClosed);
    // Has to happen before the pointer is moved away in the next statement.
    m_trustListClosed.Watch(trustList.get());
    CDlgTrustList* const window = CreateTrustListWindow(std::move(trustList), this);
    // Returns before this window is hidden; otherwise no closing trust list would be there to show
    // it again.
    if (!window)
        return;
    ShowWindow(SW_HIDE);
    window->CenterWindow();
    window->ShowWindow(SW_SHOW);
}

void CDlgCheckResult::DoHelp() {
    CHyperLink::OpenLink(GetSettings().resultHelpUrl);
}

// Leaving

void CDlgCheckResult::Leave(Exit exit) {
    m_grid.DestroyTipWindow();
    // PostNcDestroy runs within this call, so everything is saved before the opener hears of it.
    DestroyWindow();
    ICheckService* const service = GetKelvoraService();
    // Copied to a local so that the lambda, which runs on another thread, need not touch this
    // object.
    IDlgKelvoraNotify* const notify = m_notify;
    if (!service || !notify)
        return;
    // The opener may delete this object meanwhile.
    service->RunOnUIThread(
        [notify, exit] {
            if (exit == Exit::Back)
                notify->OnResultWindowBack();
            else
                notify->Close();
        },
        TRUE);
}

void CDlgCheckResultDeleter::operator()(CDlgCheckResult* window) const {
    // With no notify set, Leave returns after destroying the window. This must come before the
    // close message.
    window->SetNotify(nullptr);
    // A window that was never created, or that the user has already closed, has no handle and goes
    // straight to the delete. Otherwise the send blocks until the window's own thread has run
    // Leave, so that thread must still be handling messages.
    if (const HWND handle = window->GetSafeHwnd(); IsWindow(handle))
        ::SendMessageA(handle, WM_CLOSE, 0, 0);
    delete window;
}
