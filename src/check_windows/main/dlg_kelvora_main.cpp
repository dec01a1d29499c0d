/*
 * Runs the main window of a check, which shows either the start page or the run page above a band
 * with version, rule date and trust link. InitCheck stores the project's data, and OnInitDialog
 * then builds the controls from it. The pages report back through the notify methods, which swap
 * the pages and lock or free the side links. The trust list is made on the host's thread through
 * CreateOnHostThread, while this thread waits and m_busy keeps a second request out. When a side
 * window closes, its handler refreshes the trust count and shows this window again.
 */
#include "check_windows/main/dlg_kelvora_main.h"

#include "afx/app.h"
#include "check/check_state.h"
#include "check/rule_downloader.h"
#include "foundation/call_thread.h"
#include "foundation/log.h"
#include "foundation/safe_wait.h"
#include "foundation/settings.h"
#include "foundation/text_util.h"
#include "foundation/window_stack.h"
#include "foundation/window_util.h"
#include "models/results/result_model.h"
#include "models/templates/template_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_rule_set.h"
#include "net/guide_mgr.h"
#include "net/net_base.h"
#include "resources/common.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "skin/message_box.h"

namespace {

constexpr int kTitleHeight = 80;
constexpr int kBandHeight = 32;
constexpr UINT_PTR kNotTopmostTimer = 1000;
constexpr UINT kNotTopmostMs = 600;
constexpr COLORREF kTemplateText = RGB(6, 112, 180);
// Grey, yet dark enough to read on the disabled face.
constexpr COLORREF kTemplateDisabledText = RGB(95, 104, 112);
constexpr COLORREF kTrustLinkColor = RGB(45, 130, 180);
constexpr TextStyle kVersionStyle{kInk, 12};

HWND GetGuideWindow() {
    return NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator::GetTavrunGuideMgr()->GetGuideWnd();
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgKelvoraMain, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgKelvoraMain, CSkinDlgBase)
    ON_WM_SIZE()
    ON_WM_TIMER()
    AFX_HANDLE(WM_CLOSE, self.CloseWindow())
    ON_MESSAGE(WM_REENTER_MODAL, &CDlgKelvoraMain::OnReenterModal)
    ON_MESSAGE(WM_STOP_FOR_EXIT, &CDlgKelvoraMain::StopForExit)
    ON_MESSAGE(WM_END_MAIN_WINDOW, &CDlgKelvoraMain::OnEndMainWindow)
    ON_MESSAGE(WM_DOWNLOAD_FAILED, &CDlgKelvoraMain::OnDownloadFailed)
    ON_MESSAGE(WM_ANSWER_QUERY, &CDlgKelvoraMain::OnAnswerQuery)
    ON_NOTIFY(HLN_CLICKED, IDC_TRUST_LINK, &CDlgKelvoraMain::OnTrustLinkClicked)
    ON_BN_CLICKED(IDC_TEMPLATE_BUTTON, &CDlgKelvoraMain::OnTemplateButton)
END_MESSAGE_MAP()

CDlgKelvoraMain::CDlgKelvoraMain(IKelvoraHost& host, std::shared_ptr<CKelvoraModel> model, CWnd* parent)
    : CSkinDlgBase(IDD_KELVORA_MAIN, parent, kTitleClose | kTitleHelp),
      m_host(host),
      m_model(std::move(model)),
      m_startPage(std::make_unique<CDlgKelvoraPre>(host, *m_model, *this, this)),
      m_runPage(std::make_unique<CDlgKelvoraRun>(host, *m_model, *this, this)),
      m_dialogParent(SafeHwnd(parent)),
      m_hostMainWindow(SafeHwnd(GetHostMainWindow())) {
    SetDlgResHandle(GetOwnModuleHandle());
}

CDlgKelvoraMain::~CDlgKelvoraMain() {
    // A host call still waiting in the queue must not run its function, which may refer to this
    // object.
    AbandonHostCall();
}

void CDlgKelvoraMain::InitCheck(const std::string& projectKey, const std::vector<DllFileInfo>& modules,
                                const Get_TemplateAndBigCategory_Res& recommended) {
    // Only the name is stored here, since the template button may not exist yet. OnInitDialog puts
    // it on the button, and a later caller has to use SetTemplateName as well.
    m_projectKey = projectKey;
    m_templateName = recommended.templateName;
    m_startPage->InitCheck(projectKey, modules, recommended);
}

void CDlgKelvoraMain::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_VERSION_TEXT, m_versionText);
    DDX_Control(exchange, IDC_RULE_DATE_TEXT, m_ruleDateText);
}

