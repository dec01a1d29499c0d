#include "support/pixels.h"

#include <algorithm>
#include <cmath>
#include <functional>

std::vector<COLORREF> PixelsOf(HWND window, const CRect& area) {
    std::vector<COLORREF> pixels;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, area.Width(), area.Height());
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.Width(), area.Height(), screen, area.left, area.top, SRCCOPY);
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x)
            pixels.push_back(GetPixel(memory, x, y));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

namespace {

double Luminance(COLORREF color) {
    const auto linear = [](BYTE channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(color)) + 0.7152 * linear(GetGValue(color)) + 0.0722 * linear(GetBValue(color));
}

// Smoothed small text has few pixels of its full colour, at the middle of its strokes.
constexpr size_t kStrongest = 50;

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
    const auto [dark, light] = std::minmax(Luminance(a), Luminance(b));
    return (light + 0.05) / (dark + 0.05);
}

std::optional<double> TextContrast(const std::vector<COLORREF>& with, const std::vector<COLORREF>& without) {
    std::vector<double> contrasts;
    for (size_t index = 0; index < std::min(with.size(), without.size()); ++index) {
        if (with[index] != without[index])
            contrasts.push_back(ContrastRatio(with[index], without[index]));
    }
    if (contrasts.empty())
        return std::nullopt;
    std::ranges::sort(contrasts, std::greater());
    return contrasts[contrasts.size() / kStrongest];
}
