#pragma once

#include "grid/grid_color_scheme.h"
#include "grid/header_ctrl_ex.h"

// The look of the trust list's two grids.
inline constexpr GridColorScheme kTrustGridColors{.evenRow = 0xF5F5F5, .selectedRow = 0xEAAA5D, .linkText = 0xA2661A};
inline constexpr HeaderColorScheme kTrustHeaderColors{.caption = 0x9D6A1F};

// A header of light grey, with soft separators between its captions.
class CTrustListHeader : public CHeaderCtrlEx {
    DECLARE_DYNAMIC(CTrustListHeader)

public:
    CTrustListHeader() { SetColorScheme(kTrustHeaderColors); }

protected:
    void Draw(CDC& dc, const CRect& rect) override;
};

// A caption without edges.
class CTrustListHeaderItem : public CHeaderItem {
public:
    explicit CTrustListHeaderItem(CString text) : CHeaderItem(std::move(text), HDF_CENTER) {}

    void Draw(CDC& dc) override { DrawCaption(dc); }
};
