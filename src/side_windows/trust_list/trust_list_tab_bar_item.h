#pragma once

#include "grid/tab_bar.h"
#include "skin/picture_strip.h"

// A tab of the trust-list window, drawn from its pictures.
class CTrustListTabBarItem : public CTabBarItem {
public:
    explicit CTrustListTabBarItem(CString text);

    void Draw(CDC& dc, const CRect& rect) override;

private:
    CPictureStrip m_face, m_selectedFace;
};
