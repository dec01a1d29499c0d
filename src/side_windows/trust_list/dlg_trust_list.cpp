/*
 * Runs the trust list window, with one tab for ignored errors and one for trusted rules of the
 * same list. OnInitDialog loads both sets and fills a grid from each, so the path and version must
 * be set before the window is created. Changes come in through TrustErrors and TrustRules and stay
 * in the open error edit and in the rule data until SaveChanges writes them. OK, Cancel and the
 * close button all lead to DestroyWindow, and PostNcDestroy then tells the listener and deletes
 * the object.
 */
#include "side_windows/trust_list/dlg_trust_list.h"

#include "check/check_state.h"
#include "foundation/log.h"
#include "foundation/window_stack.h"
#include "models/trust/trust_error_set.h"
#include "net/net_base.h"
#include "resources/look.h"
#include "resources/module.h"
#include "resources/trust_list.h"
#include "side_windows/trust_list/trust_list_header.h"
#include "side_windows/trust_list/trust_list_tab_bar_item.h"
#include "skin/message_box.h"

namespace {

constexpr UINT kTabBarId = 20001;
constexpr UINT kErrorGridId = 20002;
constexpr UINT kRuleGridId = 20003;

constexpr int kToolTipWidth = 500;
constexpr int kRuleColumnWidth = 140;
constexpr int kFilterWidth = 80;
constexpr COLORREF kTabBand = 0xF0E6C8;
constexpr int kBottomBandHeight = 44;

constexpr TextStyle kInfoMark{0x0F72F7, 12};
constexpr TextStyle kInfo{0x444444, 12};

// The values are the combo box indexes of kFilters, so both must keep the same order.
enum Filter : int { kShowAll, kShowTrusted, kShowUntrusted };
constexpr const char* kFilters[] = {"显示全部", "已信任", "未信任"};

// Where the window's parts go in a client area.
struct Layout {
    CRect tabBar, info, grids, ok, cancel;
    CPoint filter;
    CRect tabBand;  // behind the tabs
};

// Used for placing the controls and for painting the tab band, so the two agree. In a client area
// of 600 by 400, the grids take 2 to 598 across and 84 to 355 down, above the buttons, which start
// at 366.
Layout LayOutIn(const CRect& c) {
    return {
        .tabBar = {c.left + 10, c.top + 55, c.left + 210, c.top + 83},
        .info = {c.right - 267, c.top + 65, c.right - 7, c.top + 83},
        .grids = {c.left + 2, c.top + 84, c.right - 2, c.bottom - 45},
        .ok = {c.right - 210, c.bottom - 34, c.right - 130, c.bottom - 10},
        .cancel = {c.right - 100, c.bottom - 34, c.right - 20, c.bottom - 10},
        .filter = {c.left + 20, c.bottom - 34},
        .tabBand = {c.left + 2, c.top + 50, c.right - 2, c.top + 83},
    };
}

// Sizing can happen before the controls exist, so those without a window are passed over.
void MoveIfThere(CWnd& window, const CRect& rect) {
    if (window.GetSafeHwnd())
        window.MoveWindow(rect);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgTrustList, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgTrustList, CSkinDlgBase)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_TRUST_OK, &CDlgTrustList::OnOK)
    ON_BN_CLICKED(IDC_TRUST_CANCEL, &CDlgTrustList::OnCancel)
    ON_CONTROL(CBN_SELCHANGE, IDC_TRUST_FILTER, &CDlgTrustList::OnFilterChanged)
END_MESSAGE_MAP()

CDlgTrustList::CDlgTrustList(CWnd* parent)
    : CSkinDlgBase(IDD_TRUST_LIST, parent, kTitleClose | kTitleMaximize | kTitleMinimize) {
    SetDlgResHandle(GetOwnModuleHandle());
}

// The path is kept twice: the error tab and the log messages use the window's copy, the rules are
// loaded and saved through m_ruleData's.
void CDlgTrustList::SetTrustListPath(const CString& path) {
    m_trustListPath = path;
    m_ruleData.SetTrustListPath(path);
}

