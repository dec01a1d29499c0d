/*
 * Paints the library's picture buttons and check box, while CButtonBase supplies their input and
 * state. The state selects a picture from a strip; subclasses extend this by overriding
 * GetPictureIndex, or by painting first and then calling the base's Paint. The split button's
 * mouse and key handlers are not virtual: they take effect through its own message map and must
 * pass on to the base what they do not use themselves.
 */
#include "skin/buttons.h"

#include <algorithm>
#include <memory>

#include "skin/own_module.h"
#include "skin/pictures.h"

namespace {

// Keeps the caption off the sides of the picture.
constexpr int kTextMargin = 2;

}  // namespace

void CSkinButton::SetPngPictures(HINSTANCE module, UINT id, int states) {
    m_pictures = CPictureStrip(module, id, states);
    m_drawText = true;
    Invalidate();
}

void CSkinButton::SetButtonBitmaps(HINSTANCE module, UINT id, int states) {
    SetPngPictures(module, id, states);
    // Comes after SetPngPictures, which turns the caption on. If no pictures were loaded, the
    // caption stays on, so that the button can still be read.
    m_drawText = m_pictures.IsEmpty();
}

void CSkinButton::SetTextColor(COLORREF normal, COLORREF disabled) {
    m_textColor = normal;
    m_disabledTextColor = disabled;
    Invalidate();
}

