#include "skin/picture_tip_wnd.h"

#include <algorithm>

#include "skin/gdi_tool_box.h"
#include "skin/mem_dc.h"

namespace {

constexpr CSize kLargestPicture(480, 360);
constexpr CSize kNoticeSize(140, 36);
constexpr int kMargin = 4;
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(137, 150, 161);

CSize ShrinkToFit(CSize size) {
    const double scale = std::min({1.0, double(kLargestPicture.cx) / size.cx, double(kLargestPicture.cy) / size.cy});
    return {std::max<LONG>(1, size.cx * scale), std::max<LONG>(1, size.cy * scale)};
}

}  // namespace

BEGIN_MESSAGE_MAP(CPictureTipWnd, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PICTURE_FETCHED, &CPictureTipWnd::OnPictureFetched)
    AFX_ANSWER(WM_NCHITTEST, (void)self; return HTTRANSPARENT)
END_MESSAGE_MAP()

void CPictureTipWnd::SetPicture(const CString& path, const CString& awaitedName) {
    if (!GetSafeHwnd() &&
        !CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, nullptr, nullptr, WS_POPUP, {}, m_parent, 0)) {
        return;
    }
    m_waiting = path.IsEmpty();
    m_awaitedName = awaitedName;
    m_picture = CImage();
    if (!m_waiting)
        m_picture.Load(path);
    const CSize content = HasPicture() ? ShrinkToFit(m_picture.GetSize()) : kNoticeSize;
    Place({GetWindowRect().TopLeft(), {content.cx + 2 * kMargin, content.cy + 2 * kMargin}});
    Invalidate();
}

void CPictureTipWnd::ShowAt(CPoint point) {
    Place({point, GetWindowRect().Size()});
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CPictureTipWnd::Place(CRect rect) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &monitor);
    rect.OffsetRect(std::min(0L, monitor.rcWork.right - rect.right), std::min(0L, monitor.rcWork.bottom - rect.bottom));
    MoveWindow(rect);
}

void CPictureTipWnd::OnPaint() {
    const CPaintDC target(this);
    CRect rect = GetClientRect();
    CMemDC dc(target, rect);
    dc.FillSolidRect(rect, kPaper);
    dc.Draw3dRect(rect, kBorder, kBorder);
    rect.DeflateRect(kMargin, kMargin);
    if (HasPicture()) {
        m_picture.Draw(dc, rect);
    } else {
        CGdiToolBox::DrawText(dc, m_waiting ? "正在加载图片..." : "无法显示图片", rect, {},
                              DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

LRESULT CPictureTipWnd::OnPictureFetched(WPARAM, LPARAM path) {
    // The mouse may have gone on to another picture since this one was asked for.
    const CString fetched = reinterpret_cast<const char*>(path);
    const CString name = fetched.Mid(fetched.ReverseFind('\\') + 1);
    if (m_waiting && (m_awaitedName.IsEmpty() || name.CompareNoCase(m_awaitedName) == 0))
        SetPicture(fetched);
    return 0;
}
