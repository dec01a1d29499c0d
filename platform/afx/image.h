#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <vector>

#include "afx/cstring.h"
#include "afx/export.h"
#include "afx/gdi.h"
#include "afx/geometry.h"

// A decoded picture (PNG, JPEG, GIF or BMP) with its transparency. GDI+ runs only while one is being decoded, so an
// image may be destroyed anywhere, also at unload. One thread draws it at a time.
class AFX_API CImage {
public:
    CImage() = default;
    CImage(CImage&&) = default;
    CImage& operator=(CImage&&) = default;

    // These leave the image null when the data is no picture.
    bool Load(std::span<const std::byte> data);
    bool Load(const CString& path);
    // A null module stands for the executable. `type` is a resource type such as "PNG".
    bool LoadFromResource(HINSTANCE module, UINT id, LPCSTR type);

    // Every frame of an animation; a still picture has one.
    static std::vector<CImage> LoadFrames(HINSTANCE module, UINT id, LPCSTR type);
    // How long this frame of an animation stays; 0 for a still picture.
    UINT GetDelayMs() const { return m_delayMs; }

    bool IsNull() const { return !m_bitmap.GetSafeHandle(); }
    CSize GetSize() const { return m_bitmap.GetSize(); }
    int GetWidth() const { return GetSize().cx; }
    int GetHeight() const { return GetSize().cy; }
    // 32 bits a pixel, the colours multiplied by the alpha.
    operator HBITMAP() const { return m_bitmap; }

    // Blends the picture, or a part of it, over the target, stretched to fit. A null image draws nothing.
    void Draw(HDC dc, const CRect& target) const { Draw(dc, target, {{}, GetSize()}); }
    void Draw(HDC dc, const CRect& target, const CRect& source) const;

private:
    static std::vector<CImage> Decode(std::span<const std::byte> data, UINT maxFrames);

    CBitmap m_bitmap;
    UINT m_delayMs = 0;
};
