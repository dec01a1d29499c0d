#pragma once

#include <windows.h>

#include "skin/control.h"
#include "skin/gdi_tool_box.h"

// A line of text on whatever its parent has beneath it. SS_CENTER and SS_RIGHT of its style align it.
class SKIN_API CTransparentStatic : public CSkinControl {
public:
    void SetTextColor(COLORREF color);
    void SetFontSize(int height);
    void SetFontWeight(int weight);

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    TextStyle m_style;
};
