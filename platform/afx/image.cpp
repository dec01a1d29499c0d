#include "afx/image.h"

#include <objidl.h>
#include <shlwapi.h>

#include <algorithm>
#include <memory>

#include "afx/handle.h"

// After the COM headers, which it needs and does not include.
#include <gdiplus.h>

namespace {

class GdiPlusSession {
public:
    GdiPlusSession() {
        const Gdiplus::GdiplusStartupInput input;
        m_started = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    }
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;
    ~GdiPlusSession() {
        if (m_started)
            Gdiplus::GdiplusShutdown(m_token);
    }

    explicit operator bool() const { return m_started; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};

struct ReleaseStream {
    void operator()(IStream* stream) const { stream->Release(); }
};

std::span<const std::byte> ResourceBytes(HINSTANCE module, UINT id, LPCSTR type) {
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!resource)
        return {};
    return {static_cast<const std::byte*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

CBitmap CopyPixels(Gdiplus::Bitmap& source) {
    const Gdiplus::Rect area(0, 0, source.GetWidth(), source.GetHeight());
    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, area.Width, -area.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    Gdiplus::BitmapData pixels{};
    CBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels.Scan0, nullptr, 0));
    pixels.Stride = area.Width * sizeof(RGBQUAD);
    if (!bitmap.GetSafeHandle() ||
        source.LockBits(&area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                        &pixels) != Gdiplus::Ok) {
        return {};
    }
    source.UnlockBits(&pixels);
    return bitmap;
}

std::vector<UINT> FrameDelaysMs(Gdiplus::Bitmap& source) {
    constexpr UINT kMsPerUnit = 10;
    const UINT size = source.GetPropertyItemSize(PropertyTagFrameDelay);
    std::vector<Gdiplus::PropertyItem> item(size / sizeof(Gdiplus::PropertyItem) + 1);
    std::vector<UINT> delays;
    if (size > 0 && source.GetPropertyItem(PropertyTagFrameDelay, size, item.data()) == Gdiplus::Ok) {
        for (const UINT units : std::span(static_cast<const UINT*>(item[0].value), item[0].length / sizeof(UINT)))
            delays.push_back(units * kMsPerUnit);
    }
    return delays;
}

}  // namespace

std::vector<CImage> CImage::Decode(std::span<const std::byte> data, UINT maxFrames) {
    if (data.empty())
        return {};
    const GdiPlusSession session;
    const std::unique_ptr<IStream, ReleaseStream> stream(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(data.data()), static_cast<UINT>(data.size())));
    if (!session || !stream)
        return {};
    Gdiplus::Bitmap source(stream.get());
    if (source.GetLastStatus() != Gdiplus::Ok)
        return {};

    GUID dimension{};
    source.GetFrameDimensionsList(&dimension, 1);
    const std::vector<UINT> delays = FrameDelaysMs(source);
    std::vector<CImage> frames(std::clamp(source.GetFrameCount(&dimension), 1u, maxFrames));
    for (UINT i = 0; i < frames.size(); ++i) {
        if (i > 0)
            source.SelectActiveFrame(&dimension, i);
        frames[i].m_bitmap = CopyPixels(source);
        frames[i].m_delayMs = i < delays.size() ? delays[i] : 0;
        if (frames[i].IsNull())
            return {};
    }
    return frames;
}

bool CImage::Load(std::span<const std::byte> data) {
    std::vector<CImage> frames = Decode(data, 1);
    *this = frames.empty() ? CImage() : std::move(frames.front());
    return !IsNull();
}

bool CImage::Load(const CString& path) {
    const CHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    const DWORD size = file ? GetFileSize(file, nullptr) : INVALID_FILE_SIZE;
    std::vector<std::byte> data(size == INVALID_FILE_SIZE ? 0 : size);
    DWORD read = 0;
    if (!data.empty())
        ReadFile(file, data.data(), size, &read, nullptr);
    return Load(std::span(data).first(read));
}

bool CImage::LoadFromResource(HINSTANCE module, UINT id, LPCSTR type) {
    return Load(ResourceBytes(module, id, type));
}

std::vector<CImage> CImage::LoadFrames(HINSTANCE module, UINT id, LPCSTR type) {
    return Decode(ResourceBytes(module, id, type), UINT_MAX);
}

void CImage::Draw(HDC dc, const CRect& target, const CRect& source) const {
    CDC memory;
    if (IsNull() || target.IsRectEmpty() || source.IsRectEmpty() || !memory.CreateCompatibleDC(dc))
        return;
    const CGdiSelection bitmap(memory, m_bitmap);
    GdiAlphaBlend(dc, target.left, target.top, target.Width(), target.Height(), memory, source.left, source.top,
                  source.Width(), source.Height(), {AC_SRC_OVER, 0, UCHAR_MAX, AC_SRC_ALPHA});
}
