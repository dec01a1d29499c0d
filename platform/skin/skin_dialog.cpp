/*
 * Gives a dialog without a system caption a title bar, buttons and a frame, painted in its own
 * client area. OnInitDialog sets the window styles and creates the buttons, and each resize places
 * them again and repaints. Hit testing tells Windows which parts of the client area act as caption
 * and sizing edges, so that dragging and sizing stay the system's work. The background is painted
 * on WM_ERASEBKGND, through the virtual OnEraseBkgndImpl. Requests to close meet in the virtual
 * CloseWindow, whose WM_CLOSE ends the dialog.
 */
#include "skin/skin_dialog.h"

#include "skin/mem_dc.h"
#include "skin/own_module.h"
#include "skin/pictures.h"

namespace {

constexpr ColorPair kTitleColors{RGB(52, 146, 206), RGB(33, 122, 184)};
constexpr COLORREF kFrameColor = RGB(33, 122, 184);
constexpr COLORREF kBodyColor = RGB(248, 250, 251);
constexpr TextStyle kTitleStyle{RGB(255, 255, 255), 15};
constexpr TextStyle kPictureTitleStyle{RGB(255, 255, 255), 24};
constexpr int kTitleIndent = 16;
constexpr CSize kTitleButtonSize(32, 26);
constexpr int kSizingEdge = 5;

}  // namespace

IMPLEMENT_DYNAMIC(CSkinDlgBase, CQvDlgBase)

BEGIN_MESSAGE_MAP(CSkinDlgBase, CQvDlgBase)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_SYSCOMMAND, &CSkinDlgBase::OnSysCommand)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CSkinDlgBase::OnCaptionDoubleClick)
    ON_COMMAND(IDOK, &CSkinDlgBase::OnEnterKey)
    ON_COMMAND(IDCANCEL, &CSkinDlgBase::CloseWindow)
    ON_BN_CLICKED(SC_CLOSE, &CSkinDlgBase::CloseWindow)
    ON_BN_CLICKED(SC_MAXIMIZE, &CSkinDlgBase::OnMaxWnd)
    ON_BN_CLICKED(SC_CONTEXTHELP, &CSkinDlgBase::DoHelp)
    AFX_ENTRY(WM_COMMAND, BN_CLICKED, SC_MINIMIZE, SC_MINIMIZE, return self.ShowWindow(SW_MINIMIZE))
    AFX_HANDLE(WM_CLOSE, self.EndDialog(IDCANCEL))
    AFX_ANSWER(WM_SETTEXT, self.Invalidate(); return Default())
    // The whole window is client area, although a sizable one has WS_THICKFRAME.
    AFX_HANDLE(WM_NCCALCSIZE, (void)self)
    AFX_ANSWER(WM_NCACTIVATE, return self.DefWindowProc(WM_NCACTIVATE, w, -1))
END_MESSAGE_MAP()

CSkinDlgBase::CSkinDlgBase(UINT templateId, CWnd* parent, DWORD titleButtons)
    : CQvDlgBase(templateId, parent),
      m_titleButtons(titleButtons),
      m_buttonModule(GetSkinModule()),
      m_buttonPictures{IDP_SKIN_CLOSE, IDP_SKIN_MAXIMIZE, IDP_SKIN_RESTORE, IDP_SKIN_MINIMIZE, IDP_SKIN_HELP} {}

BOOL CSkinDlgBase::OnInitDialog() {
    CQvDlgBase::OnInitDialog();
    // kTitleHelp is an extended style bit, which would mean something else among the ordinary
    // styles, so it is masked out.
    ModifyStyle(0, WS_CLIPCHILDREN | (m_titleButtons & ~kTitleHelp) | (m_smallestSize ? WS_THICKFRAME : 0));
    CreateTitleButtons();
    return TRUE;
}

void CSkinDlgBase::CreateTitleButtons() {
    const auto create = [this](CSkinButton& button, DWORD kind, UINT id, UINT picture, const char* name) {
        if ((m_titleButtons & kind) && button.Create(name, WS_VISIBLE, {}, this, id)) {
            button.SetButtonBitmaps(m_buttonModule, picture);
            button.SetToolTipText(name);
        }
    };
    create(m_close, kTitleClose, SC_CLOSE, m_buttonPictures.close, "关闭");
    create(m_maximize, kTitleMaximize, SC_MAXIMIZE, m_buttonPictures.maximize, "最大化");
    create(m_minimize, kTitleMinimize, SC_MINIMIZE, m_buttonPictures.minimize, "最小化");
    create(m_help, kTitleHelp, SC_CONTEXTHELP, m_buttonPictures.help, "帮助");
    // UpdateTitleButtons compares against this, so it must name the picture just loaded.
    m_shownMaximizePicture = m_buttonPictures.maximize;
    UpdateTitleButtons();
}

