#pragma once

#include <windows.h>

#include "afx/wnd.h"
#include "skin/export.h"

// A bar between two panes of one parent, which the user drags to share the parent's width between them.
class SKIN_API CQvSplitterbar : public CWnd {
public:
    BOOL Create(CWnd* parent, UINT id);
    void SetThickness(int thickness) { m_thickness = thickness; }
    void SetSplitterWnd(CWnd* left, CWnd* right);
    // Gives the left pane this width, within limits, and the right one the rest of the parent's client area.
    void LayOut(int leftWidth);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);

    CWnd* m_left = nullptr;
    CWnd* m_right = nullptr;
    int m_thickness = 4;
    int m_grip = -1;  // where in the bar the drag holds it; -1 while there is none
};
