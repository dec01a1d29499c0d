#pragma once

#include <windows.h>

#include <commctrl.h>

#include "afx/export.h"
#include "afx/geometry.h"

// Owns a list of pictures of one size.
class AFX_API CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList();

    // Creating anew deletes the list held before.
    BOOL Create(int width, int height, UINT flags, int initialCount = 0, int growBy = 0);
    HIMAGELIST GetSafeHandle() const { return m_list; }

    // Copies the bitmap, in which `mask` becomes transparent. Answers the index of its first picture, or -1.
    int Add(HBITMAP bitmap, COLORREF mask);
    BOOL Draw(HDC dc, int index, CPoint at, UINT style = ILD_NORMAL) const;

private:
    HIMAGELIST m_list = nullptr;
};
