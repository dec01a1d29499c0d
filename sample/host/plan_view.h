#pragma once

#include "afx/wnd.h"
#include "host/sample_host.h"

// Draws the host's current floor from above, with the selected component marked and described.
class CPlanView : public CWnd {
public:
    explicit CPlanView(const CSampleHost& host);

private:
    void OnPaint();
    void Draw(CDC& dc, const CRect& area) const;

    const CSampleHost& m_host;
    CFont m_font;

    DECLARE_MESSAGE_MAP()
};
