#pragma once

#include <windows.h>

// The system's sizes, points and rectangles with constructors and arithmetic. All start as zero.

struct CSize : SIZE {
    constexpr CSize(LONG width = 0, LONG height = 0) : SIZE{width, height} {}
    constexpr CSize(SIZE size) : SIZE(size) {}

    friend constexpr bool operator==(CSize a, CSize b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct CPoint : POINT {
    constexpr CPoint() : POINT{} {}
    constexpr CPoint(LONG atX, LONG atY) : POINT{atX, atY} {}
    constexpr CPoint(POINT point) : POINT(point) {}
    // The signed coordinates of a mouse message.
    constexpr explicit CPoint(LPARAM packed) : POINT{SHORT(LOWORD(packed)), SHORT(HIWORD(packed))} {}

    friend constexpr bool operator==(CPoint a, CPoint b) { return a.x == b.x && a.y == b.y; }
    friend constexpr CPoint operator+(CPoint a, CSize b) { return {a.x + b.cx, a.y + b.cy}; }
    friend constexpr CSize operator-(CPoint a, CPoint b) { return {a.x - b.x, a.y - b.y}; }
};

struct CRect : RECT {
    constexpr CRect() : RECT{} {}
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    constexpr CRect(CPoint origin, CSize size) : RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    constexpr bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr void SetRectEmpty() { *this = CRect(); }
    constexpr void OffsetRect(int dx, int dy) { DeflateRect(dx, dy, -dx, -dy); }
    constexpr void InflateRect(int dx, int dy) { DeflateRect(-dx, -dy); }
    constexpr void DeflateRect(int dx, int dy) { DeflateRect(dx, dy, dx, dy); }
    constexpr void DeflateRect(int l, int t, int r, int b) { *this = CRect(left + l, top + t, right - r, bottom - b); }
    bool IntersectRect(const RECT& a, const RECT& b) { return ::IntersectRect(this, &a, &b); }

    // A rectangle of that size in the middle of this one.
    constexpr CRect Centered(CSize size) const {
        return {{left + (Width() - size.cx) / 2, top + (Height() - size.cy) / 2}, size};
    }

    friend constexpr bool operator==(const CRect& a, const CRect& b) {
        return a.TopLeft() == b.TopLeft() && a.Size() == b.Size();
    }
};
