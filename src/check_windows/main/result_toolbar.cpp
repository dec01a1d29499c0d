/*
 * Shows the outcome of a check in two lines and lets the user open the findings under a filter or
 * check again. The current filter is kept as a menu command: SetFilterMenu picks it from the
 * counts, a menu choice replaces it, and a click on the button itself repeats it. The picture is
 * set along with the command, so the button shows what a click will open.
 */
#include "check_windows/main/result_toolbar.h"

#include "resources/main_window.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "skin/skin_dialog.h"

namespace {

constexpr COLORREF kBlue = RGB(45, 136, 193);
constexpr int kDropdownWidth = 22;
constexpr int kButtonHeight = 35;

struct FilterMenuItem {
    UINT command;
    UINT picture;
    const char* text;
};

// SetFilterMenu pairs these entries with its flags by index, so an entry that is moved or added
// needs its flag moved or added too.
constexpr FilterMenuItem kFilterMenu[] = {
    {ID_VIEW_ALL_ERRORS, IDP_VIEW_ALL_ERRORS, "查看全部错误"},
    {ID_VIEW_CERTAIN_ERRORS, IDP_VIEW_CERTAIN_ERRORS, "查看确定错误"},
    {ID_VIEW_SUSPECTED_ERRORS, IDP_VIEW_SUSPECTED_ERRORS, "查看疑似错误"},
    {ID_VIEW_REMINDERS, IDP_VIEW_REMINDERS, "查看提醒信息"},
};

}  // namespace

// Relies on the menu commands being consecutive and in the order of ResultFilter. A filter of
// value 2 becomes ID_VIEW_ALL_ERRORS + 2, and FilterOf gets the 2 back by subtraction.
UINT CLookErrorMenuBtn::CommandOf(ResultFilter filter) {
    return ID_VIEW_ALL_ERRORS + static_cast<UINT>(filter);
}

// Expects a command from the menu's range; a smaller one would wrap round, as the subtraction is
// unsigned.
ResultFilter CLookErrorMenuBtn::FilterOf(UINT command) {
    return static_cast<ResultFilter>(command - ID_VIEW_ALL_ERRORS);
}

// A command that is not in the table leaves the picture as it was.
void CLookErrorMenuBtn::SetPicture(UINT command) {
    for (const FilterMenuItem& item : kFilterMenu) {
        if (item.command == command)
            LoadPngPictures(GetOwnModuleHandle(), item.picture);
    }
}

IMPLEMENT_DYNAMIC(CDlgCheckResultToolbar, CQvDlgBase)

BEGIN_MESSAGE_MAP(CDlgCheckResultToolbar, CQvDlgBase)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_RECHECK, &CDlgCheckResultToolbar::OnRecheckButton)
    ON_BN_CLICKED(IDC_VIEW_ERRORS, &CDlgCheckResultToolbar::OnViewDetails)
    ON_COMMAND_RANGE(ID_VIEW_ALL_ERRORS, ID_VIEW_REMINDERS, &CDlgCheckResultToolbar::OnFilterCommand)
END_MESSAGE_MAP()

CDlgCheckResultToolbar::CDlgCheckResultToolbar(IDlgKelvoraRunNotify& notify, CWnd* parent)
    : CQvDlgBase(IDD_RESULT_TOOLBAR, parent), m_notify(notify), m_filterCommand(ID_VIEW_CERTAIN_ERRORS) {
    SetDlgResHandle(GetOwnModuleHandle());
}

void CDlgCheckResultToolbar::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_SUMMARY_FIRST, m_firstLine);
    DDX_Control(exchange, IDC_SUMMARY_SECOND, m_secondLine);
    DDX_Control(exchange, IDC_VIEW_ERRORS, m_viewErrors);
    DDX_Control(exchange, IDC_RECHECK, m_recheck);
}

BOOL CDlgCheckResultToolbar::OnInitDialog() {
    CQvDlgBase::OnInitDialog();
    m_viewErrors.SetDropdownWidth(kDropdownWidth);
    m_viewErrors.SetPicture(m_filterCommand);
    m_recheck.SetButtonBitmaps(GetOwnModuleHandle(), IDP_RECHECK);
    return TRUE;
}

