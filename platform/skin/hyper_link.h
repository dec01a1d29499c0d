#pragma once

#include <windows.h>

#include "skin/button_base.h"

// The code of the WM_NOTIFY that a link sends when it is clicked.
constexpr UINT HLN_CLICKED = 0;

// A text that tells its parent of a click, and opens its address if it has one.
class SKIN_API CHyperLink : public CButtonBase {
public:
    // As the hover colour: the link keeps its colour under the mouse.
    static constexpr COLORREF kNoColour = CLR_INVALID;

    // Opens a page in the user's browser. Addresses come from outside, and the shell would run whatever they name: all
    // but http and https addresses are refused, and reported.
    static BOOL OpenLink(const CString& address);
    static bool IsWebAddress(const CString& address);
    // Names who is told of refused addresses; null for nobody.
    static void SetRefusalReporter(void (*reporter)(const char* address));

    void SetURL(const CString& address) { m_address = address; }
    void SetColours(COLORREF link, COLORREF visited, COLORREF hover = kNoColour);
    void SetUnderline(BOOL underline);
    // Keeps the window as wide as its text, from now on.
    void SetAutoSize(BOOL autoSize);

protected:
    void Paint(CDC& dc, const CRect& client) override;
    void OnClicked() override;
    void OnTextChanged() override;

    DECLARE_MESSAGE_MAP()

private:
    CString m_address;
    COLORREF m_linkColour = RGB(28, 81, 128);
    COLORREF m_visitedColour = m_linkColour;
    COLORREF m_hoverColour = kNoColour;
    bool m_underline = true;
    bool m_autoSize = false;
    bool m_visited = false;
};