BOOL CDlgKelvoraMain::OnInitDialog() {
    SetWindowText("Kelvora");
    SetTitleHeight(kTitleHeight);
    const HINSTANCE module = GetOwnModuleHandle();
    SetBtnPicID(module, {IDP_TITLE_CLOSE, IDP_TITLE_MAXIMIZE, IDP_TITLE_RESTORE, IDP_TITLE_MINIMIZE, IDP_TITLE_HELP});
    SetShowTitleBarPic(module, IDP_TITLE_LEFT, IDP_TITLE_MIDDLE, IDP_TITLE_RIGHT);
    CSkinDlgBase::OnInitDialog();
    RuleDownloader::GetInstance()->SetFailedNotify(GetSafeHwnd(), WM_DOWNLOAD_FAILED);

    m_templateButton.Create("", WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_OWNERDRAW, {}, this, IDC_TEMPLATE_BUTTON);
    m_templateButton.SetPngPictures(module, IDP_TEMPLATE_BUTTON);
    m_templateButton.SetTextColor(kTemplateText, kTemplateDisabledText);
    m_templateButton.SetWindowText(m_templateName);

    m_startPage->Create(IDD_KELVORA_PRE, this);
    m_runPage->Create(IDD_KELVORA_RUN, this);
    ShowPage(*m_startPage, *m_runPage);
    UpdateVersionTexts();

    m_trustLink.Create("12354", WS_CHILD | WS_VISIBLE | SS_NOTIFY, {}, this, IDC_TRUST_LINK);
    m_trustLink.SetToolTipText("当前工程的信任列表");
    m_trustLink.SetUnderline(TRUE);
    m_trustLink.SetColours(kTrustLinkColor, kTrustLinkColor, kTrustLinkColor);
    UpdateTrustCount();
    m_startPage->UpdateStartButtons();
    // Comes after the pages and the trust link are created, because OnSize places nothing until
    // they all have windows.
    ResizeToDefault();

    // PostNcDestroy takes the window off the stack again.
    WindowStack::Push(GetSafeHwnd());
    if (const HWND guide = GetGuideWindow())
        ::EnableWindow(guide, FALSE);
    SetTimer(kNotTopmostTimer, kNotTopmostMs);
    // Centring follows the resize, as it depends on the final size.
    CenterWindow(CWnd::FromHandle(m_hostMainWindow));
    return TRUE;
}

void CDlgKelvoraMain::PostNcDestroy() {
    AbandonHostCall();
    WindowStack::Remove(GetSafeHwnd());
    CSkinDlgBase::PostNcDestroy();
}

void CDlgKelvoraMain::ShowPage(CDialog& shown, CDialog& hidden) {
    // The old page is hidden first, so that the two, which share one rectangle, are not seen
    // together.
    hidden.ShowWindow(SW_HIDE);
    shown.BringWindowToTop();
    shown.ShowWindow(SW_SHOW);
}

