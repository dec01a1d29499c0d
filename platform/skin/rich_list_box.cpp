/*
 * Paints and runs a list box whose rows are objects made of small controls, held in a vector that
 * runs index for index beside the system's own rows. Painting gives the visible sub-items their
 * rectangles and hit-testing reads those back, so a layout has to come before the mouse can be
 * answered. A click goes to the control under it first, then moves the selection, and last reaches
 * the notify object. Since a notify handler may refill or delete the list, code that goes on after
 * such a call holds a lifetime token across it.
 */
#include "skin/rich_list_box.h"

#include <algorithm>

#include "skin/mem_dc.h"

namespace {

// The system's list box has a timer 2 of its own.
constexpr UINT_PTR kAnimationTimer = 100;

}  // namespace

// WM_ERASEBKGND is answered without erasing, because OnPaint fills the background itself. A resize
// repaints all rows, as their sub-items share the width.
BEGIN_MESSAGE_MAP(CRichListBox, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    AFX_HANDLE(WM_MOUSELEAVE, self.SetHotControl(nullptr))
    AFX_HANDLE(WM_SIZE, Default(); self.Invalidate())
    AFX_ANSWER(WM_ERASEBKGND, (void)self; return TRUE)
END_MESSAGE_MAP()

CRichListBox::CRichListBox(IRichListBoxNotify* notify)
    : m_notify(notify),
      m_stateColors{{QVItemState::Normal, {RGB(255, 255, 255), RGB(255, 255, 255)}},
                    {QVItemState::Selected, {RGB(212, 237, 254), RGB(168, 219, 250)}},
                    {QVItemState::Disabled, {RGB(246, 246, 246), RGB(228, 228, 228)}}} {}

BOOL CRichListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, DWORD exStyle) {
    // LBS_OWNERDRAWVARIABLE lets each row have its own height, which SetItemHeight with an index
    // depends on. LBS_NOINTEGRALHEIGHT keeps the window at the height asked for instead of
    // trimming it to whole rows.
    return CreateEx(exStyle, "listbox", nullptr, style | WS_CHILD | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT, rect,
                    parent, id);
}

void CRichListBox::SetItemHeight(int index, int height) {
    SendMessage(LB_SETITEMHEIGHT, index, height);
    Invalidate();
}

void CRichListBox::SetBkColor(COLORREF color) {
    m_background = color;
    Invalidate();
}

void CRichListBox::SetToolTip(BOOL show, int maxWidth) {
    // The tip window is made once, with an empty text that OnMouseMove replaces later.
    if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(this))
        m_toolTip.AddTool(this, "");
    m_toolTip.SetMaxTipWidth(maxWidth);
    m_toolTip.Activate(show);
}

int CRichListBox::InsertItem(int index) {
    // A list of 3 takes 0 to 3, and 3 appends. The range is tested first, so that -1, which
    // LB_INSERTSTRING would take as an append, does not reach the system. The vector grows only
    // after the system has accepted the row, which keeps the two in step.
    if (index < 0 || index > GetCount() || !GetSafeHwnd() || SendMessage(LB_INSERTSTRING, index) != index)
        return -1;
    // The measuring request goes to the parent, which a scroll frame may have taken over.
    SendMessage(LB_SETITEMHEIGHT, index, m_itemHeight);
    m_items.insert(m_items.begin() + index, std::make_unique<CQVItem>(*this));
    Invalidate();
    return index;
}

void CRichListBox::ClearAllItem() {
    // The hot pointer goes first, as it points into the rows about to be destroyed. With the
    // reported index at -1, the first selection after a refill is reported even when its index is
    // the same as before.
    m_hotControl = nullptr;
    m_reportedIndex = -1;
    m_items.clear();
    SendMessage(LB_RESETCONTENT);
    Invalidate();
}

void CRichListBox::EnableItem(int index, bool enable) {
    if (CQVItem* const item = GetQVItem(index))
        item->Enable(enable);
    RedarwItem(index);
}

void CRichListBox::RedarwItem(int index) {
    const CRect rect = GetItemRect(index);
    InvalidateRect(&rect);
}

CQVItem* CRichListBox::GetQVItem(int index) const {
    // The -1 that a hit test or LB_GETCURSEL gives for no row comes back as null.
    return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr;
}

