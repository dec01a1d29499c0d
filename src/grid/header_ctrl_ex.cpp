#include "grid/header_ctrl_ex.h"

#include <cstdlib>

#include "grid/grid_drawing.h"
#include "skin/gdi_tool_box.h"
#include "skin/mem_dc.h"

namespace {

constexpr int kDividerReach = 8;
constexpr int kMinColumnWidth = 11;
constexpr int kCaptionMargin = 3;
constexpr int kCaptionFontHeight = 13;
constexpr char kCaptionFace[] = "宋体";
constexpr COLORREF kBottomEdge = 0xC8C8C8;

struct GradientStop {
    int percent;
    COLORREF color;
};
constexpr GradientStop kBackground[] = {{0, 0xC88639}, {43, 0xC98432}, {50, 0xC79340}, {100, 0xEFAE62}};

}  // namespace

IMPLEMENT_DYNAMIC(CHeaderItem, CObject)

CRect CHeaderItem::GetRect() const {
    return m_header ? m_header->GetItemRect(m_column) : CRect();
}

void CHeaderItem::Draw(CDC& dc) {
    const HeaderColorScheme& scheme = m_header->GetColorScheme();
    CRect r = GetRect();
    r.DeflateRect(0, 1);
    dc.DrawLine({r.left, r.top}, {r.right, r.top}, scheme.topEdge);
    dc.DrawLine({r.left, r.top}, {r.left, r.bottom}, scheme.sideEdge);
    dc.DrawLine({r.right, r.top}, {r.right, r.bottom}, scheme.sideEdge);
    dc.DrawLine({r.left, r.bottom}, {r.right, r.bottom}, kBottomEdge);
    DrawCaption(dc);
}

void CHeaderItem::DrawCaption(CDC& dc) {
    CRect rect = GetRect();
    rect.DeflateRect(kCaptionMargin, 1);
    const CGdiSelection font(dc, m_header->GetCaptionFont());
    DrawCaption(dc, rect, m_header->GetColorScheme().caption);
}

void CHeaderItem::DrawCaption(CDC& dc, const CRect& rect, COLORREF color) {
    m_textTruncated = DrawTextLine(dc, m_text, rect, color, TextAlignmentOf(m_format)) > rect.Width();
}

std::optional<ToolTip> CHeaderItem::OnToolHitTest(CPoint point) const {
    const CRect rect = GetRect();
    if (!m_textTruncated || !rect.PtInRect(point))
        return std::nullopt;
    return ToolTip{rect, m_text};
}

IMPLEMENT_DYNAMIC(CHeaderCtrlEx, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CHeaderCtrlEx, CHeaderCtrl)
    ON_MESSAGE(HDM_LAYOUT, &CHeaderCtrlEx::OnLayout)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_CAPTURECHANGED, &CHeaderCtrlEx::OnCaptureChanged)
    ON_NOTIFY_REFLECT(HDN_BEGINTRACKA, &CHeaderCtrlEx::RefuseOwnTracking)
    ON_NOTIFY_REFLECT(HDN_BEGINTRACKW, &CHeaderCtrlEx::RefuseOwnTracking)
END_MESSAGE_MAP()

int CHeaderCtrlEx::AddItem(std::unique_ptr<CHeaderItem> item, BOOL redraw) {
    const int column = GetItemCount();
    item->m_header = this;
    item->m_column = column;
    HDITEMA change{};
    change.mask = HDI_FORMAT;
    change.fmt = item->GetFormat() | HDF_OWNERDRAW;
    m_items.push_back(std::move(item));
    SetItem(column, change);
    if (redraw)
        RedrawNow();
    return column;
}

CHeaderItem* CHeaderCtrlEx::GetItem(int column) const {
    return column >= 0 && column < GetItemCount() ? m_items[column].get() : nullptr;
}

void CHeaderCtrlEx::SetHeaderHeight(int height) {
    m_headerHeight = height;
    LayOutParent();
}

// A list asks its header for a layout only when it is sized.
void CHeaderCtrlEx::LayOutParent() {
    if (const CWnd* const list = GetParent()) {
        const CSize size = list->GetClientRect().Size();
        list->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
    }
}