void CDlgKelvoraMain::OnSize(UINT type, int width, int height) {
    CSkinDlgBase::OnSize(type, width, height);
    // Size messages can arrive while the dialog is still being built. Moving a control that has no
    // window yet would fail.
    if (!m_runPage->GetSafeHwnd() || !m_startPage->GetSafeHwnd() || !m_trustLink.GetSafeHwnd())
        return;
    const CRect c = GetClientRect();
    const int titleBottom = c.top + GetTitleHeight();
    // The button is 140 by 25 and sits in the lower right of the title: in a client area 615 wide
    // it runs from 469 to 609.
    m_templateButton.MoveWindow({c.right - 146, titleBottom - 31, c.right - 6, titleBottom - 6});
    CRect pages = GetContentRect();
    // The pages give up the same height that OnEraseBkgndImpl paints as the bottom band.
    pages.bottom -= kBandHeight;
    m_startPage->MoveWindow(pages);
    m_runPage->MoveWindow(pages);
    const int textHeight = m_ruleDateText.GetWindowRect().Height();
    // Centres the texts in the band: a text 12 high gets (32 - 12) / 2 = 10 pixels above it.
    const int top = pages.bottom + (kBandHeight - textHeight) / 2;
    m_ruleDateText.MoveWindow({c.right - 170, top, c.right - 10, top + textHeight});
    // The version text is 120 wide and ends 6 pixels before the date, which is 160 wide.
    m_versionText.MoveWindow({c.right - 296, top, c.right - 176, top + textHeight});
    m_trustLink.MoveWindow({c.left + 15, top, c.left + 135, top + textHeight});
    m_trustLink.SetAutoSize(TRUE);
}

BOOL CDlgKelvoraMain::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    DrawBottomBand(dc, kBandHeight);
    return TRUE;
}