void CDlgTrustList::SetTrustListVersion(const CString& version) {
    m_trustListVersion = version;
    m_ruleData.SetVersion(version);
}

void CDlgTrustList::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_TRUST_OK, m_btnOK);
    DDX_Control(exchange, IDC_TRUST_CANCEL, m_btnCancel);
    DDX_Control(exchange, IDC_TRUST_INFO, m_infoText);
    DDX_Control(exchange, IDC_TRUST_FILTER, m_filter);
}

BOOL CDlgTrustList::OnInitDialog() {
    CNetBase::WriteLocalFunctionUseLog("Kelvora信任列表");
    CSkinDlgBase::OnInitDialog();
    SetWindowText("信任列表");
    UsePrimaryLook(m_btnOK);
    UsePlainLook(m_btnCancel);
    m_infoText.AddString("*", kInfoMark);
    m_infoText.AddString("已信任的规则\\忽略的错误将不会再进行检查", kInfo);
    m_infoText.Redarw();

    CreateTabBar();
    CreateErrorGrid();
    CreateRuleGrid();
    InitErrorTab();
    InitRuleTab();
    // From here on the scroll windows are what ShowTab shows or hides and LayOut moves; the grids
    // are addressed for their focus and columns.
    AttachScrollBars(m_errorScrollWnd, *m_errorGrid);
    AttachScrollBars(m_ruleScrollWnd, *m_ruleGrid);
    for (const char* filter : kFilters)
        m_filter.AddString(filter);
    m_filter.SetCurSel(kShowAll);

    ShowTab();
    LayOut(GetClientRect());
    // The handle is kept because PostNcDestroy needs it to leave the stack, when the window itself
    // is already gone.
    m_stackedWindow = GetSafeHwnd();
    WindowStack::Push(m_stackedWindow);
    return TRUE;
}

void CDlgTrustList::CreateTabBar() {
    m_tabBar = std::make_unique<CTabBar>();
    m_tabBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, {}, this, kTabBarId);
    m_tabBar->AddItem(boost::make_shared<CTrustListTabBarItem>("忽略错误"));
    m_tabBar->AddItem(boost::make_shared<CTrustListTabBarItem>("信任规则"));
    m_tabBar->SetCurSel(m_currentTab);
    // Set last, so that choosing the starting tab cannot call OnTabChanged while the grids are
    // still missing.
    m_tabBar->SetNotify(this);
}

void CDlgTrustList::CreateErrorGrid() {
    m_errorGrid = std::make_unique<CResultTreeGrid>(this);
    m_errorGrid->SetHeader(boost::make_shared<CTrustListHeader>());
    m_errorGrid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {}, this, kErrorGridId);
    m_errorGrid->SetResultFileDirector(this);
    m_errorGrid->SetRestoreDirector(this);
    m_errorGrid->SetCallback(m_host);
    m_errorGrid->SetToolTipMaxWidth(kToolTipWidth);
}

void CDlgTrustList::CreateRuleGrid() {
    m_ruleGrid = std::make_unique<CTrustTreeGrid>();
    m_ruleGrid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {}, this, kRuleGridId);
    m_ruleGrid->SetRuleDirector(this);
    m_ruleGrid->SetHost(m_host);
}

void CDlgTrustList::InitErrorTab() {
    m_errorGrid->InitColumns([](const CString& caption) { return std::make_unique<CTrustListHeaderItem>(caption); });
    m_errorSet = GetTrustErrorSet(m_trustListPath, m_trustListVersion);
    // The snapshot also keeps errors that are removed during this session, so that TrustErrors can
    // find them by key and add them again.
    m_errorSnapshot = m_errorSet->GetErrors();
    // Opens the edit that later additions and removals go into. Each way out of the window ends it
    // with CancelEdit, after a Commit as well.
    m_errorSet->BeginEdit();
    m_errorGrid->SetTrustMode(true);
    m_errorGrid->BuildTree(m_errorSnapshot, DefaultGroupingLevels(), false, false);
    m_errorGrid->SetColorScheme(kTrustGridColors);
}