int CRichListBox::IndexOf(const CQVItem* item) const {
    const auto found = std::ranges::find(m_items, item, &std::unique_ptr<CQVItem>::get);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

CRect CRichListBox::GetItemRect(int index) const {
    CRect rect;
    if (GetQVItem(index))
        SendMessage(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

QVHitTestinfo CRichListBox::RichHitTest(CPoint point) const {
    // LB_ITEMFROMPOINT answers the nearest row even for a point below the last one, so the
    // rectangle decides. With three rows of 22 pixels, y = 100 gives row 2, which spans 44 to 66,
    // and the result is empty.
    const int index = LOWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    if (!GetItemRect(index).PtInRect(point))
        return {};
    CQVItem* const item = GetQVItem(index);
    for (int subItem = 0; subItem < item->GetSubItemCount(); ++subItem) {
        if (CQVBaseCtrl* const control = item->GetSubItemCtrl(subItem); control->GetRect().PtInRect(point))
            return {index, subItem, item, control};
    }
    return {.index = index, .item = item};
}

bool CRichListBox::CanHoldSubItem(int index, int subItem) const {
    const CQVItem* const item = GetQVItem(index);
    // An index equal to the count is allowed, so an empty row can be filled from 0 upwards: in a
    // row of two, 0 and 1 replace and 2 adds.
    return item && subItem >= 0 && subItem <= item->GetSubItemCount();
}

BOOL CRichListBox::ReplaceSubItem(int index, int subItem, std::unique_ptr<CQVBaseCtrl> control) {
    if (!CanHoldSubItem(index, subItem))
        return FALSE;
    // One timer serves all animated controls, and setting it again replaces its period, so the
    // animated control put in last sets the pace.
    if (const UINT frameMs = control->GetFrameMs())
        SetTimer(kAnimationTimer, frameMs);
    // The old control dies when this if statement ends. A hot pointer left on it would have the
    // next mouse move call OnMouseLeave on a destroyed object.
    if (const auto old = GetQVItem(index)->ExchangeSubItemCtrl(subItem, std::move(control)); old.get() == m_hotControl)
        m_hotControl = nullptr;
    RedarwItem(index);
    return TRUE;
}

BOOL CRichListBox::ReplaceSubItemWithText(int index, int subItem, const CString& text, const TextStyle& style) {
    return ReplaceSubItem(index, subItem, std::make_unique<CQVTextCtrl>(text, style));
}

BOOL CRichListBox::ReplaceSubItemWithIcon(int index, int subItem, HINSTANCE module, UINT iconId, CSize size) {
    return ReplaceSubItem(index, subItem, std::make_unique<CQVIconCtrl>(module, iconId, size));
}

BOOL CRichListBox::ReplaceSubItemWithCheckBox(int index, int subItem, HINSTANCE module, UINT tickedBitmap,
                                              UINT clearBitmap, bool checked) {
    return ReplaceSubItem(index, subItem,
                          std::make_unique<CQVCheckBoxCtrl>(module, tickedBitmap, clearBitmap, checked));
}

void CRichListBox::DrawItemBkgnd(CDC& dc, CRect& rect, QVItemState state) {
    if (state != QVItemState::Normal)
        CGdiToolBox::DrawGraduateRect(dc, rect, GetStateColors(state));
}

bool CRichListBox::LayoutSubItems(const CRect& rect, CQVItem& item) {
    const int count = item.GetSubItemCount();
    // Neighbours share an edge, so rounding leaves no gap: 100 pixels among three give edges 0,
    // 33, 66 and 100. With no sub-items the loop does not run and nothing is divided by zero.
    const auto edge = [&](int index) { return rect.left + rect.Width() * index / count; };
    for (int i = 0; i < count; ++i)
        item.GetSubItemCtrl(i)->SetRect({edge(i), rect.top, edge(i + 1), rect.bottom});
    return true;
}

bool CRichListBox::LayoutPair(const CRect& rect, CQVItem& item, int firstWidth) {
    if (item.GetSubItemCount() != 2)
        return false;
    item.GetSubItemCtrl(0)->SetRect({rect.left, rect.top, rect.left + firstWidth, rect.bottom});
    item.GetSubItemCtrl(1)->SetRect({rect.left + firstWidth, rect.top, rect.right, rect.bottom});
    return true;
}

// The system asks for a row when its selection or focus changes. All drawing is left to OnPaint.
void CRichListBox::DrawItem(DRAWITEMSTRUCT* item) {
    InvalidateRect(&item->rcItem);
}

// Lays out every visible row, however little is to be painted: scrolling moves rows without repainting them.
void CRichListBox::OnPaint() {
    const CPaintDC target(this);
    CMemDC dc(target, target.m_ps.rcPaint);
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, m_background);
    for (int index = GetTopIndex(); index < GetCount(); ++index) {
        const CRect rect = GetItemRect(index);
        if (rect.top >= client.bottom)
            break;
        PaintItem(dc, index, rect);
    }
}

void CRichListBox::PaintItem(CDC& dc, int index, const CRect& rect) {
    CQVItem& item = *m_items[index];
    CRect content = rect;
    // The background may shrink `content`, and both the sub-items and the focus rectangle then
    // keep to what is left.
    DrawItemBkgnd(dc, content, item.GetState());
    if (LayoutSubItems(content, item)) {
        for (int i = 0; i < item.GetSubItemCount(); ++i) {
            CQVBaseCtrl* const control = item.GetSubItemCtrl(i);
            control->DrawItemCtrl(dc, CRect(control->GetRect()));
        }
    }
    if (m_showFocus && index == GetCurSel() && GetFocus() == GetSafeHwnd())
        DrawFocusRect(dc, &content);
}

void CRichListBox::OnTimer(UINT_PTR id) {
    if (id != kAnimationTimer)
        return CWnd::OnTimer(id);
    bool animated = false;
    for (const auto& item : m_items) {
        for (int i = 0; i < item->GetSubItemCount(); ++i) {
            if (const CQVBaseCtrl* const control = item->GetSubItemCtrl(i); control->GetFrameMs()) {
                InvalidateRect(&control->GetRect());
                animated = true;
            }
        }
    }
    // The timer stops itself once the last animated control has been replaced or cleared;
    // ReplaceSubItem starts it again.
    if (!animated)
        KillTimer(id);
}

void CRichListBox::SetHotControl(CQVBaseCtrl* control) {
    // The new control is stored before the old one hears of the leave. Moving within one control
    // sends no leave.
    if (CQVBaseCtrl* const old = std::exchange(m_hotControl, control); old && old != control)
        old->OnMouseLeave();
}

void CRichListBox::OnMouseMove(UINT, CPoint point) {
    TrackMouse();
    CQVBaseCtrl* const control = RichHitTest(point).control;
    SetHotControl(control);
    if (control)
        control->OnMouseMove(point);
    const CString tip = control ? control->OnShowToolTip(point) : CString();
    // The tip is popped and renewed only when its text changes; otherwise it would vanish at each
    // move within a control.
    if (m_toolTip.GetSafeHwnd() && std::exchange(m_tipText, tip) != tip) {
        m_toolTip.Pop();
        m_toolTip.UpdateTipText(tip, this);
    }
}

BOOL CRichListBox::OnSetCursor(CWnd* window, UINT area, UINT message) {
    CPoint point;
    GetCursorPos(&point);
    point = ScreenToClient(point);
    const CQVBaseCtrl* const control = area == HTCLIENT ? RichHitTest(point).control : nullptr;
    if (!control || !control->ShowsHandCursor(point))
        return CWnd::OnSetCursor(window, area, message);
    SetCursor(LoadCursorA(nullptr, IDC_HAND));
    return TRUE;
}

// False when the notification deleted the list.
bool CRichListBox::ReportSelection(int index) {
    const auto lifetime = WatchLifetime();
    // The index is stored before the handler runs. A handler that clears the list sets it back to
    // -1, and that value must stand.
    if (std::exchange(m_reportedIndex, index) != index && m_notify)
        m_notify->OnSelChanged(this);
    return !lifetime.expired();
}

void CRichListBox::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    if (std::exchange(m_showFocus, false))
        Invalidate();
    UpdateWindow();  // lays the rows out
    const auto lifetime = WatchLifetime();
    const int index = RichHitTest(point).index;
    // The question is asked only when the click would move the selection, and the lifetime is
    // tested after it, since answering may delete the list.
    if (index < 0 || (index != GetCurSel() && !CanChangeSelection()) || lifetime.expired())
        return;
    // The question may have refilled the list.
    const QVHitTestinfo hit = RichHitTest(point);
    if (!hit.item || !hit.item->IsEnabled())
        return;
    if (hit.control)
        hit.control->OnLButtonDown(point);
    const int top = GetTopIndex();
    SetCurSel(hit.index);
    SetTopIndex(top);  // a half-shown row stays under the mouse
    // When the row was already selected, ReportSelection calls nobody and OnClick still follows.
    // When the list is gone, the false result stops the test before m_notify is read.
    if (ReportSelection(hit.index) && hit.control && m_notify)
        m_notify->OnClick(hit.index, hit.subItem, this);
}

void CRichListBox::OnLButtonDblClk(UINT flags, CPoint point) {
    const QVHitTestinfo hit = RichHitTest(point);
    // Windows sends the second press of a quick pair as a double click, so a check box has to take
    // it as a press to toggle twice. A row that is not selected, for instance because the first
    // press was refused, is also pressed again.
    if (dynamic_cast<CQVCheckBoxCtrl*>(hit.control) || hit.index != GetCurSel())
        OnLButtonDown(flags, point);
    else if (hit.control && hit.item->IsEnabled() && m_notify)
        m_notify->OnDbClick(hit.index, hit.subItem, this);
}

void CRichListBox::OnKeyDown(UINT key, UINT, UINT) {
    if (!std::exchange(m_showFocus, true))
        Invalidate();
    const int before = GetCurSel();
    if (key == VK_SPACE && before >= 0)
        return ToggleCheckBox(before);
    Default();
    const int after = GetCurSel();
    if (after != before) {
        const auto lifetime = WatchLifetime();
        // The system has already moved the selection, so it is put back for the question. Down on
        // row 2 goes to 3, back to 2, and to 3 again once CanChangeSelection agrees.
        SetCurSel(before);
        if (!CanChangeSelection() || lifetime.expired())
            return;
        SetCurSel(after);
    }
    if (GetQVItem(after))
        ReportSelection(after);
}

void CRichListBox::ToggleCheckBox(int index) {
    auto* const box = GetSubItem<CQVCheckBoxCtrl>(index, 0);
    if (!box || !box->GetItem()->IsEnabled())
        return;
    box->SetCheck(!box->GetCheck());
    // This comes last, as the handler may delete the list.
    if (m_notify)
        m_notify->OnClick(index, 0, this);
}
