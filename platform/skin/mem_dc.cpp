#include "skin/mem_dc.h"

CMemDC::CMemDC(HDC target, const CRect& rect) : m_target(target), m_rect(rect) {
    if (rect.IsRectEmpty() || !m_bitmap.CreateCompatibleBitmap(target, rect.Width(), rect.Height()) ||
        !CreateCompatibleDC(target)) {
        m_hDC = target;
        return;
    }
    m_previousBitmap = SelectObject(m_hDC, m_bitmap);
    SelectObject(m_hDC, GetCurrentObject(target, OBJ_FONT));
    SetWindowOrgEx(m_hDC, rect.left, rect.top, nullptr);
}

CMemDC::~CMemDC() {
    if (m_hDC == m_target)
        return;
    CDC(m_target).BitBlt(m_rect, m_hDC, m_rect.TopLeft());
    SelectObject(m_hDC, m_previousBitmap);
}