// Not while a window that this one owns is up: moved up, this window would cover it, for Wine does not move a box along
// with its owner when the box lives on another thread, as the host's does; and nobody could answer the box.
void CDlgKelvoraMain::OnTimer(UINT_PTR id) {
    // The flags keep position, size and activation, so the repeated call only takes the window out
    // of the topmost group.
    if (id == kNotTopmostTimer && GetSafeHwnd() && !HasOwnedWindowUp())
        SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool CDlgKelvoraMain::HasOwnedWindowUp() const {
    struct Search {
        HWND owner;
        bool found = false;
    } search{GetSafeHwnd()};
    // The callback has no captures, so the owner and the answer travel through the parameter.
    // Returning false at the first match ends the enumeration, and found keeps that match.
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            // A hidden owned window does not count, as it can neither be covered nor wait for an
            // answer.
            search.found = ::GetWindow(window, GW_OWNER) == search.owner && ::IsWindowVisible(window);
            return !search.found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CDlgKelvoraMain::ResizeToDefault() {
    const CRect window = GetWindowRect();
    // Keeps the top left corner and changes only the size.
    MoveWindow({window.TopLeft(), kDefaultSize});
}

void CDlgKelvoraMain::UpdateVersionTexts() {
    CString version, date;
    m_model->GetVersionInfo(version, date);
    m_versionText.Clear();
    m_versionText.AddString("版本号：" + version, kVersionStyle);
    m_versionText.Redarw();
    m_ruleDateText.Clear();
    m_ruleDateText.AddString(date.IsEmpty() ? CString("规则库更新日期：未知") : "规则库更新日期：" + date,
                             kVersionStyle);
    m_ruleDateText.Redarw();
}

void CDlgKelvoraMain::UpdateTrustCount() {
    const CString path = m_model->GetTrustListPath();
    // Trusted errors and trusted rules are added up: 3 errors and 2 rules show as 5. With none of
    // either, the link shows its words without a number.
    const int count = GetTrustErrorSet(path)->GetCount() + GetTrustRuleSet(path)->GetCount();
    m_trustLink.SetWindowText(count < 1 ? CString("已信任") : CString::Formatted("已信任(%d)", count));
    m_trustLink.SetAutoSize(TRUE);
    m_trustLink.ShowWindow(SW_SHOW);
}

void CDlgKelvoraMain::EnableSideLinks(BOOL enable) {
    if (m_templateButton.IsWindowEnabled() != enable)
        m_templateButton.EnableWindow(enable);
    // The link is hidden while its state changes and then shown again, and only on a real change,
    // so that repeated calls do not make it flicker.
    if (m_trustLink.IsWindowEnabled() != enable) {
        m_trustLink.ShowWindow(SW_HIDE);
        m_trustLink.EnableWindow(enable);
        m_trustLink.Invalidate();
        m_trustLink.ShowWindow(SW_SHOW);
    }
}

void CDlgKelvoraMain::SetTemplateName(const CString& name) {
    m_templateName = name;
    m_templateButton.SetWindowText(name);
}

void CDlgKelvoraMain::DoHelp() {
    CHyperLink::OpenLink(GetSettings().helpUrl);
}

// Pages

// The run page is set up before it shows, so that the last check's summary never flashes on it.
void CDlgKelvoraMain::OnStartCheck() {
    // The template and the trust list stay out of reach while a check runs. OnCheckFinished and
    // OnBackToStart free them again.
    EnableSideLinks(FALSE);
    m_startPage->ShowWindow(SW_HIDE);
    m_runPage->Start();
    ShowPage(*m_runPage, *m_startPage);
}

void CDlgKelvoraMain::OnBackToStart() {
    EnableSideLinks(TRUE);
    m_startPage->RefreshHistoryButton();
    ShowPage(*m_startPage, *m_runPage);
}

void CDlgKelvoraMain::OpenResultFile(const CString& path) {
    CCheckResultModel file(path);
    CheckResultOverview overview;
    // The page is switched only once the file has loaded and has categories, so a bad file leaves
    // the current page in place.
    if (!file.Load() || !file.GetOverview(overview))
        return;
    if (overview.categories.empty())
        return CLog4C::LogException("[EXCEPTION] : 查看上一次检查结果, 获取检查大类状态信息为空 ！！");
    ShowPage(*m_runPage, *m_startPage);
    m_runPage->SetResultPath(path);
    m_runPage->ShowFinishedResult(overview, TRUE);
}

void CDlgKelvoraMain::PostToMainWindow(const MSG* message) {
    // Posted and not sent, so the caller returns before the message is handled.
    PostMessage(message->message, message->wParam, message->lParam);
}

void CDlgKelvoraMain::OnRecheck() {
    const std::string key = AskHostText(m_host, &IKelvoraHost::GetProjectKey);
    // An empty key means that the host named no project. In that case, or with an unchanged key,
    // the loaded data stays and only the page changes.
    if (!key.empty() && key != m_projectKey) {
        const ProjectFiles files = AskProjectFiles(m_host);
        Get_TemplateAndBigCategory_Res recommended;
        // Without check data for the new project the window closes, as the old data belongs to
        // another project.
        if (!m_model->InitCheckInfo(key, files.dllInfos, recommended))
            return CloseWindow();
        m_model->LoadHistory(files.resultFiles);
        InitCheck(key, files.dllInfos, recommended);
        // InitCheck only takes in the data, so everything already on the screen has to be
        // refreshed by hand from here on.
        m_startPage->RefillTypeList();
        m_startPage->UpdateStartButtons();
        SetTemplateName(recommended.templateName);
        UpdateVersionTexts();
    }
    OnBackToStart();
}

// The side windows

BOOL CDlgKelvoraMain::CreateOnHostThread(std::function<void()> create) {
    // The wait below serves messages, so a click can lead back here before the first call is done.
    if (m_busy)
        return FALSE;
    // Both threads share ownership, so the record and its event outlive this window if it is
    // destroyed during the wait.
    const auto call = std::make_shared<HostThreadCall>();
    call->create = std::move(create);
    m_hostCall = call;
    m_busy = true;
    CNetBase::DispatchProc2MainThread([call] {
        if (!call->abandoned)
            AfxCallGuarded(call->create);
        // Set even when nothing was made, as the waiting thread has no time limit.
        call->done.SetEvent();
    });
    // Taken before the wait, because afterwards this object may be gone and asking it would
    // already be too late. When the watch has expired, no member may be touched.
    const auto lifetime = WatchLifetime();
    SafeWait(call->done, INFINITE, FALSE);
    if (lifetime.expired())
        return FALSE;
    m_hostCall.reset();
    m_busy = false;
    // The window can be destroyed while the object lives on. The call was then abandoned, and this
    // reports that as a failure.
    return !call->abandoned;
}

// The window has gone, or is going, before the host's thread came to make its side window.
void CDlgKelvoraMain::AbandonHostCall() {
    if (m_hostCall) {
        // The flag goes before the event, so that the woken thread finds the call marked as
        // abandoned. The host's thread reads the same flag before it starts creating.
        m_hostCall->abandoned = true;
        m_hostCall->done.SetEvent();
    }
}

void CDlgKelvoraMain::OnResultWindowBack() {
    // The page reads the result file again before the window reappears, so that it does not come
    // back with old figures.
    m_runPage->RefreshFromResultFile(0);
    UpdateTrustCount();
    ShowAgain();
}

// The trust list of the project, with the rules of its newest result. It lives on the host's thread, and deletes
// itself once it has told m_trustListClosed that it has gone.
void CDlgKelvoraMain::OnTrustLinkClicked(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_busy)
        return;
    // The host is asked for the project's files only when no result is known yet.
    if (m_model->GetLatestResultPath().IsEmpty())
        m_model->LoadHistory(AskProjectFiles(m_host).resultFiles);
    auto trustList = std::make_unique<CDlgTrustList>(GetDialogParent(TRUE));
    trustList->SetResultFilePath(m_model->GetLatestResultPath());
    trustList->SetTrustListPath(m_model->GetTrustListPath());
    trustList->SetTrustListVersion(kTrustListVersion);
    trustList->SetCallback(&m_host);
    trustList->SetCloseNotify(&m_trustListClosed);
    // The adapter needs the pointer now, as ownership moves away inside the call below.
    m_trustListClosed.Watch(trustList.get());
    // The local pointer is captured by reference, which relies on this frame waiting until the
    // function has run. If it never runs, the dialog is still owned here and is deleted on return.
    CreateOnHostThread([this, &trustList] {
        if (CDlgTrustList* const window = CreateTrustListWindow(std::move(trustList), GetHostMainWindow())) {
            window->ShowWindow(SW_SHOW);
            // Reached only when the list has a window. Otherwise this window stays visible, as no
            // closing list would bring it back.
            HideForChild();
        }
    });
}

void CDlgKelvoraMain::OnTrustListClosed() {
    UpdateTrustCount();
    ShowAgain();
}

// The template manager joins here, with the data fetched.
void CDlgKelvoraMain::OnTemplateButton() {
    ZQTTemplUIInitData data;
    // Without its data the manager is not opened, and the current template stays.
    if (!CZQTTemplModel::Instance()->GetMainFrmInitData(data))
        return;
    // The teardown may destroy this window, and so the manager, meanwhile: nothing here follows DoModal.
    const CAutoSetResHandle resources;
    CDlgZQTTemplet manager(data, this, this);
    manager.DoModal();
}

void CDlgKelvoraMain::OnTemplateApplied(const RecommendTemplInfo& applied,
                                        const std::vector<KelvoraBigCategoryInfo>& categories) {
    // The button and the start page hold the template separately, so both have to be told.
    SetTemplateName(applied.templateName);
    m_startPage->SetTemplate(applied, categories);
}

void CDlgKelvoraMain::OnAppliedTemplateNameChanged(const CString& name) {
    // Only the name differs, so the start page keeps its categories and the user's choices.
    SetTemplateName(name);
}

// Sent by the download's thread. The user is told nothing: the start page comes back.
LRESULT CDlgKelvoraMain::OnDownloadFailed(WPARAM, LPARAM) {
    // Goes through the run page's own stop.
    m_runPage->OnStop(TRUE);
    return 0;
}
