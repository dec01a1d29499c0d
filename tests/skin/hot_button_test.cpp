/*
 * Draws a button with a caption and a count badge in a real window, then judges the layout from
 * its pixels alone. Extent turns the pixels of one colour class into a bounding rectangle, and the
 * test compares the rectangle of the greys with that of the reds for counts of one, two and three
 * digits.
 */
#include "skin/hot_button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "resources/module.h"
#include "resources/result_window.h"
#include "support/pixels.h"
#include "support/window_driver.h"

namespace {

// Where the pixels that `belongs` picks lie, in a picture `width` pixels wide.
CRect Extent(const std::vector<COLORREF>& pixels, int width, const std::function<bool(COLORREF)>& belongs) {
    CRect extent;
    for (size_t index = 0; index < pixels.size(); ++index) {
        if (!belongs(pixels[index]))
            continue;
        // At width 50, index 120 is column 20 of row 2. Each match counts as a 1 by 1 rectangle,
        // so the extent's right and bottom lie one past the last match.
        const CPoint at(static_cast<int>(index) % width, static_cast<int>(index) / width);
        const CRect pixel(at, CSize(1, 1));
        if (extent.IsRectEmpty())
            extent = pixel;
        else
            UnionRect(&extent, &extent, &pixel);
    }
    return extent;
}

// The result window's trust-list button, with its caption, and the badge of a count that grows leftwards: the badge
// keeps a few pixels of the face between itself and the caption.
TEST(HotButtonWindowTest, TheBadgeLeavesTheCaptionClear) {
    constexpr int kClearance = 4;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "badge", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr, 0));
    CQVHotButton button;
    ASSERT_TRUE(button.Create("信任列表", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, {}, &frame, 1));
    button.SetPngPictures(GetOwnModuleHandle(), IDP_RESULT_TRUST_LIST);
    // No colour is in both classes: grey needs a red value below 0xA0, the badge one above 0xC0.
    const auto grey = [](COLORREF c) {
        return GetRValue(c) < 0xA0 && std::abs(GetRValue(c) - GetGValue(c)) < 12 &&
               std::abs(GetGValue(c) - GetBValue(c)) < 12;
    };
    const auto red = [](COLORREF c) { return GetRValue(c) > 0xC0 && GetGValue(c) < 0x70 && GetBValue(c) < 0x70; };
    for (const char* count : {"1", "12", "999"}) {
        button.SetTextNumber(count);
        const CSize size = button.GetBtnSize();
        button.MoveWindow({{20, 20}, size});
        button.UpdateWindow();
        const std::vector<COLORREF> pixels = PixelsOf(button, CRect({0, 0}, size));
        const CRect caption = Extent(pixels, size.cx, grey), badge = Extent(pixels, size.cx, red);
        // An empty caption rectangle would overlap nothing and let the check below pass.
        ASSERT_FALSE(caption.IsRectEmpty() || badge.IsRectEmpty()) << count;
        CRect room = badge, overlap;
        // A badge with bottom 12 grows to 16, so a caption beneath it passes from row 16 and fails
        // at 15.
        room.InflateRect(kClearance, kClearance);
        EXPECT_FALSE(overlap.IntersectRect(caption, room))
            << count << ": the badge ends above row " << badge.bottom << ", the caption begins at row " << caption.top;
    }
    driver::SaveScreenshot(frame, "hot-button-badge");
}

}  // namespace
