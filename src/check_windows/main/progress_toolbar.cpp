/*
 * Runs the strip with the animation, status text, progress bar and buttons of a check in progress.
 * ShowRunning and ShowPaused both pass through ShowState, which records the state that ShowToggle
 * and later resizes read. A click on pause or continue only notifies the page; the look changes
 * when ShowRunning or ShowPaused is called. Cancel is the one request that first takes the
 * floor-switch event and asks the user.
 */
#include "check_windows/main/progress_toolbar.h"

#include "check/check_state.h"
#include "foundation/log.h"
#include "foundation/text_util.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "skin/message_box.h"
#include "skin/skin_dialog.h"

namespace {

constexpr TextStyle kStatusStyle{kInk, 12, FW_BOLD};
constexpr CSize kButtonSize{60, 25};
constexpr int kGap = 15;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgCheckProgressToolbar, CQvDlgBase)

BEGIN_MESSAGE_MAP(CDlgCheckProgressToolbar, CQvDlgBase)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_CANCEL_CHECK, &CDlgCheckProgressToolbar::OnCancelCheck)
    ON_BN_CLICKED(IDC_PAUSE_CHECK, &CDlgCheckProgressToolbar::OnPauseCheck)
    ON_BN_CLICKED(IDC_CONTINUE_CHECK, &CDlgCheckProgressToolbar::OnContinueCheck)
END_MESSAGE_MAP()

CDlgCheckProgressToolbar::CDlgCheckProgressToolbar(IDlgKelvoraRunNotify& notify, CWnd* parent)
    : CQvDlgBase(IDD_PROGRESS_TOOLBAR, parent), m_notify(notify) {
    SetDlgResHandle(GetOwnModuleHandle());
}

// The progress bar is absent here, because OnInitDialog creates it in code.
void CDlgCheckProgressToolbar::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_PROGRESS_ANIMATION, m_animation);
    DDX_Control(exchange, IDC_PAUSE_CHECK, m_pause);
    DDX_Control(exchange, IDC_CONTINUE_CHECK, m_continue);
    DDX_Control(exchange, IDC_CANCEL_CHECK, m_cancel);
    DDX_Control(exchange, IDC_PROGRESS_STATUS, m_status);
}

BOOL CDlgCheckProgressToolbar::OnInitDialog() {
    CQvDlgBase::OnInitDialog();
    m_status.Clear();
    m_status.AddString("正在检查", kStatusStyle);
    m_status.Redarw();
    // The template's control only marks a place. Its rectangle is read before it is destroyed, and
    // m_progress is then created there under the same identifier. The size is kept for OnSize,
    // which works out the position anew.
    const CRect place = GetControlRect(IDC_PROGRESS_BAR);
    m_progressSize = place.Size();
    ::DestroyWindow(::GetDlgItem(GetSafeHwnd(), IDC_PROGRESS_BAR));
    m_progress.Create("", WS_CHILD | WS_VISIBLE, place, this, IDC_PROGRESS_BAR);
    m_progress.SetBitmp(GetOwnModuleHandle(), IDB_PROGRESS_BAR);
    const HINSTANCE module = GetOwnModuleHandle();
    m_pause.SetButtonBitmaps(module, IDP_PAUSE_CHECK);
    m_continue.SetButtonBitmaps(module, IDP_CONTINUE_CHECK);
    m_cancel.SetButtonBitmaps(module, IDP_CANCEL_CHECK);
    return TRUE;
}

void CDlgCheckProgressToolbar::ShowState(UINT animation, const CString& status, bool paused) {
    // A picture that does not load is skipped, and the text, bar and buttons still take on the new
    // state.
    if (m_animation.Load(GetOwnModuleHandle(), animation))
        m_animation.Draw();
    m_status.Clear();
    m_status.AddString(status, kStatusStyle);
    m_status.Redarw();
    m_progress.EnableCtrl(!paused);
    // Has to be set before ShowToggle, which picks the button from it: true shows continue and
    // hides pause.
    m_paused = paused;
    ShowToggle();
}

// Pause and continue share one place. The one that goes is hidden before the other shows, so that the two are never
// up at once, nor seen so by another thread that finds the new one.
void CDlgCheckProgressToolbar::ShowToggle() {
    CWnd& shown = m_paused ? m_continue : m_pause;
    CWnd& hidden = m_paused ? m_pause : m_continue;
    hidden.ShowWindow(SW_HIDE);
    shown.ShowWindow(SW_SHOW);
}