// Each line is cleared and built anew, so a later call replaces the text. With 3 errors, 5 floors
// and 120 items the lines read 确定错误3个 and 共检查5个楼层，120个项目.
void CDlgCheckResultToolbar::SetSummary(int, int errors, int, int floors, int items) {
    const auto count = [](int value) { return CString::Formatted("%d", value); };
    m_firstLine.Clear();
    m_firstLine.AddString("确定错误", {kBlue, 14, FW_BOLD});
    m_firstLine.AddString(count(errors), {kErrorRed, 14, FW_BOLD});
    m_firstLine.AddString("个", {kBlue, 14, FW_BOLD});
    m_firstLine.Redarw();
    m_secondLine.Clear();
    m_secondLine.AddString("共检查", {kInk, 12});
    m_secondLine.AddString(count(floors), {kBlue, 13, FW_BOLD});
    m_secondLine.AddString("个楼层，", {kInk, 12});
    m_secondLine.AddString(count(items), {kBlue, 13, FW_BOLD});
    m_secondLine.AddString("个项目", {kInk, 12});
    m_secondLine.Redarw();
}

void CDlgCheckResultToolbar::SetFilterMenu(int errors, int suspected, int reminders) {
    const bool any = errors > 0 || suspected > 0 || reminders > 0;
    // One flag for each entry of kFilterMenu, in its order. Counts of 0 errors, 2 suspected and 0
    // reminders give true, false, true, false.
    const bool enabled[] = {any, errors > 0, suspected > 0, reminders >= 1};
    // Without this, a second call would add the entries again below the old ones.
    m_viewErrors.ClearMenuItems();
    for (size_t i = 0; i < std::size(kFilterMenu); ++i)
        m_viewErrors.AddMenuItem(kFilterMenu[i].command, kFilterMenu[i].text, enabled[i]);
    m_viewErrors.EnableWindow(any);
    // Certain errors are the default. When there are none but something else was found, as with 0,
    // 2 and 0, a click shows everything instead. With no findings the default stays, but the
    // button is disabled.
    m_filterCommand = any && errors <= 0 ? ID_VIEW_ALL_ERRORS : ID_VIEW_CERTAIN_ERRORS;
    m_viewErrors.SetPicture(m_filterCommand);
}

void CDlgCheckResultToolbar::OnViewDetails() {
    m_notify.OnViewResultFiltered(CLookErrorMenuBtn::FilterOf(m_filterCommand));
}

void CDlgCheckResultToolbar::OnFilterCommand(UINT command) {
    // Kept so that the next click on the button itself opens the same filter, and GetFilterCommand
    // reports it.
    m_filterCommand = command;
    m_viewErrors.SetPicture(command);
    m_notify.OnViewResultFiltered(CLookErrorMenuBtn::FilterOf(command));
}

void CDlgCheckResultToolbar::OnSize(UINT, int, int) {
    Default();
    if (!m_firstLine.GetSafeHwnd())
        return;
    const CRect c = GetClientRect();
    const CRect first = m_firstLine.GetWindowRect();
    m_firstLine.MoveWindow({CPoint(c.left + 23, c.top + 10), first.Size()});
    m_secondLine.MoveWindow({CPoint(c.left + 23, c.top + 10 + first.Height()), m_secondLine.GetWindowRect().Size()});
    // Centres the button in a strip higher than it needs. At a height of 72, (72 - 35) / 2 rounds
    // down to 18 off the top and the bottom, which leaves 36.
    CRect button(c.right - 130, c.top, c.right - 30, c.bottom);
    if (button.Height() > kButtonHeight)
        button.DeflateRect(0, (button.Height() - kButtonHeight) / 2);
    m_recheck.MoveWindow(button);
    // Ends 145 from the right edge while the re-check button starts at 130, so 15 stay free
    // between them.
    m_viewErrors.MoveWindow({c.right - 285, button.top, c.right - 145, button.bottom});
}

BOOL CDlgCheckResultToolbar::OnEraseBkgnd(CDC* dc) {
    CRect strip = GetClientRect();
    strip.DeflateRect(CSkinDlgBase::kSideBorder, 0);
    CGdiToolBox::DrawGraduateRect(*dc, strip, kToolbarStrip);
    return TRUE;
}

// The base class sees only the keys that TakePageKeys leaves.
BOOL CDlgCheckResultToolbar::PreTranslateMessage(MSG* message) {
    return TakePageKeys(message, [this](const MSG* key) { m_notify.OnForwardMessage(key); }) ||
           CQvDlgBase::PreTranslateMessage(message);
}
