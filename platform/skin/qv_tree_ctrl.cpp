#include "skin/qv_tree_ctrl.h"

#include "skin/mem_dc.h"

namespace {

constexpr COLORREF kSelectedRow = RGB(227, 242, 252);
constexpr COLORREF kHotRow = RGB(238, 246, 252);

}  // namespace

void CQvTreeItem::RedarwItem(BOOL immediately) const {
    if (!m_tree || !m_tree->GetSafeHwnd())
        return;
    m_tree->InvalidateRect(&m_rect, FALSE);
    if (immediately)
        m_tree->UpdateWindow();
}

void CQvTreeItem::OnDrawItemBlackground(CDC& dc, const CRect& rect, QvTreeItemStatus status) {
    if (status == QvTreeItemStatus::Selected)
        dc.FillSolidRect(rect, kSelectedRow);
    else if (status == QvTreeItemStatus::Hot)
        dc.FillSolidRect(rect, kHotRow);
}

void CQvTreeItem::SetCursor(LPCSTR cursor) const {
    ::SetCursor(LoadCursor(nullptr, cursor));
}

BEGIN_MESSAGE_MAP(CQvTreeCtrl, CTreeCtrl)
    ON_WM_PAINT()
    AFX_ANSWER(WM_ERASEBKGND, (void)self; return TRUE)
    // The rows set the cursor as the mouse moves over them.
    AFX_ANSWER(WM_SETCURSOR, (void)self; return LOWORD(l) == HTCLIENT ? TRUE : Default())
END_MESSAGE_MAP()

CQvTreeCtrl::CQvTreeCtrl() = default;

CQvTreeCtrl::~CQvTreeCtrl() = default;

HTREEITEM CQvTreeCtrl::InsertItem(std::unique_ptr<CQvTreeItem> item, const CString& text, HTREEITEM parent,
                                  HTREEITEM after) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text.GetString());
    insert.item.lParam = reinterpret_cast<LPARAM>(item.get());
    const HTREEITEM handle =
        reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!handle)
        return nullptr;
    item->m_tree = this;
    item->m_item = handle;
    m_items[handle] = std::move(item);
    return handle;
}

BOOL CQvTreeCtrl::DeleteAllItems() {
    m_hot = nullptr;
    const BOOL deleted = CTreeCtrl::DeleteAllItems();
    m_items.clear();
    return deleted;
}

CQvTreeItem* CQvTreeCtrl::GetQvItem(HTREEITEM item) const {
    const auto found = item ? m_items.find(item) : m_items.end();
    return found == m_items.end() ? nullptr : found->second.get();
}

CQvTreeItem* CQvTreeCtrl::QvHitTest(CPoint point) const {
    UINT where = 0;
    const HTREEITEM item = HitTest(point, &where);
    return where & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT | TVHT_ONITEMBUTTON) ? GetQvItem(item) : nullptr;
}

int CQvTreeCtrl::GetLevel(HTREEITEM item) const {
    int level = 0;
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent))
        ++level;
    return level;
}

void CQvTreeCtrl::SetBackgroundColor(COLORREF color) {
    m_background = color;
    if (GetSafeHwnd())
        SetBkColor(color);
}

void CQvTreeCtrl::EnableToolTip(BOOL enable, int maxWidth, int delayMs) {
    if (!enable) {
        if (m_toolTip.GetSafeHwnd())
            m_toolTip.Activate(FALSE);
        return;
    }
    if (!m_toolTip.GetSafeHwnd()) {
        m_toolTip.Create(this);
        m_toolTip.AddTool(this, "");
    }
    m_toolTip.SetMaxTipWidth(maxWidth);
    m_toolTip.SetDelayTime(TTDT_INITIAL, delayMs);
    m_toolTip.Activate(TRUE);
}

void CQvTreeCtrl::UpdateToolTip(CPoint point) {
    if (!m_toolTip.GetSafeHwnd())
        return;
    const CString text = m_hot ? m_hot->OnShowToolTip(point) : CString();
    if (text == m_tipText)
        return;
    m_tipText = text;
    m_toolTip.Pop();
    m_toolTip.UpdateTipText(text, this);
}

void CQvTreeCtrl::DrawVisibleItem(CDC& dc, const CRect& client) {
    for (HTREEITEM item = TreeView_GetFirstVisible(GetSafeHwnd()); item;
         item = TreeView_GetNextVisible(GetSafeHwnd(), item)) {
        CRect rect;
        if (!TreeView_GetItemRect(GetSafeHwnd(), item, &rect, FALSE) || rect.top >= client.bottom)
            break;
        CQvTreeItem* const row = GetQvItem(item);
        if (!row)
            continue;
        // Rows are drawn over the whole pitch, so that each meets the next: Wine's tree view answers a rectangle a
        // pixel short of it.
        rect.bottom = rect.top + TreeView_GetItemHeight(GetSafeHwnd());
        if (row->GetStatus() != QvTreeItemStatus::Disabled) {
            row->SetStatus(GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED ? QvTreeItemStatus::Selected
                           : row == m_hot                                    ? QvTreeItemStatus::Hot
                                                                             : QvTreeItemStatus::Normal);
        }
        row->SetItemRect(rect);
        row->OnDrawItem(dc, rect, row->GetStatus());
    }
}

void CQvTreeCtrl::OnPaint() {
    const CPaintDC target(this);
    const CRect client = GetClientRect();
    CMemDC dc(target, client);
    dc.FillSolidRect(client, m_background);
    DrawVisibleItem(dc, client);
}