void CSkinDlgBase::UpdateTitleButtons() {
    // Buttons are packed from the right in the loop's order, and absent ones leave no gap. In a
    // client 400 wide with close and minimise, close starts at 367 and minimise at 335, where the
    // title text has to end.
    m_titleTextRight = GetClientRect().right - 1;
    for (CSkinButton* const button : {&m_close, &m_maximize, &m_minimize, &m_help}) {
        if (button->GetSafeHwnd()) {
            m_titleTextRight -= kTitleButtonSize.cx;
            button->MoveWindow({{m_titleTextRight, 1}, kTitleButtonSize});
        }
    }
    const UINT picture = IsZoomed() ? m_buttonPictures.restore : m_buttonPictures.maximize;
    // The picture is loaded again only when the window changes between maximised and restored, not
    // on each step of a resize.
    if (m_maximize.GetSafeHwnd() && std::exchange(m_shownMaximizePicture, picture) != picture) {
        m_maximize.SetButtonBitmaps(m_buttonModule, picture);
        m_maximize.SetToolTipText(IsZoomed() ? "还原" : "最大化");
    }
}

void CSkinDlgBase::CloseWindow() {
    SendMessage(WM_CLOSE);
}

void CSkinDlgBase::OnMaxWnd() {
    ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
}

void CSkinDlgBase::OnEnterKey() {
    // Windows sends IDOK for Enter even if no control has that id, hence the check.
    if (::GetDlgItem(GetSafeHwnd(), IDOK))
        OnOK();
}

void CSkinDlgBase::SetTitleHeight(int height) {
    m_titleHeight = height;
    Invalidate();
}

// The frame's side and bottom borders still lie inside this rectangle.
CRect CSkinDlgBase::GetContentRect() const {
    CRect content = GetClientRect();
    content.top += m_titleHeight;
    return content;
}

void CSkinDlgBase::SetShowTitleBarPic(HINSTANCE module, UINT left, UINT middle, UINT right) {
    m_titleLeft = CGdiToolBox::LoadImageFromResource(module, left);
    m_titleMiddle = CGdiToolBox::LoadImageFromResource(module, middle);
    m_titleRight = CGdiToolBox::LoadImageFromResource(module, right);
    Invalidate();
}

void CSkinDlgBase::SetBtnPicID(HINSTANCE module, const TitleButtonPictures& pictures) {
    // Only stored here: the buttons take their pictures when OnInitDialog creates them, so call
    // this first.
    m_buttonModule = module;
    m_buttonPictures = pictures;
}

void CSkinDlgBase::DisableMinBtn() {
    m_titleButtons &= ~kTitleMinimize;
    ModifyStyle(WS_MINIMIZEBOX, 0);
    m_minimize.EnableWindow(FALSE);
}

void CSkinDlgBase::SetResetWindowSize(CSize smallest) {
    // Having a size also switches on the sizing edges in OnNcHitTest and the lower limit in
    // OnGetMinMaxInfo.
    m_smallestSize = smallest;
    ModifyStyle(0, WS_THICKFRAME);
}

BOOL CSkinDlgBase::OnEraseBkgnd(CDC* dc) {
    CRect dirty;
    // Only the dirty area is buffered, yet the painting gets the whole client rectangle, so its
    // layout does not depend on what is dirty.
    GetClipBox(*dc, &dirty);
    CMemDC memory(*dc, dirty);
    OnEraseBkgndImpl(&memory, GetClientRect());
    return TRUE;
}

BOOL CSkinDlgBase::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    dc->FillSolidRect(client, kBodyColor);
    DrawTitleBar(*dc, {client.left, client.top, client.right, client.top + m_titleHeight});
    OnDrawBoder(dc, client);
    return TRUE;
}

