#pragma once

#include <windows.h>

#include "skin/control.h"
#include "skin/skin_colours.h"

// Sent by a search box to its parent when Enter is pressed in it.
constexpr UINT WM_SEARCH_ENTER = WM_USER + 100;

// The edit inside a search box. While it is empty and has no focus it shows a prompt, which is not its text.
class SKIN_API CSearchEdit : public CWnd {
public:
    void SetDefaultText(const CString& prompt) { m_prompt = prompt; }
    void SetKillFocusTextColor(COLORREF color) { m_promptColor = color; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnPaint();

    CString m_prompt;
    COLORREF m_promptColor = kSkinMutedText;
};

// A search box: a frame with an icon round an edit, whose notifications reach the parent under this control's id. It is
// bound to a static with SS_NOTIFY and WS_EX_CONTROLPARENT.
class SKIN_API CQvRichEdit : public CSkinControl {
public:
    CSearchEdit& GetEdit() { return m_edit; }
    void AddIcon(HINSTANCE module, UINT id, CSize size);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void PreSubclassWindow() override;
    void Paint(CDC& dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT kEditId = 1;

    void LayOut();
    LRESULT OnEditCommand(WPARAM command, LPARAM);

    CSearchEdit m_edit;
    HINSTANCE m_iconModule = nullptr;
    UINT m_iconId = 0;
    CSize m_iconSize;
};
