#include "net/guide_panel.h"

#include <algorithm>
#include <cstring>

#include "afx/app.h"

using namespace NS_TAVRUN_GUIDE;

namespace {

constexpr UINT WM_TIP_CHANGED = WM_USER + 1;

constexpr int kMargin = 10;
constexpr int kTitleHeight = 30;
constexpr int kLineHeight = 20;
constexpr int kItemHeight = 24;
constexpr CSize kLinkSize(84, 24);

bool HasAt(const CString& text, int position, std::string_view mark) {
    return _strnicmp(text.GetString() + position, mark.data(), mark.size()) == 0;
}

// Lays out a text with highlight marks from the top of `rect`, wrapping at its right. Answers the last line's bottom.
int DrawMarkedText(CDC& dc, const CString& text, const CRect& rect, bool measureOnly) {
    constexpr std::string_view kBegin = "<hl>";
    constexpr std::string_view kEnd = "</hl>";
    CPoint at = rect.TopLeft();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColor);
    for (int position = 0; position < text.GetLength();) {
        if (const bool begins = HasAt(text, position, kBegin); begins || HasAt(text, position, kEnd)) {
            dc.SetTextColor(begins ? kHighlightColor : kTextColor);
            position += (begins ? kBegin : kEnd).size();
            continue;
        }
        // A number is never broken.
        const int digits = std::strspn(text.GetString() + position, "0123456789");
        const CString piece = text.Mid(position, digits > 0 ? digits : text.CharLength(position));
        position += piece.GetLength();
        const int width = piece == "\r" || piece == "\n" ? 0 : dc.GetTextExtent(piece).cx;
        if (piece == "\n" || (at.x > rect.left && at.x + width > rect.right))
            at = {rect.left, at.y + kLineHeight};
        if (width > 0 && !measureOnly)
            dc.DrawText(piece, {at, CSize(width, kLineHeight)}, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
        at.x += width;
    }
    return at.y + kLineHeight;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGuideList, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CGuideList::DrawItem(DRAWITEMSTRUCT* item) {
    const LRESULT length = SendMessage(LB_GETTEXTLEN, item->itemID);
    if (length == LB_ERR)
        return;
    std::string text(length, '\0');
    SendMessage(LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));

    CDC dc(item->hDC);
    const CSavedDC saved(dc);
    const CRect row = item->rcItem;
    dc.FillSolidRect(row, item->itemState & ODS_SELECTED ? kSelectionColor : kPaperColor);
    dc.DrawLine(row.TopLeft(), {row.right, row.top}, kBandColor);
    dc.IntersectClipRect(row);
    DrawMarkedText(dc, text.c_str(), {row.left + kMargin, row.top + (kItemHeight - kLineHeight) / 2, SHRT_MAX, 0},
                   false);
}

void CGuideList::OnLButtonUp(UINT, CPoint point) {
    const bool pressedHere = GetCapture() == GetSafeHwnd();
    Default();
    CRect row;
    const LRESULT selected = SendMessage(LB_GETCURSEL);
    if (pressedHere && selected != LB_ERR &&
        SendMessage(LB_GETITEMRECT, selected, reinterpret_cast<LPARAM>(&row)) != LB_ERR && row.PtInRect(point))
        NotifyChosen();
}

void CGuideList::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_RETURN)
        NotifyChosen();
    else
        Default();
}

void CGuideList::NotifyChosen() {
    GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_DBLCLK),
                             reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BEGIN_MESSAGE_MAP(CGuidePanel, CWnd)
    AFX_HANDLE(WM_TIP_CHANGED, self.ShowCurrentTip())
    AFX_HANDLE(WM_SIZE, self.Arrange())
    ON_CONTROL(LBN_DBLCLK, IDC_GUIDE_ITEMS, &CGuidePanel::OnItemChosen)
    ON_BN_CLICKED(IDC_GUIDE_LINK, &CGuidePanel::OnLinkClicked)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CGuidePanel::Create(HWND parent, const RECT& rect, UINT id) {
    constexpr DWORD kListStyle =
        WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, FromHandle(parent), id))
        return FALSE;
    m_link.Create("全面检查", {}, this, IDC_GUIDE_LINK);
    m_list.Create("LISTBOX", "", kListStyle, CRect(), this, IDC_GUIDE_ITEMS);
    m_list.SetFont(m_font);
    m_list.SendMessage(LB_SETITEMHEIGHT, 0, kItemHeight);
    ShowCurrentTip();
    return TRUE;
}

