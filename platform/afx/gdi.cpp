#include "afx/gdi.h"

#include "afx/module_state.h"
#include "afx/wnd.h"

BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id) {
    const LPCSTR name = MAKEINTRESOURCEA(id);
    return Attach(::LoadBitmapA(AfxFindResourceHandle(name, RT_BITMAP), name));
}

CSize CBitmap::GetSize() const {
    BITMAP info{};
    GetObjectA(GetSafeHandle(), sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

CDC::~CDC() {
    if (m_owned)
        DeleteDC(m_hDC);
}

BOOL CDC::CreateCompatibleDC(HDC like) {
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(like);
    return m_owned = m_hDC != nullptr;
}

void CDC::DrawLine(CPoint from, CPoint to, COLORREF color) {
    const CGdiSelection pen(m_hDC, GetStockObject(DC_PEN));
    SetDCPenColor(m_hDC, color);
    MoveTo(from.x, from.y);
    LineTo(to.x, to.y);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
    const COLORREF previous = SetBkColor(color);
    ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(previous);
}

void CDC::Draw3dRect(const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolidRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

BOOL CDC::BitBlt(const CRect& target, HDC source, CPoint from, DWORD operation) {
    return ::BitBlt(m_hDC, target.left, target.top, target.Width(), target.Height(), source, from.x, from.y, operation);
}

int CDC::DrawText(const CString& text, CRect rect, UINT format) {
    return ::DrawTextA(m_hDC, text, text.GetLength(), &rect, format);
}

CSize CDC::MeasureText(const CString& text, int width, UINT format) const {
    CRect rect(0, 0, width, 0);
    ::DrawTextA(m_hDC, text, text.GetLength(), &rect, format | DT_CALCRECT);
    return rect.Size();
}

CSize CDC::GetTextExtent(const CString& text) const {
    CSize size;
    GetTextExtentPoint32A(m_hDC, text, text.GetLength(), &size);
    return size;
}

CPaintDC::CPaintDC(const CWnd* window) : m_window(SafeHwnd(window)) {
    m_hDC = BeginPaint(m_window, &m_ps);
}

CPaintDC::~CPaintDC() {
    EndPaint(m_window, &m_ps);
}

CClientDC::CClientDC(const CWnd* window) : m_window(SafeHwnd(window)) {
    m_hDC = GetDC(m_window);
}

CClientDC::~CClientDC() {
    ReleaseDC(m_window, m_hDC);
}
