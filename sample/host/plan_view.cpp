/*
 * Paints one floor as a plan. For a paint message it takes a view from the host, fits a projection
 * to the window and fills the components layer by layer, then adds the names and a status band.
 * All of it goes into a memory bitmap that reaches the screen in one copy, so half-drawn states do
 * not flicker. Outlines, names and the selection share one projection per paint and therefore
 * agree on their positions. Besides its font the window keeps no drawing state, so a repaint is
 * enough to show another floor or selection.
 */
#include "host/plan_view.h"

#include <algorithm>
#include <cmath>

using namespace sample;

namespace {

constexpr COLORREF kPaper = RGB(250, 251, 252);
constexpr COLORREF kInk = RGB(68, 68, 68);
constexpr COLORREF kBand = RGB(232, 237, 241);
constexpr COLORREF kSelected = RGB(240, 120, 30);
constexpr COLORREF kSelectedSlab = RGB(253, 226, 200);
constexpr int kBandHeight = 28;
constexpr int kMargin = 56;

// In the order of drawing.
constexpr struct {
    const char* bigClass;
    COLORREF color;
} kLayers[] = {
    {kSlabClass, RGB(226, 235, 243)},
    {kBeamClass, RGB(110, 168, 210)},
    {kWallClass, RGB(150, 160, 170)},
    {kColumnClass, RGB(52, 84, 110)},
};

// From the model, whose y points up, to pixels.
struct Projection {
    Projection(const Floor& floor, const CRect& area) {
        // Starting at 1 by 1 keeps the divisions below valid for a floor without components. Only
        // end points are measured, from the model's zero point, so components are expected at
        // positive coordinates with the end not before the start.
        Point extent{1, 1};
        for (const Component& component : floor.components)
            extent = {std::max(extent.x, component.end.x), std::max(extent.y, component.end.y)};
        // The smaller ratio lets both directions fit: 800 by 500 pixels for 8000 by 10000 mm gives
        // min(0.1, 0.05) = 0.05. A window smaller than its margins would give a negative scale,
        // which becomes 0.
        scale = std::max(std::min(area.Width() / extent.x, area.Height() / extent.y), 0.0);
        const CRect used = area.Centered({Pixels(extent.x), Pixels(extent.y)});
        origin = {used.left, used.bottom};
    }

    int Pixels(double length) const { return static_cast<int>(std::lround(length * scale)); }

    // Columns, beams and walls are stored as points or axes and get their thickness here; slabs
    // already have two corners. At scale 0.05 a horizontal beam 6000 long and 400 wide starts as
    // 300 by 0 pixels and grows by 10 up and down to 300 by 20. A slanting axis has both a width
    // and a height, so it keeps its bounding box.
    CRect Outline(const Component& component) const {
        CRect rect(origin.x + Pixels(component.start.x), origin.y - Pixels(component.end.y),
                   origin.x + Pixels(component.end.x), origin.y - Pixels(component.start.y));
        const double width = component.Measure("截面宽度").value_or(component.Measure("厚度").value_or(0));
        if (component.bigClass == kColumnClass)
            rect.InflateRect(Pixels(width / 2), Pixels(component.Measure("截面高度").value_or(width) / 2));
        else if (component.bigClass != kSlabClass)
            rect.InflateRect(rect.Width() ? 0 : Pixels(width / 2), rect.Height() ? 0 : Pixels(width / 2));
        return rect;
    }

    double scale = 1;
    CPoint origin;
};

// Each kind has its own side, so that the names of components in one place stay apart.
void DrawName(CDC& dc, const Component& component, const CRect& outline) {
    const CSize size = dc.GetTextExtent(component.name);
    // The size depends on the font selected in the DC, so the caller selects it first. The centred
    // place is then shifted by kind: columns to the lower right corner, slabs up and left, upright
    // axes to the right, level walls below and level beams above.
    CRect place = outline.Centered(size);
    if (component.bigClass == kColumnClass)
        place = {{outline.right + 2, outline.bottom + 2}, size};
    else if (component.bigClass == kSlabClass)
        place.OffsetRect(-outline.Width() / 5, -outline.Height() / 4);
    else if (outline.Width() < outline.Height())
        place.OffsetRect(size.cx / 2 + 10, 0);
    else
        place.OffsetRect(-outline.Width() / 4, component.bigClass == kWallClass ? 18 : -18);
    dc.TextOut(place.left, place.top, component.name);
}

CString Describe(const Component& component) {
    CString text = CString::Formatted("已选中：%s %s", component.subclass, component.name);
    for (const auto& [property, value] : component.properties)
        text += CString::Formatted("    %s %g", property, value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlanView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPlanView::CPlanView(const CSampleHost& host) : m_host(host) {
    LOGFONTA font{};
    // A negative height asks for the height of the characters instead of that of the whole line
    // cell.
    font.lfHeight = -12;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(font.lfFaceName, "Microsoft YaHei");
    m_font.CreateFontIndirect(font);
}

void CPlanView::OnPaint() {
    // Constructing this validates the window's update region; without it Windows would keep
    // sending paint messages.
    CPaintDC screen(this);
    const CRect area = GetClientRect();
    CBitmap bitmap;
    // Compatible with the screen, because a fresh memory DC would yield a monochrome bitmap.
    bitmap.CreateCompatibleBitmap(screen, area.Width(), area.Height());
    CDC dc;
    dc.CreateCompatibleDC(screen);
    // Declared after the bitmap and the DC, these are destroyed before them.
    const CGdiSelection surface(dc, bitmap), font(dc, m_font);
    Draw(dc, area);
    screen.BitBlt(area, dc);
}

void CPlanView::Draw(CDC& dc, const CRect& area) const {
    const CSampleHost::View view = m_host.GetView();
    dc.FillSolidRect(area, kPaper);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);

    CRect sheet = area;
    sheet.DeflateRect(kMargin, kMargin, kMargin, kMargin + kBandHeight);
    const Projection projection(view.floor, sheet);
    const auto& components = view.floor.components;
    // Stays at end() when the selected component is not on this floor; the later uses test for
    // that.
    const auto selected = std::ranges::find(components, view.selectedId, &Component::id);
    for (const auto& layer : kLayers) {
        for (const Component& component : components) {
            if (component.bigClass != layer.bigClass)
                continue;
            // A selected slab is tinted within its own layer, since filling it last would hide the
            // beams, walls and columns on it. Other kinds are filled again on top of all layers.
            const bool isSelectedSlab = component.id == view.selectedId && component.bigClass == kSlabClass;
            dc.FillSolidRect(projection.Outline(component), isSelectedSlab ? kSelectedSlab : layer.color);
        }
    }
    if (selected != components.end() && selected->bigClass != kSlabClass)
        dc.FillSolidRect(projection.Outline(*selected), kSelected);
    for (const Component& component : components)
        DrawName(dc, component, projection.Outline(component));

    CRect band(area.left, area.bottom - kBandHeight, area.right, area.bottom);
    dc.FillSolidRect(band, kBand);
    band.DeflateRect(10, 0);
    const CString status = CString::Formatted("第%s层    %s", view.floor.name,
                                              selected != components.end() ? Describe(*selected) : CString());
    dc.DrawText(status, band, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
