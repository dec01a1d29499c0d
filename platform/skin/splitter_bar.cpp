/*
 * Shares a parent's width between two panes and the bar itself. Each step of a drag turns the
 * pointer's place into a new left width and hands it to LayOut, which moves all three windows.
 * m_grip both marks a drag and holds its offset.
 */
#include "skin/splitter_bar.h"

#include <algorithm>

namespace {

constexpr int kSmallestPane = 60;
constexpr COLORREF kBar = RGB(220, 224, 228);

}  // namespace

BEGIN_MESSAGE_MAP(CQvSplitterbar, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    AFX_ANSWER(WM_SETCURSOR, (void)self; ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE)); return TRUE)
    AFX_HANDLE(WM_CAPTURECHANGED, self.m_grip = -1)
END_MESSAGE_MAP()

BOOL CQvSplitterbar::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), parent, id);
}

void CQvSplitterbar::SetSplitterWnd(CWnd* left, CWnd* right) {
    m_left = left;
    m_right = right;
}

void CQvSplitterbar::LayOut(int leftWidth) {
    CWnd* const parent = GetParent();
    if (!parent || !m_left || !m_right)
        return;
    const CRect client = parent->GetClientRect();
    // The left pane's minimum wins: a parent 300 wide with a bar of 4 allows 60 to 236, while one
    // 100 wide gives the left 60 and the right 36.
    const int widest = std::max(kSmallestPane, client.Width() - m_thickness - kSmallestPane);
    const int width = std::clamp(leftWidth, std::min(kSmallestPane, widest), widest);
    m_left->MoveWindow({client.left, client.top, client.left + width, client.bottom});
    MoveWindow({client.left + width, client.top, client.left + width + m_thickness, client.bottom});
    m_right->MoveWindow({client.left + width + m_thickness, client.top, client.right, client.bottom});
}

void CQvSplitterbar::OnLButtonDown(UINT, CPoint point) {
    m_grip = point.x;
    SetCapture();
}

void CQvSplitterbar::OnMouseMove(UINT, CPoint point) {
    if (m_grip < 0 || !m_left)
        return;
    // The bar moves under the pointer, so its present place is added: bar at 200, grip 1 and
    // pointer 11 give 210.
    const CRect bar = GetParent()->ScreenToClient(GetWindowRect());
    LayOut(bar.left + point.x - m_grip);
}

void CQvSplitterbar::OnLButtonUp(UINT, CPoint) {
    if (m_grip >= 0)
        ReleaseCapture();
    m_grip = -1;
}

BOOL CQvSplitterbar::OnEraseBkgnd(CDC* dc) {
    dc->FillSolidRect(GetClientRect(), kBar);
    return TRUE;
}
