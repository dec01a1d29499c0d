#pragma once

#include <optional>

#include "afx/tool_tip_ctrl.h"

// A text to show while the mouse rests in a rectangle of client coordinates.
struct ToolTip {
    CRect rect;
    CString text;

    friend bool operator==(const ToolTip&, const ToolTip&) = default;
};

// The tooltip of a window whose parts are too many to register: the window says at each mouse move what applies there.
class CHoverTip {
public:
    explicit CHoverTip(CWnd& window) : m_window(window) {}

    // Longer texts wrap; -1 sets no limit.
    void SetMaxWidth(int width) { m_maxWidth = width; }
    int GetMaxWidth() const { return m_maxWidth; }

    void Offer(const std::optional<ToolTip>& tip, CPoint mouse);
    void Withdraw() { Offer(std::nullopt, {}); }

private:
    CWnd& m_window;
    CToolTipCtrl m_control;
    std::optional<ToolTip> m_offered;
    int m_maxWidth = -1;
};
