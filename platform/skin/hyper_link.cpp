#include "skin/hyper_link.h"

#include <shellapi.h>

#include <algorithm>
#include <atomic>

#include "skin/gdi_tool_box.h"

namespace {

std::atomic<void (*)(const char*)> g_refusalReporter = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CHyperLink, CButtonBase)
    AFX_ANSWER(WM_SETCURSOR, (void)self; SetCursor(LoadCursorA(nullptr, IDC_HAND)); return TRUE)
END_MESSAGE_MAP()

bool CHyperLink::IsWebAddress(const CString& address) {
    // A quote or a line break could end the address on the browser's command line.
    const auto breaksOut = [](unsigned char c) { return c < ' ' || c == '"'; };
    const CString lower = CString(address).MakeLower();
    return (lower.View().starts_with("http://") || lower.View().starts_with("https://")) &&
           std::ranges::none_of(lower.View(), breaksOut);
}

BOOL CHyperLink::OpenLink(const CString& address) {
    if (!IsWebAddress(address)) {
        if (const auto reporter = g_refusalReporter.load())
            reporter(address);
        return FALSE;
    }
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.lpVerb = "open";
    request.lpFile = address;
    request.nShow = SW_SHOW;
    return ShellExecuteExA(&request);
}

void CHyperLink::SetRefusalReporter(void (*reporter)(const char*)) {
    g_refusalReporter = reporter;
}

void CHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover) {
    m_linkColour = link;
    m_visitedColour = visited;
    m_hoverColour = hover;
    Invalidate();
}

void CHyperLink::SetUnderline(BOOL underline) {
    m_underline = underline;
    Invalidate();
}

void CHyperLink::SetAutoSize(BOOL autoSize) {
    m_autoSize = autoSize;
    OnTextChanged();
}

void CHyperLink::OnTextChanged() {
    if (!m_autoSize || !GetSafeHwnd())
        return;
    const int width = CGdiToolBox::GetTextExtent(CClientDC(this), GetWindowText(), {}).cx;
    SetWindowPos(nullptr, 0, 0, width, GetWindowRect().Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHyperLink::Paint(CDC& dc, const CRect& client) {
    const ButtonState state = GetState();
    COLORREF colour = m_visited ? m_visitedColour : m_linkColour;
    if (state == ButtonState::Disabled)
        colour = GetSysColor(COLOR_GRAYTEXT);
    else if (state == ButtonState::Hover && m_hoverColour != kNoColour)
        colour = m_hoverColour;
    CGdiToolBox::DrawText(dc, GetWindowText(), client, {.color = colour, .underline = m_underline},
                          DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP);
    if (state == ButtonState::Focused)
        DrawFocusRect(dc, &client);
}

void CHyperLink::OnClicked() {
    const auto lifetime = WatchLifetime();
    NMHDR notice{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), HLN_CLICKED};
    ::SendMessageA(::GetParent(notice.hwndFrom), WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
    if (lifetime.expired() || m_address.IsEmpty())
        return;
    m_visited = true;
    Invalidate();
    OpenLink(CString(m_address));
}
