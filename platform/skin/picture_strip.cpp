#include "skin/picture_strip.h"

#include <algorithm>
#include <array>

#include "skin/gdi_tool_box.h"

namespace {

constexpr int kCornerSize = 5;

std::array<int, 4> Cuts(int from, int to, int corner) {
    return {from, from + corner, to - corner, to};
}

}  // namespace

CPictureStrip::CPictureStrip(HINSTANCE module, UINT id, int count, LPCSTR type)
    : m_image(CGdiToolBox::LoadImageFromResource(module, id, type)),
      m_size(m_image.GetWidth() / count, m_image.GetHeight()),
      m_count(m_image.IsNull() ? 0 : count) {}

CPictureStrip CPictureStrip::FromBitmap(HINSTANCE module, UINT id, int count) {
    CPictureStrip strip;
    if (strip.m_bitmap.Attach(LoadBitmapA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)))) {
        const CSize whole = strip.m_bitmap.GetSize();
        strip.m_size = {whole.cx / count, whole.cy};
        strip.m_count = count;
    }
    return strip;
}

void CPictureStrip::Draw(HDC dc, int index, const CRect& target) const {
    if (IsEmpty())
        return;
    const CRect source({index < m_count ? index * m_size.cx : 0, 0}, m_size);
    if (target.Size() == m_size)
        return DrawPart(dc, target, source);

    const int corner =
        std::min({kCornerSize, source.Width() / 2, source.Height() / 2, target.Width() / 2, target.Height() / 2});
    const auto toX = Cuts(target.left, target.right, corner), toY = Cuts(target.top, target.bottom, corner);
    const auto fromX = Cuts(source.left, source.right, corner), fromY = Cuts(source.top, source.bottom, corner);
    for (size_t y = 1; y < toY.size(); ++y) {
        for (size_t x = 1; x < toX.size(); ++x)
            DrawPart(dc, {toX[x - 1], toY[y - 1], toX[x], toY[y]}, {fromX[x - 1], fromY[y - 1], fromX[x], fromY[y]});
    }
}

void CPictureStrip::DrawPart(HDC dc, const CRect& target, const CRect& source) const {
    if (!m_image.IsNull())
        return m_image.Draw(dc, target, source);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    const CGdiSelection bitmap(memory, m_bitmap);
    const CSavedDC saved(dc);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.Width(), target.Height(), memory, source.left, source.top,
               source.Width(), source.Height(), SRCCOPY);
}
