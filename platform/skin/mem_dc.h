#pragma once

#include <windows.h>

#include "afx/gdi.h"
#include "skin/export.h"

// Collects the drawing of one rectangle, in the target's coordinates, and copies it there in one piece when it ends.
// It starts black, with the target's font. Without memory for the bitmap it draws straight on the target.
class SKIN_API CMemDC : public CDC {
public:
    CMemDC(HDC target, const CRect& rect);
    ~CMemDC() override;

private:
    const HDC m_target;
    const CRect m_rect;
    CBitmap m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
};
