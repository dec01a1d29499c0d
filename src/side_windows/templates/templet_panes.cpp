/*
 * Builds the middle of the template manager and lays out its two panes around a splitter. The body
 * creates both panes and the splitter, while the list, tree, buttons and texts are made elsewhere
 * and handed over through SetChildren, which places them at once. After that each WM_SIZE lays a
 * pane out again. Clicks on the left pane's buttons are passed on to the notify interface, if one
 * is set.
 */
#include "side_windows/templates/templet_panes.h"

#include "resources/templates.h"

namespace {

constexpr COLORREF kPaneColour = 0xF5F5F5;
constexpr int kStartingLeftWidth = 180;
constexpr int kSplitterThickness = 4;
constexpr int kButtonBand = 42;
constexpr CSize kPaneButton(52, 22);
constexpr int kButtonGap = 20;
constexpr int kButtonMargin = 20;
constexpr int kTitleTop = 12, kInfoTop = 36, kTreeTop = 60;

BOOL FillPane(CWnd& pane, CDC* dc) {
    dc->FillSolidRect(pane.GetClientRect(), kPaneColour);
    return TRUE;
}

}  // namespace

BEGIN_MESSAGE_MAP(QvTempletSetLeftWnd, CWnd)
    AFX_ANSWER(WM_ERASEBKGND, CDC dc(reinterpret_cast<HDC>(w)); return FillPane(self, &dc))
    ON_WM_SIZE()
    AFX_ENTRY(WM_COMMAND, BN_CLICKED, IDC_TEMPLATE_RENAME, IDC_TEMPLATE_RENAME,
              if (self.m_notify) self.m_notify->OnRenameTemplet();
              return 0)
    AFX_ENTRY(WM_COMMAND, BN_CLICKED, IDC_TEMPLATE_DELETE, IDC_TEMPLATE_DELETE,
              if (self.m_notify) self.m_notify->OnDeleteTemplet();
              return 0)
END_MESSAGE_MAP()

void QvTempletSetLeftWnd::SetChildren(CWnd* list, CWnd* rename, CWnd* remove) {
    m_list = list;
    m_rename = rename;
    m_delete = remove;
    LayOut();
}

void QvTempletSetLeftWnd::OnSize(UINT, int, int) {
    Default();
    LayOut();
}

void QvTempletSetLeftWnd::LayOut() {
    // WM_SIZE arrives before SetChildren has been called. Only the list is tested, so the three
    // children must be handed over together and already created.
    if (!m_list || !m_list->GetSafeHwnd())
        return;
    const CRect client = GetClientRect();
    m_list->MoveWindow({client.left, client.top, client.right, client.bottom - kButtonBand});
    const int together = 2 * kPaneButton.cx + kButtonGap;
    // Two buttons and the gap take 2 * 52 + 20 = 124. A pane 180 wide leaves 28 on each side; at
    // 124 or less the margin is fixed at 20 and the right button may be cut off.
    const int margin = client.Width() > together ? (client.Width() - together) / 2 : kButtonMargin;
    const int top = client.bottom - kButtonBand + (kButtonBand - kPaneButton.cy) / 2;
    m_rename->MoveWindow({{client.left + margin, top}, kPaneButton});
    m_delete->MoveWindow({{client.left + margin + kPaneButton.cx + kButtonGap, top}, kPaneButton});
}

BEGIN_MESSAGE_MAP(QvTempletSetRightWnd, CWnd)
    AFX_ANSWER(WM_ERASEBKGND, CDC dc(reinterpret_cast<HDC>(w)); return FillPane(self, &dc))
    ON_WM_SIZE()
END_MESSAGE_MAP()

void QvTempletSetRightWnd::SetChildren(CWnd* tree, CWnd* title, CWnd* info) {
    m_tree = tree;
    m_title = title;
    m_info = info;
    LayOut();
}

void QvTempletSetRightWnd::OnSize(UINT, int, int) {
    Default();
    LayOut();
}

void QvTempletSetRightWnd::LayOut() {
    if (!m_tree || !m_tree->GetSafeHwnd())
        return;
    const CRect client = GetClientRect();
    m_title->MoveWindow({client.left, client.top + kTitleTop, client.right, client.top + kInfoTop});
    m_info->MoveWindow({client.left, client.top + kInfoTop, client.right, client.top + kTreeTop});
    m_tree->MoveWindow({client.left, client.top + kTreeTop, client.right, client.bottom});
}

BEGIN_MESSAGE_MAP(QvTempletSetBodyWnd, CWnd)
    AFX_ANSWER(WM_ERASEBKGND, CDC dc(reinterpret_cast<HDC>(w)); return FillPane(self, &dc))
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL QvTempletSetBodyWnd::Create(CWnd* parent) {
    // The starting width is given to the left pane's window itself, since OnSize reads the width
    // back from there.
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    if (!CWnd::Create(nullptr, nullptr, kChild, CRect(), parent, IDC_TEMPLATE_BODY) ||
        !m_left.Create(nullptr, nullptr, kChild, {0, 0, kStartingLeftWidth, 0}, this, IDC_TEMPLATE_LEFT_PANE) ||
        !m_right.Create(nullptr, nullptr, kChild, CRect(), this, IDC_TEMPLATE_RIGHT_PANE) ||
        !m_splitter.Create(this, IDC_TEMPLATE_SPLITTER))
        return FALSE;
    m_splitter.SetThickness(kSplitterThickness);
    m_splitter.SetSplitterWnd(&m_left, &m_right);
    return TRUE;
}

void QvTempletSetBodyWnd::OnSize(UINT, int width, int) {
    Default();
    // The body can be sized before the splitter exists. A width of 0 is skipped as well, so that
    // the left pane's width, which is stored nowhere else, is not laid out into an empty area.
    if (m_splitter.GetSafeHwnd() && width >= 1)
        m_splitter.LayOut(m_left.GetWindowRect().Width());
}