void CGuidePanel::SetTip(GuideTipRecord tip) {
    auto other = std::make_shared<GuideTipRecord>(std::move(tip));
    {
        const std::lock_guard lock(m_lock);
        m_tip.swap(other);
    }
    other.reset();
    Refresh();
}

void CGuidePanel::RemoveTip(int kind) {
    {
        const std::lock_guard lock(m_lock);
        if (!m_tip || m_tip->kind != kind)
            return;
        m_tip.reset();
    }
    Refresh();
}

// Never waits for the window's thread, which may be waiting for the caller.
void CGuidePanel::Refresh() {
    if (const HWND window = GetSafeHwnd())
        SendNotifyMessageA(window, WM_TIP_CHANGED, 0, 0);
}

void CGuidePanel::ShowCurrentTip() {
    std::unique_lock lock(m_lock);
    const std::shared_ptr<GuideTipRecord> tip = m_tip;
    lock.unlock();

    m_shown = tip;
    m_title = tip ? tip->pane->title : "智能助手";
    SetWindowText(tip ? tip->pane->text : "暂无提示");
    m_list.SendMessage(LB_RESETCONTENT);
    if (tip) {
        for (const TextListItem& item : tip->pane->items)
            m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.GetString()));
    }
    Arrange();
    m_link.ShowWindow(tip ? SW_SHOWNA : SW_HIDE);
    m_list.ShowWindow(tip ? SW_SHOWNA : SW_HIDE);
}

void CGuidePanel::Arrange() {
    CClientDC dc(this);
    const CRect client = GetClientRect();
    const CRect link({kMargin, DrawSummary(dc, true) + kMargin / 2}, kLinkSize);
    const int listTop = link.bottom + kMargin;
    m_link.MoveWindow(link);
    m_list.MoveWindow({1, listTop, client.right - 1, std::max<int>(listTop, client.bottom - 1)});
    Invalidate();
}

int CGuidePanel::DrawSummary(CDC& dc, bool measureOnly) const {
    const CGdiSelection font(dc, m_font);
    CRect rect = GetClientRect();
    rect.DeflateRect(kMargin, kTitleHeight + kMargin, kMargin, 0);
    return DrawMarkedText(dc, GetWindowText(), rect, measureOnly);
}

void CGuidePanel::CallHandler(std::optional<size_t> item) {
    const std::shared_ptr<GuideTipRecord> tip = m_shown.lock();
    if (!tip || !tip->handler || m_callingHandler.exchange(true))
        return;
    AfxCallGuarded([&] {
        if (item)
            tip->handler->OnTipItem(tip->pane->items.at(*item).payload.get(), tip->resultFile.get());
        else
            tip->handler->OnTipLink(tip->resultFile.get());
    });
    m_callingHandler = false;
}

void CGuidePanel::OnItemChosen() {
    if (const LRESULT selected = m_list.SendMessage(LB_GETCURSEL); selected != LB_ERR)
        CallHandler(selected);
}

void CGuidePanel::OnPaint() {
    CPaintDC dc(this);
    const CSavedDC saved(dc);
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, kPaperColor);
    dc.FillSolidRect(CRect(0, 0, client.right, kTitleHeight), kBandColor);
    dc.Draw3dRect(client, kBorderColor, kBorderColor);
    DrawSummary(dc, false);
    SelectObject(dc, m_titleFont);
    dc.SetTextColor(kTextColor);
    dc.DrawText(m_title, CRect(kMargin, 0, client.right - kMargin, kTitleHeight), kSingleLine);
}
