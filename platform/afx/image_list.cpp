#include "afx/image_list.h"

#include <utility>

CImageList::~CImageList() {
    if (m_list)
        ImageList_Destroy(m_list);
}

BOOL CImageList::Create(int width, int height, UINT flags, int initialCount, int growBy) {
    if (const HIMAGELIST old = std::exchange(m_list, ImageList_Create(width, height, flags, initialCount, growBy)))
        ImageList_Destroy(old);
    return m_list != nullptr;
}

int CImageList::Add(HBITMAP bitmap, COLORREF mask) {
    return ImageList_AddMasked(m_list, bitmap, mask);
}

BOOL CImageList::Draw(HDC dc, int index, CPoint at, UINT style) const {
    return ImageList_Draw(m_list, index, dc, at.x, at.y, style);
}
