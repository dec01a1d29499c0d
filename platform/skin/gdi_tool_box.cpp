#include "skin/gdi_tool_box.h"

#include <map>
#include <mutex>
#include <tuple>

namespace {

constexpr char kFaceName[] = "Microsoft YaHei";

std::mutex g_fontsLock;
std::map<std::tuple<int, int, bool>, CFont> g_fonts;

TRIVERTEX Vertex(int x, int y, COLORREF color) {
    const auto widen = [](BYTE part) { return static_cast<COLOR16>(part << CHAR_BIT); };
    return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), 0};
}

}  // namespace

HFONT CGdiToolBox::GetFont(int height, int weight, bool underline) {
    const std::lock_guard lock(g_fontsLock);
    CFont& font = g_fonts[{height, weight, underline}];
    if (!font.GetSafeHandle()) {
        font.Attach(CreateFontA(-height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kFaceName));
    }
    return font;
}

void CGdiToolBox::DrawText(HDC dc, const CString& text, const CRect& rect, const TextStyle& style, UINT format) {
    const CSavedDC saved(dc);
    SelectObject(dc, GetFont(style));
    SetTextColor(dc, style.color);
    SetBkMode(dc, TRANSPARENT);
    CDC(dc).DrawText(text, rect, format | DT_NOPREFIX);
}

CSize CGdiToolBox::GetTextExtent(HDC dc, const CString& text, const TextStyle& style) {
    const CGdiSelection font(dc, GetFont(style));
    return CDC(dc).GetTextExtent(text);
}

void CGdiToolBox::DrawGraduateRect(HDC dc, const CRect& rect, COLORREF top, COLORREF bottom) {
    if (rect.IsRectEmpty())
        return;
    TRIVERTEX corners[] = {Vertex(rect.left, rect.top, top), Vertex(rect.right, rect.bottom, bottom)};
    GRADIENT_RECT mesh{0, 1};
    GdiGradientFill(dc, corners, std::size(corners), &mesh, 1, GRADIENT_FILL_RECT_V);
}

CImage CGdiToolBox::LoadImageFromResource(HINSTANCE module, UINT id, LPCSTR type) {
    CImage image;
    image.LoadFromResource(module, id, type);
    return image;
}

void CGdiToolBox::DrawIcon(HDC dc, HINSTANCE module, UINT id, const CRect& rect) {
    // To LoadImage a null module would mean the system's icons.
    const HINSTANCE source = module ? module : GetModuleHandleA(nullptr);
    if (const HANDLE icon = LoadImageA(source, MAKEINTRESOURCEA(id), IMAGE_ICON, rect.Width(), rect.Height(), 0)) {
        DrawIconEx(dc, rect.left, rect.top, static_cast<HICON>(icon), rect.Width(), rect.Height(), 0, nullptr,
                   DI_NORMAL);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

void CGdiToolBox::DrawParentBackground(HWND control, HDC dc) {
    const HWND parent = GetParent(control);
    CRect area;
    GetClientRect(control, &area);
    CPoint origin;
    MapWindowPoints(control, parent, &origin, 1);

    const CSavedDC saved(dc);
    CDC(dc).IntersectClipRect(area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_3DFACE));  // for a parent that erases nothing
    OffsetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}