LRESULT CHeaderCtrlEx::OnLayout(WPARAM, LPARAM layout) {
    const LRESULT result = Default();
    if (m_headerHeight >= 0) {
        reinterpret_cast<HDLAYOUT*>(layout)->pwpos->cy = m_headerHeight;
        reinterpret_cast<HDLAYOUT*>(layout)->prc->top = m_headerHeight;
    }
    return result;
}

HFONT CHeaderCtrlEx::GetCaptionFont() {
    if (!m_captionFont) {
        LOGFONTA font = DescribeFont(*this);
        font.lfHeight = kCaptionFontHeight;
        lstrcpynA(font.lfFaceName, kCaptionFace, LF_FACESIZE);
        m_captionFont.CreateFontIndirect(font);
    }
    return m_captionFont;
}

BOOL CHeaderCtrlEx::IsOnDivider(CPoint point) const {
    const int column = HitTest(point);
    return GetItem(column) && std::abs(point.x - GetItemRect(column).right) <= kDividerReach;
}

std::optional<ToolTip> CHeaderCtrlEx::OnToolHitTest(CPoint point) const {
    const CHeaderItem* const item = GetItem(HitTest(point));
    return item ? item->OnToolHitTest(point) : std::nullopt;
}

void CHeaderCtrlEx::RedrawNow() {
    Invalidate();
    UpdateWindow();
}

void CHeaderCtrlEx::OnPaint() {
    CPaintDC screen(this);
    CRect rect = GetClientRect();
    rect.top -= 1;
    CMemDC dc(screen, rect);
    const CGdiSelection font(dc, GetFont());
    Draw(dc, rect);
}

void CHeaderCtrlEx::Draw(CDC& dc, const CRect& rect) {
    const auto y = [&](const GradientStop& stop) { return rect.top + rect.Height() * stop.percent / 100; };
    for (size_t i = 1; i < std::size(kBackground); ++i) {
        const GradientStop &from = kBackground[i - 1], &to = kBackground[i];
        CGdiToolBox::DrawGraduateRect(dc, {rect.left, y(from), rect.right, y(to)}, from.color, to.color);
    }
    DrawItems(dc);
}

void CHeaderCtrlEx::DrawItems(CDC& dc) {
    for (const std::unique_ptr<CHeaderItem>& item : m_items)
        item->Draw(dc);
}

void CHeaderCtrlEx::BeginTrack(CPoint point) {
    SetCapture();
    m_trackColumn = HitTest(point);
}

void CHeaderCtrlEx::OnTrack(CPoint point) {
    const int width = point.x - GetItemRect(m_trackColumn).left;
    CWnd* const list = GetParent();
    auto* const notify = dynamic_cast<IHeaderItemResizeNotify*>(list);
    if ((notify && !notify->OnHeaderItemResize(m_trackColumn, width)) || width < kMinColumnWidth)
        return;
    HDITEMA change{};
    change.mask = HDI_WIDTH;
    change.cxy = width;
    SetItem(m_trackColumn, change);
    // The list would only shift what it shows, but texts are cut and centred anew.
    list->Invalidate();
    Invalidate();
}

void CHeaderCtrlEx::EndTrack() {
    m_trackColumn = -1;
    ReleaseCapture();
}

void CHeaderCtrlEx::OnMouseMove(UINT, CPoint point) {
    if (IsTracking())
        OnTrack(point);
    m_tip.Offer(IsTracking() ? std::nullopt : OnToolHitTest(point), point);
    Default();
}

void CHeaderCtrlEx::OnLButtonDown(UINT, CPoint point) {
    if (IsOnDivider(point))
        BeginTrack(point);
    else
        Default();
}

void CHeaderCtrlEx::OnLButtonUp(UINT, CPoint) {
    if (IsTracking())
        EndTrack();
    Default();
}

void CHeaderCtrlEx::OnLButtonDblClk(UINT, CPoint point) {
    if (!IsOnDivider(point))
        Default();
}

LRESULT CHeaderCtrlEx::OnCaptureChanged(WPARAM, LPARAM) {
    m_trackColumn = -1;
    return Default();
}

BOOL CHeaderCtrlEx::OnSetCursor(CWnd*, UINT, UINT) {
    CPoint mouse;
    GetCursorPos(&mouse);
    ::SetCursor(LoadCursorA(nullptr, IsTracking() || IsOnDivider(ScreenToClient(mouse)) ? IDC_SIZEWE : IDC_ARROW));
    return TRUE;
}
