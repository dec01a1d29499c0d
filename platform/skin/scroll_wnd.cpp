/*
 * Lays drawn scroll bars over a control's own. Attach puts a frame window in the control's place,
 * moves the control into it and routes its messages through WatchControl. After a message that may
 * have scrolled, the frame's FollowControl places both bars and has them copy the control's scroll
 * state. In the other direction, a press or drag on a bar becomes scroll messages to the control.
 * The control thus stays the owner of the position, and a bar only shows its latest copy.
 */
#include "skin/scroll_wnd.h"

#include <commctrl.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "afx/app.h"
#include "skin/mem_dc.h"
#include "skin/own_module.h"
#include "skin/pictures.h"

namespace {

// After the track, each picture comes plain and then lit.
enum Picture { kTrack = 0, kThumbPicture = 1, kUp = 3, kDown = 5, kLeft = 7, kRight = 9, kPictureCount = 11 };

// In pixels along the bar; a track shorter than this limits the thumb further.
constexpr int kShortestThumb = 20;
constexpr UINT_PTR kRepeatTimer = 1;
// A held arrow or track steps once at the press, again after this delay, and then every kRepeatMs,
// twenty times a second.
constexpr UINT kRepeatDelayMs = 350;
constexpr UINT kRepeatMs = 50;

bool HasClass(HWND window, const char* name) {
    char actual[MAX_PATH] = "";
    // On failure the buffer stays empty and matches no class. Class names ignore case, and so does
    // the comparison.
    GetClassNameA(window, actual, sizeof actual);
    return lstrcmpiA(actual, name) == 0;
}

// A control repaints, or changes its frame, whenever its scroll bars change.
bool MayHaveScrolled(UINT message) {
    return message == WM_PAINT || message == WM_NCPAINT || message == WM_SIZE || message == WM_WINDOWPOSCHANGED ||
           message == WM_VSCROLL || message == WM_HSCROLL || message == WM_MOUSEWHEEL || message == WM_KEYDOWN;
}

// The window procedures that the framed controls had before. The frame hooks in by the window procedure itself rather
// than by the common controls' subclassing, which under Wine asks the server for a window property at every message:
// a grid that is painted sends itself thousands.
class ControlProcs {
public:
    static ControlProcs& Instance() {
        static ControlProcs procs;
        return procs;
    }
    void Add(HWND control, WNDPROC proc) {
        const std::lock_guard guard(m_lock);
        m_procs[control] = proc;
    }
    // The pointer is copied out and the lock released before anyone calls the procedure. A
    // procedure sends further messages that come back here, and locking a std::mutex twice on one
    // thread would hang.
    WNDPROC Find(HWND control) {
        const std::lock_guard guard(m_lock);
        const auto known = m_procs.find(control);
        return known == m_procs.end() ? nullptr : known->second;
    }
    void Remove(HWND control) {
        const std::lock_guard guard(m_lock);
        m_procs.erase(control);
    }

private:
    std::mutex m_lock;
    std::unordered_map<HWND, WNDPROC> m_procs;
};

}  // namespace

// Letting the button go just releases the capture; EndPress hangs on WM_CAPTURECHANGED, so a
// capture taken by another window ends the press too. A double click counts as a press, so that
// quick clicks each scroll.
BEGIN_MESSAGE_MAP(CSkinScrollBar, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    AFX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDown)
    AFX_HANDLE(WM_LBUTTONUP, if (self.m_pressed != kNone) ReleaseCapture())
    AFX_HANDLE(WM_CAPTURECHANGED, self.EndPress())
    AFX_HANDLE(WM_MOUSELEAVE, self.SetHot(kNone))
    AFX_ANSWER(WM_MOUSEWHEEL, return ::SendMessageA(self.m_control, WM_MOUSEWHEEL, w, l))
END_MESSAGE_MAP()

