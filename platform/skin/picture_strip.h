#pragma once

#include <windows.h>

#include "afx/image.h"
#include "skin/export.h"

// Equally wide pictures side by side in one resource: the states of a control.
class SKIN_API CPictureStrip {
public:
    CPictureStrip() = default;
    CPictureStrip(HINSTANCE module, UINT id, int count, LPCSTR type = "PNG");
    // From a bitmap resource, which has no transparency.
    static CPictureStrip FromBitmap(HINSTANCE module, UINT id, int count);

    bool IsEmpty() const { return m_count == 0; }
    int GetCount() const { return m_count; }
    // Of one picture.
    CSize GetSize() const { return m_size; }

    // Fits the picture to the target by stretching its middle, so that borders and corners stay sharp. An index beyond
    // the strip draws the first picture.
    void Draw(HDC dc, int index, const CRect& target) const;

private:
    void DrawPart(HDC dc, const CRect& target, const CRect& source) const;

    CImage m_image;
    CBitmap m_bitmap;
    CSize m_size;
    int m_count = 0;
};