void CDlgCheckProgressToolbar::ShowRunning() {
    ShowState(IDG_CHECK_RUNNING, "正在检查", false);
}

void CDlgCheckProgressToolbar::ShowPaused() {
    ShowState(IDG_CHECK_PAUSED, "检查已暂停", true);
}

// Ends in ShowRunning, so a strip left paused by an earlier check starts again with the pause
// button and an enabled bar.
void CDlgCheckProgressToolbar::Reset() {
    m_progress.SetText("");
    m_progress.SetPos(0);
    ShowRunning();
}

void CDlgCheckProgressToolbar::SetProgress(int percent, const CString& text) {
    m_progress.SetText(text);
    m_progress.SetPos(percent);
}

// The host cannot switch floors while the question is open, and a cancel is refused while it does.
void CDlgCheckProgressToolbar::OnCancelCheck() {
    const CEvent& floorSwitch = GetFloorSwitchEvent();
    // A wait of zero only tries the event, so the UI thread does not block on a floor switch.
    // Success takes the event, which must then be set again, or later switches and cancels would
    // find it taken.
    if (!floorSwitch.Wait(0)) {
        CLog4C::LogInfo("[ERROR]: Ignore user cancel request,because switching floor is processing.");
        return;
    }
    CLog4C::LogDebug("[INFO]: Accept user cancel request.");
    // Messages are still handled while the question is open, so this bar may be destroyed before
    // the answer comes. The watch is taken beforehand and tested before m_notify is used.
    const auto lifetime = WatchLifetime();
    const int answer = QVMessageBox(this, "正在进行Kelvora，您确定取消吗？", kCompanyName, MB_OKCANCEL);
    // Set on either answer, and before OnStop, so the event is free while the check is stopped. It
    // is reached through a local reference, as the members may be gone by now.
    floorSwitch.SetEvent();
    if (answer != IDCANCEL && !lifetime.expired())
        m_notify.OnStop(FALSE);
}

void CDlgCheckProgressToolbar::OnSize(UINT, int, int) {
    Default();
    // A size message can arrive during creation, before the controls are bound.
    if (!m_animation.GetSafeHwnd() || !m_status.GetSafeHwnd())
        return;
    const CRect c = GetClientRect();
    m_animation.MoveWindow({c.left + 10, c.top + 3, c.left + 74, c.top + 67});
    const CRect status = m_status.GetWindowRect();
    m_status.MoveWindow({CPoint(c.left + 89, c.top + 16), status.Size()});
    const CRect bar(CPoint(c.left + 89, c.top + 16 + status.Height() + 6), m_progressSize);
    m_progress.MoveWindow(bar);
    // Both buttons get one rectangle, measured from the bar. With the client area at 0,0, a status
    // 20 high and a bar of 300 by 16, the bar has top 16 + 20 + 6 = 42 and right 389. The toggle
    // then starts at 389 + 15 = 404 across and 42 + 8 - 14 = 36 down, and cancel at 464 + 15 = 479
    // across.
    const CRect toggle(CPoint(bar.right + kGap, bar.top + bar.Height() / 2 - 14), kButtonSize);
    m_pause.MoveWindow(toggle);
    m_continue.MoveWindow(toggle);
    ShowToggle();
    m_cancel.MoveWindow({CPoint(toggle.right + kGap, toggle.top), kButtonSize});
}

// TRUE tells Windows that the background is done, so it does not erase the strip again.
BOOL CDlgCheckProgressToolbar::OnEraseBkgnd(CDC* dc) {
    CRect strip = GetClientRect();
    strip.DeflateRect(CSkinDlgBase::kSideBorder, 0);
    CGdiToolBox::DrawGraduateRect(*dc, strip, kToolbarStrip);
    return TRUE;
}

// A key that TakePageKeys takes stops here, since || then skips the base class; Enter and Escape
// thus do not reach the dialog's default OK and Cancel.
BOOL CDlgCheckProgressToolbar::PreTranslateMessage(MSG* message) {
    return TakePageKeys(message, [this](const MSG* key) { m_notify.OnForwardMessage(key); }) ||
           CQvDlgBase::PreTranslateMessage(message);
}
