#include "check_windows/result/dlg_loading.h"

#include <utility>

#include "resources/module.h"
#include "resources/palette.h"
#include "resources/result_window.h"

namespace {

// The handle is polled, so that the box's own loop keeps the thread serving its windows and the picture moving.
constexpr UINT_PTR kPollTimer = 0x10167;
constexpr UINT kPollMs = 100;
// Posted by the system's wait for the handle, so that the box ends as soon as the handle is signalled rather than at
// the next poll. It is tested as a poll is.
constexpr UINT WM_WAIT_SIGNALLED = WM_USER + 17100;
constexpr TextStyle kTextStyle{kDarkInk, 16, FW_BOLD};
constexpr int kCornerEllipse = 5;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgLoading, CQvDlgBase)

BEGIN_MESSAGE_MAP(CDlgLoading, CQvDlgBase)
    ON_WM_TIMER()
    AFX_HANDLE(WM_WAIT_SIGNALLED, self.TestWaitHandle())
    ON_WM_ERASEBKGND()
    // The worker may still run, so closing the box is giving up.
    AFX_HANDLE(WM_CLOSE, self.OnCancel())
END_MESSAGE_MAP()

CDlgLoading::CDlgLoading(CWnd* parent) : CQvDlgBase(IDD_LOADING, parent) {}

CDlgLoading::~CDlgLoading() {
    StopWatching();
}

void CDlgLoading::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_LOADING_TEXT, m_textLine);
    DDX_Control(exchange, IDC_LOADING_PICTURE, m_picture);
}

BOOL CDlgLoading::OnInitDialog() {
    CQvDlgBase::OnInitDialog();
    m_textLine.Clear();
    m_textLine.AddString(m_text, kTextStyle);
    m_textLine.Redarw();
    if (m_picture.Load(GetOwnModuleHandle(), IDG_LOADING))
        m_picture.Draw();
    LayOut();

    const CRect client = GetClientRect();
    SetWindowRgn(
        GetSafeHwnd(),
        CreateRoundRectRgn(client.left, client.top, client.right, client.bottom, kCornerEllipse, kCornerEllipse), TRUE);
    m_result = kWaitEnded;
    if (m_waitHandle) {
        SetTimer(kPollTimer, kPollMs);
        Watch();
    }
    return TRUE;
}

// Without the system's wait the poll alone ends the box.
void CDlgLoading::Watch() {
    const auto signalled = [](void* window, BOOLEAN) {
        ::PostMessageA(static_cast<HWND>(window), WM_WAIT_SIGNALLED, 0, 0);
    };
    if (!RegisterWaitForSingleObject(&m_watch, m_waitHandle, signalled, GetSafeHwnd(), INFINITE,
                                     WT_EXECUTEONLYONCE | WT_EXECUTEINWAITTHREAD))
        m_watch = nullptr;
}

// Returns once the wait's call has run, if it was to, so that nothing is posted to the box after this.
void CDlgLoading::StopWatching() {
    if (m_watch)
        UnregisterWaitEx(std::exchange(m_watch, nullptr), INVALID_HANDLE_VALUE);
}

void CDlgLoading::LayOut() {
    constexpr int kMargin = 5, kTop = 3, kBottom = 3, kTextBottom = 23, kPictureTop = 33;
    const CRect client = GetClientRect();
    const CRect inner(client.left + kMargin, client.top + kTop, client.right - kMargin, client.bottom - kBottom);
    if (m_text.IsEmpty()) {
        m_textLine.ShowWindow(SW_HIDE);
        m_picture.MoveWindow(inner);
    } else {
        m_textLine.MoveWindow({inner.left, inner.top, inner.right, client.top + kTextBottom});
        m_picture.MoveWindow({inner.left, client.top + kPictureTop, inner.right, inner.bottom});
        m_textLine.ShowWindow(SW_SHOW);
    }
    m_picture.ShowWindow(SW_SHOW);
}

void CDlgLoading::StopWaiting() {
    KillTimer(kPollTimer);
    StopWatching();
    m_waitHandle = nullptr;
}

void CDlgLoading::OnTimer(UINT_PTR id) {
    if (id != kPollTimer)
        return CQvDlgBase::OnTimer(id);
    TestWaitHandle();
}

void CDlgLoading::TestWaitHandle() {
    if (m_waitHandle && WaitForSingleObject(m_waitHandle, 0) == WAIT_OBJECT_0) {
        StopWaiting();
        m_result = kWaitEnded;
        EndDialog(IDOK);
    }
}

void CDlgLoading::OnCancel() {
    StopWaiting();
    m_result = kCancelled;
    CQvDlgBase::OnCancel();
}

BOOL CDlgLoading::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
        return TRUE;
    return CQvDlgBase::PreTranslateMessage(message);
}

BOOL CDlgLoading::OnEraseBkgnd(CDC* dc) {
    CQvDlgBase::OnEraseBkgnd(dc);
    CGdiToolBox::DrawGraduateRect(*dc, GetClientRect(), kResultBand);
    return TRUE;
}
