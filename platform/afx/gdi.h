#pragma once

#include <windows.h>

#include <utility>

#include "afx/cstring.h"
#include "afx/export.h"
#include "afx/geometry.h"

class CWnd;

// Owns a pen, brush, font, bitmap or region. Creating anew deletes the one held before.
template <class Handle>
class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(Handle handle) : m_handle(handle) {}
    CGdiObject(CGdiObject&& other) noexcept : m_handle(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept { return Attach(other.Detach()), *this; }
    ~CGdiObject() { DeleteObject(); }

    Handle GetSafeHandle() const { return m_handle; }
    operator Handle() const { return m_handle; }

    BOOL Attach(Handle handle) {
        if (const Handle old = std::exchange(m_handle, handle))
            ::DeleteObject(old);
        return handle != nullptr;
    }
    Handle Detach() { return std::exchange(m_handle, nullptr); }
    void DeleteObject() { Attach(nullptr); }

private:
    Handle m_handle = nullptr;
};

class CPen : public CGdiObject<HPEN> {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) : CGdiObject(::CreatePen(style, width, color)) {}
};

class CBrush : public CGdiObject<HBRUSH> {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) : CGdiObject(::CreateSolidBrush(color)) {}
};

class CFont : public CGdiObject<HFONT> {
public:
    using CGdiObject::CGdiObject;
    BOOL CreateFontIndirect(const LOGFONTA& font) { return Attach(::CreateFontIndirectA(&font)); }
};

class AFX_API CBitmap : public CGdiObject<HBITMAP> {
public:
    using CGdiObject::CGdiObject;
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height);
    // From the module that AfxFindResourceHandle names.
    BOOL LoadBitmap(UINT id);
    CSize GetSize() const;
};

// Draws on a device context. Made from a handle it borrows; after CreateCompatibleDC it owns.
class AFX_API CDC {
public:
    CDC() = default;
    explicit CDC(HDC dc) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    BOOL CreateCompatibleDC(HDC like);
    operator HDC() const { return m_hDC; }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int IntersectClipRect(const RECT& r) { return ::IntersectClipRect(m_hDC, r.left, r.top, r.right, r.bottom); }

    void MoveTo(int x, int y) { ::MoveToEx(m_hDC, x, y, nullptr); }
    void LineTo(int x, int y) { ::LineTo(m_hDC, x, y); }
    // One pixel wide, without the end point; needs no pen.
    void DrawLine(CPoint from, CPoint to, COLORREF color);
    void FillSolidRect(const RECT& rect, COLORREF color);
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL BitBlt(const CRect& target, HDC source, CPoint from = {}, DWORD operation = SRCCOPY);

    // Answers the text's height. To measure, use MeasureText instead of DT_CALCRECT.
    int DrawText(const CString& text, CRect rect, UINT format);
    CSize MeasureText(const CString& text, int width, UINT format) const;
    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
    CSize GetTextExtent(const CString& text) const;

protected:
    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
};

// The context of one WM_PAINT.
class AFX_API CPaintDC : public CDC {
public:
    explicit CPaintDC(const CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_window;
};

// A window's client area, or with null the screen.
class AFX_API CClientDC : public CDC {
public:
    explicit CClientDC(const CWnd* window);
    ~CClientDC() override;

private:
    HWND m_window;
};

// Keeps a pen, brush, font or bitmap selected for a scope. Null selects nothing.
class CGdiSelection {
public:
    CGdiSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;
    ~CGdiSelection() {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Puts a context's colours, modes, selections and clipping back at the end of a scope.
class CSavedDC {
public:
    explicit CSavedDC(HDC dc) : m_dc(dc), m_state(SaveDC(dc)) {}
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;
    ~CSavedDC() { RestoreDC(m_dc, m_state); }

private:
    HDC m_dc;
    int m_state;
};