void CSkinDlgBase::DrawTitleBar(CDC& dc, const CRect& bar) const {
    if (!RectVisible(dc, &bar))
        return;
    CGdiToolBox::DrawGraduateRect(dc, bar, kTitleColors);
    // With pictures 120 and 80 wide on a bar of 600, the middle one is stretched from 120 to 520
    // and the title starts at 120. The title may run over the right picture, up to the leftmost
    // button.
    const int textLeft = bar.left + (m_titleLeft.IsNull() ? kTitleIndent : m_titleLeft.GetWidth());
    const int middleRight = bar.right - m_titleRight.GetWidth();
    m_titleLeft.Draw(dc, {bar.left, bar.top, textLeft, bar.bottom});
    m_titleMiddle.Draw(dc, {textLeft, bar.top, middleRight, bar.bottom});
    m_titleRight.Draw(dc, {middleRight, bar.top, bar.right, bar.bottom});
    CGdiToolBox::DrawText(dc, GetWindowText(), {textLeft, bar.top, m_titleTextRight, bar.bottom},
                          m_titleLeft.IsNull() ? kTitleStyle : kPictureTitleStyle);
}

void CSkinDlgBase::OnDrawBoder(CDC* dc, const CRect& client) const {
    const int top = client.top + m_titleHeight;
    dc->FillSolidRect(CRect(client.left, top, client.left + kSideBorder, client.bottom), kFrameColor);
    dc->FillSolidRect(CRect(client.right - kSideBorder, top, client.right, client.bottom), kFrameColor);
    dc->FillSolidRect(CRect(client.left, client.bottom - kBottomBorder, client.right, client.bottom), kFrameColor);
}

void CSkinDlgBase::DrawBottomBand(CDC* dc, int height) const {
    CRect band = GetClientRect();
    // In a client of 400 by 300 with a height of 50, the line is at y 250 and the gradient fills 2
    // to 398 across and 251 to 296 down.
    band.top = band.bottom - height;
    band.DeflateRect(kSideBorder, 0, kSideBorder, kBottomBorder);
    dc->DrawLine(band.TopLeft(), {band.right, band.top}, kBandColors.bottom);
    ++band.top;
    CGdiToolBox::DrawGraduateRect(*dc, band, kBandColors);
}

void CSkinDlgBase::OnSize(UINT, int, int) {
    Default();
    UpdateTitleButtons();
    // The background is painted on erasing, hence RDW_ERASE; the children are included because
    // transparent ones show it through.
    RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CSkinDlgBase::OnNcHitTest(CPoint point) {
    static constexpr int kAreas[3][3] = {
        {HTTOPLEFT, HTTOP, HTTOPRIGHT}, {HTLEFT, HTCLIENT, HTRIGHT}, {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    // Gives 0, 1 or 2 for the near edge, the middle or the far edge: between 100 and 500, 103
    // gives 0, 300 gives 1 and 495 gives 2.
    const auto third = [](int at, int from, int to) { return (at >= from + kSizingEdge) + (at >= to - kSizingEdge); };
    const CRect window = GetWindowRect();
    if (m_smallestSize && !IsZoomed()) {
        const int area = kAreas[third(point.y, window.top, window.bottom)][third(point.x, window.left, window.right)];
        if (area != HTCLIENT)
            return area;
    }
    return point.y < window.top + m_titleHeight ? HTCAPTION : HTCLIENT;
}

void CSkinDlgBase::OnGetMinMaxInfo(MINMAXINFO* limits) {
    // A window without a caption would be maximised over the task bar.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect work = monitor.rcWork;
    // The position is relative to the monitor: one that starts at x 1920 with a 40 pixel task bar
    // on its left gives 40, not 1960.
    limits->ptMaxPosition = {work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    limits->ptMaxSize = {work.Width(), work.Height()};
    if (m_smallestSize)
        limits->ptMinTrackSize = {m_smallestSize->cx, m_smallestSize->cy};
}

LRESULT CSkinDlgBase::OnSysCommand(WPARAM command, LPARAM) {
    // Windows uses the low four bits itself, so 0xF063 must still count as SC_CLOSE, which is
    // 0xF060.
    constexpr WPARAM kCommandBits = 0xFFF0;
    if ((command & kCommandBits) != SC_CLOSE)
        return Default();
    // Default would send WM_CLOSE directly and pass over an overridden CloseWindow.
    CloseWindow();
    return 0;
}

LRESULT CSkinDlgBase::OnCaptionDoubleClick(WPARAM area, LPARAM) {
    if (area == HTCAPTION && (m_titleButtons & kTitleMaximize))
        OnMaxWnd();
    return 0;
}
