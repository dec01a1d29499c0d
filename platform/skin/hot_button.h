#pragma once

#include "skin/buttons.h"

// A button that can carry a number in a badge on its top-right corner.
class SKIN_API CQVHotButton : public CSkinButton {
public:
    // Empty for no badge.
    void SetTextNumber(const CString& number);
    const CString& GetTextNumber() const { return m_number; }
    // That of its pictures, and with a badge some room above them.
    CSize GetBtnSize() const;

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    CString m_number;
};