void CSkinScrollBar::Create(CWnd* frame, HWND control) {
    m_control = control;
    // Matches the empty, hidden window made below, so the first Follow with a real place sees a
    // change and shows the bar.
    m_place = {};
    CWnd::Create(nullptr, nullptr, WS_CLIPSIBLINGS, {}, frame, 0);
}

void CSkinScrollBar::Follow(const CRect& place) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(m_control, m_bar, &info);
    const bool moved = std::exchange(m_place, place) != place;
    if (moved) {
        SetWindowPos(HWND_TOP, place.left, place.top, place.Width(), place.Height(),
                     SWP_NOACTIVATE | (place.IsRectEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    }
    // Follow runs after every paint of the control, so the bar repaints only when something it
    // shows has changed.
    if (moved || info.nPos != m_info.nPos || info.nMax != m_info.nMax || info.nPage != m_info.nPage)
        Invalidate(FALSE);
    m_info = info;
}

int CSkinScrollBar::LastPosition() const {
    // The highest position that still fills a page: a range of 0 to 99 with a page of 10 ends at
    // 90. A page of 0 counts as 1, and a page larger than the range gives nMin.
    return std::max(m_info.nMin, m_info.nMax - std::max<int>(m_info.nPage, 1) + 1);
}

CSkinScrollBar::Geometry CSkinScrollBar::Measure() const {
    const CRect client = GetClientRect();
    Geometry shape{};
    shape.length = Along({client.right, client.bottom});
    // The vertical bar also covers the corner where the two meet.
    if (m_bar == SB_VERT && (GetWindowLongA(m_control, GWL_STYLE) & WS_HSCROLL))
        shape.length -= GetSystemMetrics(SM_CYHSCROLL);
    // Arrows are square until the bar is too short for two; then each takes half and the track is
    // empty.
    shape.arrow = std::min(m_bar == SB_VERT ? client.Width() : client.Height(), shape.length / 2);
    const int track = shape.length - 2 * shape.arrow;
    // The thumb takes the page's share of the range: a track of 200 with a page of 25 in 0 to 99
    // gives 50. The lower limit of 1 keeps the divisor from being zero.
    const int share = MulDiv(track, m_info.nPage, std::max(1, m_info.nMax - m_info.nMin + 1));
    shape.thumbLength = std::min(track, std::max(share, kShortestThumb));
    // Travel() reads the fields filled in above, so this comes last. With 150 pixels of travel,
    // position 30 out of 0 to 75 puts the thumb 60 past the arrow, at 77 when the arrow is 17.
    shape.thumbStart =
        shape.arrow + MulDiv(shape.Travel(), m_info.nPos - m_info.nMin, std::max(1, LastPosition() - m_info.nMin));
    return shape;
}

CRect CSkinScrollBar::Span(int start, int length) const {
    const CRect client = GetClientRect();
    return m_bar == SB_VERT ? CRect(0, start, client.right, start + length)
                            : CRect(start, 0, start + length, client.bottom);
}

CSkinScrollBar::Part CSkinScrollBar::HitTest(CPoint point) const {
    const Geometry shape = Measure();
    const int at = Along(point);
    // A point in the corner below the vertical bar belongs to no part.
    if (!Span(0, shape.length).PtInRect(point))
        return kNone;
    if (at < shape.arrow)
        return kLineBack;
    if (at < shape.thumbStart)
        return kPageBack;
    if (at < shape.thumbStart + shape.thumbLength)
        return kThumb;
    return at < shape.length - shape.arrow ? kPageForward : kLineForward;
}

void CSkinScrollBar::OnPaint() {
    const CPaintDC target(this);
    CMemDC dc(target, GetClientRect());
    const Geometry shape = Measure();
    const auto draw = [&](Part part, Picture picture, int start, int length) {
        // Adding the comparison picks the lit picture, which follows the plain one: kUp is 3, lit
        // 4. A dragged thumb stays lit while the mouse is elsewhere.
        m_pictures.Draw(dc, picture + (part == m_hot || part == m_pressed), Span(start, length));
    };
    m_pictures.Draw(dc, kTrack, GetClientRect());
    draw(kLineBack, m_bar == SB_VERT ? kUp : kLeft, 0, shape.arrow);
    draw(kThumb, kThumbPicture, shape.thumbStart, shape.thumbLength);
    draw(kLineForward, m_bar == SB_VERT ? kDown : kRight, shape.length - shape.arrow, shape.arrow);
}

// Callers pass a Part as the code, so the values of the arrow and page parts must be the SB_
// codes. The send is synchronous: WatchControl sees the message and refreshes m_info before this
// returns.
void CSkinScrollBar::Request(int code, int position) {
    ::SendMessageA(m_control, m_bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position), 0);
}

