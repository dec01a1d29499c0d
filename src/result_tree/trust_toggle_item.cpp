/*
 * Draws the icon and handles the mouse for a toggle cell. Click, cursor and tip share one hit
 * test, so a disabled cell, which shows no icon, also ignores clicks and gives no tip. The change
 * of state itself is left to the derived class's Toggle.
 */
#include "result_tree/trust_toggle_item.h"

#include "resources/module.h"
#include "resources/result_tree.h"
#include "skin/gdi_tool_box.h"

namespace {

// Both windows with such cells live on the host's main thread.
const CImage& GetIcon(bool trusted) {
    // Both icons load at the first call, whichever state it asks for.
    static const CImage yes = CGdiToolBox::LoadImageFromResource(GetOwnModuleHandle(), IDP_TRUSTED);
    static const CImage no = CGdiToolBox::LoadImageFromResource(GetOwnModuleHandle(), IDP_NOT_TRUSTED);
    return trusted ? yes : no;
}

}  // namespace

void CTrustToggleItem::Draw(CDC& dc) {
    if (!IsDisabled())
        GetIcon(m_trusted).Draw(dc, GetIconRect());
    CNoBorderItem::Draw(dc);
}

void CTrustToggleItem::OnLButtonDown(CPoint point) {
    if (IsOverIcon(point))
        Toggle();
}

void CTrustToggleItem::OnMouseMove(CPoint point) {
    SetCursor(IsOverIcon(point) ? IDC_HAND : IDC_ARROW);
}

std::optional<ToolTip> CTrustToggleItem::OnToolHitTest(CPoint point) const {
    if (!IsOverIcon(point))
        return std::nullopt;
    return ToolTip{GetIconRect(), GetTipText()};
}