void CDlgTrustList::InitRuleTab() {
    for (const char* caption : {"类型 · 构件", "信任规则"})
        m_ruleGrid->InsertColumn(m_ruleGrid->GetColumnCount(), {caption, LVCFMT_LEFT, kRuleColumnWidth});
    // Remembered for SaveChanges: after a failed load the rules in memory are not those of the
    // list, and saving them would overwrite it.
    m_rulesLoaded = m_ruleData.Load();
    m_ruleGrid->FillRuleTree(m_ruleData.GetRuleStates());
}

// Both grids share one rectangle, so one is hidden whenever the other is shown. The filter works
// on rules and appears with them; an unknown tab index changes nothing.
void CDlgTrustList::ShowTab() {
    if (m_currentTab != kErrorTab && m_currentTab != kRuleTab)
        return;
    const bool errors = m_currentTab == kErrorTab;
    m_ruleScrollWnd.ShowWindow(errors ? SW_HIDE : SW_SHOW);
    m_filter.ShowWindow(errors ? SW_HIDE : SW_SHOW);
    m_errorScrollWnd.ShowWindow(errors ? SW_SHOW : SW_HIDE);
    if (errors)
        m_errorGrid->SetFocus();
    else
        m_ruleGrid->SetFocus();
}

void CDlgTrustList::OnTabChanged(int index) {
    if (index == m_currentTab)
        return;
    m_currentTab = index;
    ShowTab();
}

void CDlgTrustList::OnSize(UINT type, int width, int height) {
    CSkinDlgBase::OnSize(type, width, height);
    LayOut(GetClientRect());
}

void CDlgTrustList::LayOut(const CRect& client) {
    const Layout layout = LayOutIn(client);
    if (m_tabBar)
        MoveIfThere(*m_tabBar, layout.tabBar);
    MoveIfThere(m_infoText, layout.info);
    MoveIfThere(m_errorScrollWnd, layout.grids);
    MoveIfThere(m_ruleScrollWnd, layout.grids);
    MoveIfThere(m_btnOK, layout.ok);
    MoveIfThere(m_btnCancel, layout.cancel);
    // Only the place and width are set; the combo box keeps the height it has.
    if (m_filter.GetSafeHwnd()) {
        const CRect filter = m_filter.GetWindowRect();
        m_filter.MoveWindow({layout.filter, CSize(kFilterWidth, filter.Height())});
    }

    const int width = layout.grids.Width();
    if (m_errorGrid)
        m_errorGrid->FitColumns(width);
    // Both columns must exist before their widths are set, and sizing may come earlier. For a grid
    // area 596 wide they get 149 and 447 - 17 = 430.
    if (m_ruleGrid && m_ruleGrid->GetColumnCount() == 2) {
        m_ruleGrid->SetColumnWidth(kRuleCaptionColumn, width / 4);
        m_ruleGrid->SetColumnWidth(kTrustRuleColumn, 3 * width / 4 - 17);
    }
}

BOOL CDlgTrustList::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    // Painted after the base class, whose background would otherwise cover the bands.
    dc->FillSolidRect(LayOutIn(client).tabBand, kTabBand);
    DrawBottomBand(dc, kBottomBandHeight);
    return TRUE;
}

// Rebuilds the tree from m_ruleData, which already contains changes not yet saved. Without a
// selection the tree stays as it is.
void CDlgTrustList::OnFilterChanged() {
    TrustRuleTree shown;
    switch (m_filter.GetCurSel()) {
    case kShowAll:
        shown = m_ruleData.GetRuleStates();
        break;
    case kShowTrusted:
        shown = m_ruleData.GetTrustedRules();
        break;
    case kShowUntrusted:
        shown = m_ruleData.GetUntrustedRules();
        break;
    default:
        return;
    }
    m_ruleGrid->FillRuleTree(shown);
}

BOOL CDlgTrustList::TrustRules(const TrustRulePath& path, BOOL trust) {
    // Makes OnClose ask before the change is dropped.
    m_modified = true;
    return trust ? m_ruleData.TrustRules(path) : m_ruleData.UntrustRules(path);
}

