#pragma once

#include <windows.h>

#include "skin/button_base.h"

// A flat button with a coloured face and its text, in one of a few themes.
class SKIN_API CQvColourButton : public CButtonBase {
public:
    enum Theme { kGreyTheme = 0, kBlueTheme = 1 };

    void SetBtnColorTheme(int theme);

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    int m_theme = kGreyTheme;
};