void CSkinScrollBar::ScrollTo(int position) {
    const int distance = position - m_info.nPos;
    if (distance == 0)
        return;
    if (!HasClass(m_control, WC_LISTVIEWA))
        return Request(SB_THUMBPOSITION, position);
    // A list view asks its own bar for the thumb's position, whatever the message says.
    CRect row(LVIR_BOUNDS, 0, 0, 0);
    ::SendMessageA(m_control, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // LVM_SCROLL wants pixels, while the vertical position counts rows: 3 rows of 17 pixels scroll
    // by 51.
    ListView_Scroll(m_control, m_bar == SB_HORZ ? distance : 0, m_bar == SB_VERT ? distance * row.Height() : 0);
    // LVM_SCROLL is not among the messages that MayHaveScrolled names; this one is, and so brings
    // the bar up to date.
    Request(SB_ENDSCROLL);
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point) {
    const Part part = HitTest(point);
    if (part == kNone || !::IsWindowEnabled(m_control))
        return;
    SetCapture();
    m_pressed = part;
    // How far into the thumb the mouse took hold, so that the thumb does not jump to the pointer:
    // a press at 87 on a thumb starting at 77 gives 10.
    m_grip = Along(point) - Measure().thumbStart;
    Invalidate(FALSE);
    if (part != kThumb) {
        SetTimer(kRepeatTimer, kRepeatDelayMs);
        Request(part);
    }
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point) {
    TrackMouse();
    SetHot(HitTest(point));
    const Geometry shape = Measure();
    if (m_pressed == kThumb && shape.Travel() > 0) {
        // The reverse of Measure: with a grip of 10, an arrow of 17 and 150 of travel, the mouse
        // at 117 gives offset 90 and position 45 out of 0 to 75. Beyond either end the thumb stays
        // there.
        const int offset = std::clamp(Along(point) - m_grip - shape.arrow, 0, shape.Travel());
        ScrollTo(m_info.nMin + MulDiv(offset, LastPosition() - m_info.nMin, shape.Travel()));
    }
}

void CSkinScrollBar::OnTimer(UINT_PTR) {
    SetTimer(kRepeatTimer, kRepeatMs);
    CPoint cursor;
    GetCursorPos(&cursor);
    // Off the pressed part the timer runs on without scrolling, and resumes when the mouse
    // returns. Paging stops once the thumb arrives under the mouse, as the hit is then kThumb.
    if (m_pressed != kNone && HitTest(ScreenToClient(cursor)) == m_pressed)
        Request(m_pressed);
}

void CSkinScrollBar::EndPress() {
    KillTimer(kRepeatTimer);
    Invalidate(FALSE);
    // Cleared before the send, so a nested call finds no press and SB_ENDSCROLL goes out once.
    if (std::exchange(m_pressed, kNone) != kNone)
        Request(SB_ENDSCROLL);
}

void CSkinScrollBar::SetHot(Part part) {
    if (std::exchange(m_hot, part) != part)
        Invalidate(FALSE);
}

CSkinScrollWnd::~CSkinScrollWnd() {
    // Done here, while messages still reach this class's WindowProc; in the base destructor they
    // no longer would. The control's window, a child by now, is destroyed along with the frame.
    DestroyWindow();
}

BOOL CSkinScrollWnd::Attach(CWnd* control, HINSTANCE module, UINT pictureId) {
    CWnd* const parent = control->GetParent();
    const DWORD visible = control->GetStyle() & WS_VISIBLE;
    if (!parent || !CreateEx(WS_EX_CONTROLPARENT, nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN | visible,
                             parent->ScreenToClient(control->GetWindowRect()), parent, 0)) {
        return FALSE;
    }
    m_pictures = pictureId ? CPictureStrip(module, pictureId, kPictureCount)
                           : CPictureStrip(GetSkinModule(), IDP_SKIN_SCROLL_BAR, kPictureCount);
    m_control = control->GetSafeHwnd();
    SetWindowPos(m_control, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // its place in the tab order
    m_vertical.Create(this, m_control);
    m_horizontal.Create(this, m_control);
    // Keeps the control from painting over the bars, which are its siblings and lie above it.
    control->ModifyStyle(0, WS_CLIPSIBLINGS);
    SetParent(m_control, GetSafeHwnd());
    // A control that is already hooked is left so: recording WatchControl as its own predecessor
    // would make it call itself without end. The entry is added before the switch, so the first
    // message finds it.
    if (!ControlProcs::Instance().Find(m_control)) {
        ControlProcs::Instance().Add(m_control, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_control, GWLP_WNDPROC)));
        SetWindowLongPtrA(m_control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchControl));
    }
    const CRect client = GetClientRect();
    // At the bottom, below both bars. The control's WM_WINDOWPOSCHANGED then passes through
    // WatchControl and gives the bars their first place.
    return control->SetWindowPos(HWND_BOTTOM, 0, 0, client.right, client.bottom, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CSkinScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Controls notify their parent, which is now the frame, so these go on to the window that was
    // the parent before.
    if (message == WM_COMMAND || message == WM_NOTIFY || (message >= WM_USER && message < WM_REFLECT_BASE))
        return ::SendMessageA(::GetParent(GetSafeHwnd()), message, wParam, lParam);
    if (message == WM_SIZE && m_control)
        ::MoveWindow(m_control, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    else if (message == WM_NCDESTROY)
        m_control = nullptr;
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETREDRAW && wParam)
        RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    return result;
}

