/*
 * Runs the search strip of a result window. The typed text goes to a search director, which finds
 * the matches and moves between them, while the strip keeps only their count and the number of the
 * one shown. WM_SEARCH_ENTER starts a search, the two buttons step through its matches, and each
 * new position is shown as text and decides which button is enabled. Either director may be null,
 * and the strip then skips the calls to it.
 */
#include "check_windows/result/dlg_error_search_bar.h"

#include "resources/common.h"
#include "resources/look.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "resources/result_window.h"

namespace {

// Search also compares the box's text with this, so that the prompt itself is not searched for.
constexpr char kPrompt[] = "请输入错误类型或构件类型";
constexpr COLORREF kPromptColor = 0x99A8AC;
constexpr CSize kIconSize(13, 13);
constexpr int kMaxSearchText = 260;
constexpr TextStyle kMatchStyle{kDarkInk, 12, FW_BOLD};
constexpr TextStyle kNothingStyle{kInk, 12, FW_NORMAL};
constexpr COLORREF kHideIgnoredColor = 0xDF8B3D;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgErrorSearchBar, CQvDlgBase)

BEGIN_MESSAGE_MAP(CDlgErrorSearchBar, CQvDlgBase)
    ON_CONTROL(EN_CHANGE, IDC_SEARCH_BOX, &CDlgErrorSearchBar::OnTextChanged)
    AFX_ANSWER(WM_SEARCH_ENTER, self.Search(); return 1)
    ON_BN_CLICKED(IDC_SEARCH_PREV, &CDlgErrorSearchBar::OnPrev)
    ON_BN_CLICKED(IDC_SEARCH_NEXT, &CDlgErrorSearchBar::OnNext)
    ON_BN_CLICKED(IDC_SEARCH_HIDE_IGNORED, &CDlgErrorSearchBar::OnHideIgnored)
    AFX_HANDLE(WM_SIZE, self.Default(); self.LayOut())
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgErrorSearchBar::CDlgErrorSearchBar(CWnd* parent) : CQvDlgBase(IDD_ERROR_SEARCH_BAR, parent) {}

void CDlgErrorSearchBar::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_SEARCH_BOX, m_searchBox);
    DDX_Control(exchange, IDC_SEARCH_PREV, m_prev);
    DDX_Control(exchange, IDC_SEARCH_NEXT, m_next);
    DDX_Control(exchange, IDC_SEARCH_RESULT, m_resultText);
    DDX_Control(exchange, IDC_SEARCH_HIDE_IGNORED, m_hideIgnoredBox);
}

BOOL CDlgErrorSearchBar::OnInitDialog() {
    // The base call comes first: it attaches the controls through DoDataExchange, and the lines
    // below need their windows.
    CQvDlgBase::OnInitDialog();
    const HMODULE module = GetOwnModuleHandle();
    m_searchBox.AddIcon(module, IDP_SEARCH_ICON, kIconSize);
    CSearchEdit& edit = m_searchBox.GetEdit();
    edit.SetDefaultText(kPrompt);
    edit.SetKillFocusTextColor(kPromptColor);
    edit.SendMessage(EM_LIMITTEXT, kMaxSearchText);
    for (CRichButton* const button : {&m_prev, &m_next}) {
        UsePlainLook(*button);
        button->EnableWindow(FALSE);
    }
    m_hideIgnoredBox.SetTextColor(kHideIgnoredColor);
    m_hideIgnoredBox.SetCheck(m_hideIgnored);
    UseCheckBoxLook(m_hideIgnoredBox);
    ShowText({}, kNothingStyle);
    LayOut();
    return TRUE;
}

void CDlgErrorSearchBar::Reset() {
    ClearMatches();
    if (m_searchDirector)
        m_searchDirector->Reset();
}

void CDlgErrorSearchBar::ClearMatches() {
    // Step refuses a position below 1, so -1 also blocks stepping. Set before the window test, so
    // that the state is forgotten even without a window.
    m_matchCount = m_currentMatch = -1;
    if (!GetSafeHwnd())
        return;
    m_prev.EnableWindow(FALSE);
    m_next.EnableWindow(FALSE);
    ShowText({}, kNothingStyle);
}