void CSkinButton::Paint(CDC& dc, const CRect& client) {
    // The plain pictures are loaded at the first paint that finds none, so a button given its own
    // before that never loads them.
    if (m_pictures.IsEmpty())
        m_pictures = CPictureStrip(GetSkinModule(), IDP_SKIN_BUTTON, kButtonStateCount);
    m_pictures.Draw(dc, GetPictureIndex(), client);
    if (!m_drawText)
        return;
    CRect area = client;
    area.DeflateRect(kTextMargin, 0);
    CGdiToolBox::DrawText(dc, GetWindowText(), area, {IsWindowEnabled() ? m_textColor : m_disabledTextColor},
                          DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

void CRichButton::SetColors(ButtonState state, Colors colors) {
    m_colors[static_cast<int>(state)] = colors;
    Invalidate();
}

void CRichButton::Paint(CDC& dc, const CRect& client) {
    // A state without colours gets no face. The face comes first because the pictures and the
    // caption go over it.
    if (const auto& colors = m_colors[static_cast<int>(GetState())]) {
        constexpr int kRounding = 4;
        const CPen pen(PS_SOLID, 1, colors->border);
        const CBrush brush(colors->face);
        const CGdiSelection usePen(dc, pen), useBrush(dc, brush);
        RoundRect(dc, client.left, client.top, client.right, client.bottom, kRounding, kRounding);
    }
    CSkinButton::Paint(dc, client);
}

BEGIN_MESSAGE_MAP(CQvMenuButton, CSkinButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_GETDLGCODE, &CQvMenuButton::OnDialogCode)
END_MESSAGE_MAP()

int CQvMenuButton::GetPictureIndex() const {
    // These follow the five common pictures, at 5 and 6. An open menu outranks every other state;
    // the right part's hover picture replaces only the Hover one, so a pressed or disabled button
    // looks as usual.
    constexpr int kDropdownHover = kButtonStateCount, kDropdownOpen = kButtonStateCount + 1;
    if (m_menuOpen)
        return kDropdownOpen;
    return GetState() == ButtonState::Hover && m_overDropdown ? kDropdownHover : CSkinButton::GetPictureIndex();
}

void CQvMenuButton::OnMouseMove(UINT flags, CPoint point) {
    // The base repaints when the mouse enters or leaves the whole button, so a move between its
    // parts is caught here. With a client width of 100 and a dropdown width of 20, the right part
    // starts at x = 80.
    if (std::exchange(m_overDropdown, IsInDropdown(point)) != IsInDropdown(point))
        Invalidate();
    CSkinButton::OnMouseMove(flags, point);
}

void CQvMenuButton::OnLButtonDown(UINT flags, CPoint point) {
    // The right part opens the menu on the press. The base never sees that press, so m_mouseDown
    // stays false and the release makes no click.
    IsInDropdown(point) ? ShowMenu() : CSkinButton::OnLButtonDown(flags, point);
}

void CQvMenuButton::OnKeyDown(UINT key, UINT repeats, UINT flags) {
    key == VK_DOWN ? ShowMenu() : CSkinButton::OnKeyDown(key, repeats, flags);
}

LRESULT CQvMenuButton::OnDialogCode(WPARAM key, LPARAM message) {
    // Without this claim a dialog would use Down to move to another control and Enter for its
    // default button.
    return DLGC_BUTTON | (message && (key == VK_DOWN || key == VK_RETURN) ? DLGC_WANTMESSAGE : 0);
}

void CQvMenuButton::ShowMenu() {
    // Destroys the menu on both ways out of this method.
    const std::unique_ptr<HMENU__, decltype(&DestroyMenu)> menu(CreatePopupMenu(), DestroyMenu);
    for (const MenuItem& item : m_items)
        AppendMenuA(menu.get(), MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), item.command, item.text);

    m_menuOpen = true;
    Invalidate();
    // TrackPopupMenu handles messages until the menu closes, and one of them may delete this
    // button. The watch must therefore start before it, and once it has expired no member may be
    // touched.
    const auto lifetime = WatchLifetime();
    const CRect button = GetWindowRect();
    const UINT command = TrackPopupMenu(menu.get(), TPM_RIGHTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, button.right,
                                        button.bottom, 0, GetSafeHwnd(), nullptr);
    if (lifetime.expired())
        return;
    // Reset before the command is sent, since the parent's handler may delete the button too.
    m_menuOpen = false;
    Invalidate();
    // Zero means that the menu was closed without a choice, so an item needs a command other than
    // zero to reach the parent.
    if (command)
        ::SendMessageA(::GetParent(GetSafeHwnd()), WM_COMMAND, command, 0);
}

BEGIN_MESSAGE_MAP(CQvCheckBox, CButtonBase)
    AFX_ANSWER(BM_GETCHECK, return self.GetCheck())
    AFX_HANDLE(BM_SETCHECK, self.SetCheck(w != BST_UNCHECKED))
END_MESSAGE_MAP()

void CQvCheckBox::SetCheck(BOOL checked) {
    // Does not notify the parent, so setting the check from code or by BM_SETCHECK sends no
    // BN_CLICKED.
    m_checked = checked;
    Invalidate();
}

void CQvCheckBox::OnClicked() {
    SetCheck(!m_checked);
    CButtonBase::OnClicked();
}

void CQvCheckBox::Paint(CDC& dc, const CRect& client) {
    enum Picture { kClear, kTicked, kHot, kDisabled };
    constexpr int kTextGap = 4;
    const ButtonState state = GetState();
    // Only the clear box varies with the state; a ticked one looks the same even when disabled,
    // and then the grey text alone tells. Hover, pressed and focused share one picture, so the
    // underline marks the keyboard focus.
    const Picture clear = state == ButtonState::Disabled ? kDisabled : state == ButtonState::Normal ? kClear : kHot;
    const CSize size = m_pictures.GetSize();
    // The box stands at the left edge, centred in height: a 16 by 16 picture in a client 20 high
    // starts at y = 2, and the text at x = 16 + 4 = 20.
    const CRect box = CRect(client.left, client.top, client.left + size.cx, client.bottom).Centered(size);
    m_pictures.Draw(dc, m_checked ? kTicked : clear, box);

    const CString text = GetWindowText();
    const TextStyle style{.color = state == ButtonState::Disabled ? GetSysColor(COLOR_GRAYTEXT) : m_textColor,
                          .underline = state == ButtonState::Focused};
    CGdiToolBox::DrawText(dc, text, {box.right + kTextGap, client.top, client.right, client.bottom}, style);
}