LRESULT CALLBACK CSkinScrollWnd::WatchControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // Fetched before the entry is removed, because WM_NCDESTROY itself must still reach the old
    // procedure. The entry has to go, since Windows reuses handles and Attach would take a new
    // control for a hooked one.
    const WNDPROC proc = ControlProcs::Instance().Find(control);
    if (message == WM_NCDESTROY) {
        ControlProcs::Instance().Remove(control);
        // If someone has hooked in on top since, the procedure is left alone, so as not to cut
        // theirs off.
        if (GetWindowLongPtrA(control, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(WatchControl))
            SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    }
    const LRESULT result = proc ? CallWindowProcA(proc, control, message, wParam, lParam)
                                : ::DefWindowProcA(control, message, wParam, lParam);
    // Looked up afresh: the message may have ended the frame.
    if (MayHaveScrolled(message)) {
        if (auto* const frame = dynamic_cast<CSkinScrollWnd*>(FromHandlePermanent(::GetParent(control))))
            AfxCallGuarded([&] { frame->FollowControl(); });
    }
    return result;
}

void CSkinScrollWnd::FollowControl() {
    CRect inside;
    ::GetClientRect(m_control, &inside);
    MapWindowPoints(m_control, GetSafeHwnd(), reinterpret_cast<POINT*>(&inside), 2);
    const DWORD style = GetWindowLongA(m_control, GWL_STYLE);
    // The client area leaves out the control's own bars, so they lie just beyond it. A client of
    // 283 by 183 with bars of 17 puts the vertical one at 283 to 300, down to 200. Without the
    // style the rectangle is empty, and Follow hides the bar.
    const int right = inside.right + (style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int bottom = inside.bottom + (style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    m_vertical.Follow({inside.right, inside.top, right, bottom});
    m_horizontal.Follow({inside.left, inside.bottom, inside.right, bottom});
}
