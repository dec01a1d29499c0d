#pragma once

#include <windows.h>

#include <vector>

#include "afx/cstring.h"
#include "afx/wnd.h"
#include "skin/export.h"

enum class MSG_BOX_ICON_TYPE { Error = 0, Notice = 1 };

struct MSG_BOX_BTN {
    CString text;
    int id = 0;
};

// The boxes run on the calling thread, over the top-level window of `parent`, which may be null or another thread's.
// They answer the id of the button that was chosen. A box whose parent goes away closes.

// `buttons` is MB_OK, MB_OKCANCEL or MB_YESNOCANCEL. Closing the box counts as Cancel, or as OK where that stands
// alone.
SKIN_API int QVMessageBox(CWnd* parent, const CString& text, const CString& caption, UINT buttons = MB_OK,
                          MSG_BOX_ICON_TYPE icon = MSG_BOX_ICON_TYPE::Notice);
// The same for a caller on another thread than the parent's, who cannot know how long its object lives.
SKIN_API int QVMessageBoxOver(HWND parent, const CString& text, const CString& caption, UINT buttons,
                              MSG_BOX_ICON_TYPE icon);

// The button `defaultId` starts with the focus; closing the box answers `cancelId`.
SKIN_API int QVMulBtnMessageBox(CWnd* parent, const CString& text, const CString& caption,
                                const std::vector<MSG_BOX_BTN>& buttons, int defaultId, int cancelId);
