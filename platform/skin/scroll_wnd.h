#pragma once

#include <windows.h>

#include "afx/wnd.h"
#include "skin/export.h"
#include "skin/picture_strip.h"

// The skinned look of one of a control's own scroll bars, which it covers and works.
class SKIN_API CSkinScrollBar : public CWnd {
public:
    // `bar` is SB_VERT or SB_HORZ.
    CSkinScrollBar(int bar, const CPictureStrip& pictures) : m_bar(bar), m_pictures(pictures) {}

    void Create(CWnd* frame, HWND control);
    // Takes that place, where empty hides it, and shows the control's present position.
    void Follow(const CRect& place);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // From the top or left. All but the thumb are also the scroll requests that they make.
    enum Part : int {
        kNone = -1,
        kLineBack = SB_LINEUP,
        kPageBack = SB_PAGEUP,
        kThumb = SB_THUMBTRACK,
        kPageForward = SB_PAGEDOWN,
        kLineForward = SB_LINEDOWN
    };
    // Pixels along the bar.
    struct Geometry {
        int length, arrow, thumbStart, thumbLength;
        int Travel() const { return length - 2 * arrow - thumbLength; }
    };

    int Along(CPoint point) const { return m_bar == SB_VERT ? point.y : point.x; }
    int LastPosition() const;
    Geometry Measure() const;
    CRect Span(int start, int length) const;
    Part HitTest(CPoint point) const;
    void Request(int code, int position = 0);
    void ScrollTo(int position);

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void EndPress();
    void SetHot(Part part);

    const int m_bar;
    const CPictureStrip& m_pictures;
    HWND m_control = nullptr;
    SCROLLINFO m_info{};
    CRect m_place;
    Part m_hot = kNone;
    Part m_pressed = kNone;
    int m_grip = 0;
};

// A frame that gives a list box, list view or tree skinned scroll bars. It takes the control's place and becomes its
// parent: from then on move, show and hide the frame. Notifications and WM_USER messages pass on to the old parent.
class SKIN_API CSkinScrollWnd : public CWnd {
public:
    // The picture is a PNG as artwork.scroll_bar draws it; without one the library's own is used.
    BOOL Attach(CWnd* control, HINSTANCE module = nullptr, UINT pictureId = 0);
    ~CSkinScrollWnd() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK WatchControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    void FollowControl();

    HWND m_control = nullptr;
    CPictureStrip m_pictures;
    CSkinScrollBar m_vertical{SB_VERT, m_pictures};
    CSkinScrollBar m_horizontal{SB_HORZ, m_pictures};
};
