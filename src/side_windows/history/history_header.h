#pragma once

#include "grid/header_ctrl_ex.h"

// The header of the history: a pale gradient with grey lines between the captions.
class CHistoryHeader : public CHeaderCtrlEx {
    DECLARE_DYNAMIC(CHistoryHeader)

protected:
    void Draw(CDC& dc, const CRect& rect) override;
};

class CHistoryHeaderItem : public CHeaderItem {
public:
    explicit CHistoryHeaderItem(CString text) : CHeaderItem(std::move(text), HDF_CENTER) {}

    void Draw(CDC& dc) override;
};
