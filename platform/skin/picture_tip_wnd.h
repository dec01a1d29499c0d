#pragma once

#include <windows.h>

#include "afx/image.h"
#include "afx/wnd.h"
#include "skin/export.h"

// Tells a picture tip that a picture has been fetched. lParam is its path, a const char*.
constexpr UINT WM_PICTURE_FETCHED = WM_USER + 1222;

// A pop-up that shows a picture and takes neither the focus nor the mouse. Its owner moves, shows and hides it.
class SKIN_API CPictureTipWnd : public CWnd {
public:
    // The window that is to own the tip; it must outlive this object.
    void SetParentWnd(CWnd* parent) { m_parent = parent; }

    // Makes the window if there is none, hidden, and sizes it to the picture. With an empty path the tip says that it
    // is waiting, until WM_PICTURE_FETCHED names a file called `awaitedName` (any file, when that is empty).
    void SetPicture(const CString& path, const CString& awaitedName = {});
    bool HasPicture() const { return !m_picture.IsNull(); }
    // Shows the tip with its top-left corner at a point of the screen, or as near as the work area allows.
    void ShowAt(CPoint point);
    void Hide() { ShowWindow(SW_HIDE); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void Place(CRect rect);
    void OnPaint();
    LRESULT OnPictureFetched(WPARAM, LPARAM path);

    CWnd* m_parent = nullptr;
    CImage m_picture;
    CString m_awaitedName;
    bool m_waiting = false;
};
