#include "grid/hover_tip.h"

namespace {

constexpr UINT_PTR kTool = 1;

}  // namespace

void CHoverTip::Offer(const std::optional<ToolTip>& tip, CPoint mouse) {
    if (tip == m_offered)
        return;
    m_offered = tip;
    if (!m_control.GetSafeHwnd()) {
        const CRect nowhere;
        if (!tip || !m_control.Create(&m_window) || !m_control.AddTool(&m_window, "", &nowhere, kTool))
            return;
    }

    // The control sees a mouse move before the window does. It is shown this one again: first as a move off the old
    // tool, then as one onto the new.
    MSG move{m_window.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(mouse.x, mouse.y), 0, m_window.ClientToScreen(mouse)};
    m_control.Pop();
    m_control.SetToolRect(&m_window, kTool, CRect());
    m_control.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    if (!tip)
        return;
    m_control.SetMaxTipWidth(m_maxWidth);
    m_control.UpdateTipText(tip->text, &m_window, kTool);
    m_control.SetToolRect(&m_window, kTool, tip->rect);
    m_control.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}