void CDlgErrorSearchBar::SetHideIgnored(int hide) {
    // Kept in the member too, so that a value given before the window exists is applied by
    // OnInitDialog.
    m_hideIgnored = hide;
    if (m_hideIgnoredBox.GetSafeHwnd())
        m_hideIgnoredBox.SetCheck(hide);
}

void CDlgErrorSearchBar::HideIgnoredCheckBox(BOOL hide) {
    if (m_hideIgnoredBox.GetSafeHwnd())
        m_hideIgnoredBox.ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

void CDlgErrorSearchBar::OnTextChanged() {
    // Only an emptied box ends the search. After other edits the old matches stay until the next
    // WM_SEARCH_ENTER.
    if (m_searchBox.GetEdit().GetWindowText().IsEmpty())
        Reset();
}

void CDlgErrorSearchBar::Search() {
    const CString text = m_searchBox.GetEdit().GetWindowText();
    // Done before the tests below, so that a search for nothing still drops the previous matches.
    Reset();
    if (text.IsEmpty() || text == kPrompt || !m_searchDirector)
        return;
    if (const int count = m_searchDirector->Search(text); count > 0) {
        m_matchCount = count;
        m_currentMatch = 1;
        ShowMatch();
    } else {
        ShowText("未找到匹配项!", kNothingStyle);
    }
}

void CDlgErrorSearchBar::Step(int direction) {
    if (m_currentMatch < 1 || !m_searchDirector)
        return;
    // The number moves only when the director did, so both stay on the same match. From 2/3, a
    // direction of 1 leads to 3/3, where ShowMatch disables the next button.
    if (direction > 0 ? m_searchDirector->Next() : m_searchDirector->Prev()) {
        m_currentMatch += direction;
        ShowMatch();
    }
}

void CDlgErrorSearchBar::ShowMatch() {
    ShowText(CString::Formatted("%d/%d", m_currentMatch, m_matchCount), kMatchStyle);
    m_next.EnableWindow(m_currentMatch < m_matchCount);
    m_prev.EnableWindow(m_currentMatch >= 2);
}

void CDlgErrorSearchBar::ShowText(const CString& text, const TextStyle& style) {
    m_resultText.Clear();
    m_resultText.AddString(text, style);
    m_resultText.Redarw();
}

void CDlgErrorSearchBar::OnHideIgnored() {
    if (m_hideIgnoredDirector)
        m_hideIgnoredDirector->HideIgnoredItems(m_hideIgnoredBox.GetCheck());
}

BOOL CDlgErrorSearchBar::PreTranslateMessage(MSG* message) {
    // Swallowed, because a dialog would otherwise take Enter as OK and Escape as Cancel.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return TRUE;
    return CQvDlgBase::PreTranslateMessage(message);
}

void CDlgErrorSearchBar::LayOut() {
    // WM_SIZE can arrive before the controls are attached.
    if (!m_searchBox.GetSafeHwnd())
        return;
    constexpr int kHeight = 24, kHideIgnoredWidth = 75, kRightMargin = 10, kTextRightMargin = 85;
    const CRect client = GetClientRect();
    const int top = client.top + (client.Height() - kHeight) / 2;
    const auto place = [&](CWnd& control, int left, int right) {
        control.MoveWindow({left, top, right, top + kHeight});
    };
    place(m_searchBox, 10, 190);
    place(m_prev, 200, 266);
    place(m_next, 276, 342);
    // The text ends where the check box begins: in a client 600 wide, both edges lie at 515. The
    // 85 is the box's width of 75 plus its margin of 10, so the three change together.
    place(m_resultText, 352, client.right - kTextRightMargin);
    place(m_hideIgnoredBox, client.right - kRightMargin - kHideIgnoredWidth, client.right - kRightMargin);
}

BOOL CDlgErrorSearchBar::OnEraseBkgnd(CDC* dc) {
    CGdiToolBox::DrawGraduateRect(*dc, GetClientRect(), kResultBand);
    return TRUE;
}