void CDlgTrustList::TrustErrors(const ErrorKeys& keys, BOOL trust) {
    m_modified = m_listChanged = true;
    for (const CString& key : keys) {
        if (trust) {
            // Only keys are passed in, while the error set needs the whole error to add it, so
            // that is taken from the snapshot.
            const auto found = m_errorSnapshot.find(key);
            if (found == m_errorSnapshot.end())
                return;
            m_errorSet->AddError(found->second);
        } else if (!m_errorSet->RemoveError(key)) {
            return;
        }
    }
}

// Errors and rules are saved independently: a failure of one is logged and does not stop the
// other, and the window closes in either case.
void CDlgTrustList::SaveChanges() {
    if (!m_errorSet->Commit())
        CLog4C::LogInfo("[ERROR]: save trusted errors to %s failed!", m_trustListPath);
    m_errorSet->CancelEdit();
    if (m_rulesLoaded && !m_ruleData.Save())
        CLog4C::LogInfo("[ERROR]: save trusted rules to %s failed!", m_trustListPath);
}

// Only the error edit has to be undone. The rule changes exist in this window's own m_ruleData and
// vanish with it.
void CDlgTrustList::DropChanges() {
    m_errorSet->CancelEdit();
}

// DestroyWindow ends in PostNcDestroy, which deletes this object, so it must stay the last
// statement here, in OnCancel and in OnClose.
void CDlgTrustList::OnOK() {
    SaveChanges();
    DestroyWindow();
}

// Drops changes without asking; the question belongs to OnClose.
void CDlgTrustList::OnCancel() {
    DropChanges();
    DestroyWindow();
}

void CDlgTrustList::OnClose() {
    // InSendMessage is true while a message sent by another thread is handled. That thread is
    // blocked until this handler returns, which PostNcDestroy has to know before it waits for
    // anything.
    const bool fromOtherThread = InSendMessage();
    if (!m_modified) {
        DropChanges();
    } else {
        switch (QVMessageBox(this, "是否保存对信任列表的修改?", "Varekio", MB_YESNOCANCEL)) {
        case IDYES:
            SaveChanges();
            break;
        case IDNO:
            DropChanges();
            break;
        default:
            // Cancel keeps the window, its changes and the open edit.
            return;
        }
    }
    // Set only once the window is sure to close, so a cancelled close leaves no mark on a later
    // one.
    m_closedFromOtherThread = fromOtherThread;
    DestroyWindow();
}

void CDlgTrustList::PostNcDestroy() {
    CSkinDlgBase::PostNcDestroy();
    // Also when the window went with its owner: what was not saved is dropped.
    if (m_errorSet)
        m_errorSet->CancelEdit();
    // A wait for the thread that is waiting for this window would never end.
    if (m_closeNotify && !m_closedFromOtherThread) {
        // A local copy, so that the callback captures the listener and not this object.
        ITrustListCloseNotify* const notify = m_closeNotify;
        ICheckService* const service = GetKelvoraService();
        // Without the library's UI thread there is no main window either, and the result window lives on this one.
        if (!service || !service->RunOnUIThread([notify] { notify->OnTrustListClosed(); }, TRUE))
            notify->OnTrustListClosed();
    }
    WindowStack::Remove(m_stackedWindow);
    // The window owns its object once created, so nothing may touch a member after this.
    delete this;
}

// Takes over the object and returns a pointer that does not own it, valid until the window is
// destroyed; null when creation failed.
CDlgTrustList* CreateTrustListWindow(std::unique_ptr<CDlgTrustList> window, CWnd* parent) {
    // A window that was made and then failed at once has deleted its object already.
    const std::weak_ptr<const void> life = window->WatchLifetime();
    // From here PostNcDestroy deletes the object, so the unique_ptr has to let go of it.
    if (window->Create(IDD_TRUST_LIST, parent))
        return window.release();
    CLog4C::LogInfo("[ERROR]: create trust list window failed!");
    // An expired lifetime means PostNcDestroy has already run, and release prevents a second
    // delete. If the object is still alive, the unique_ptr deletes it on return.
    if (life.expired())
        (void)window.release();
    return nullptr;
}
