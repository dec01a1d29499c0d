#include "grid/grid_pictures.h"

#include <initializer_list>

#include "afx/gdi.h"
#include "resources/common.h"
#include "resources/grid.h"
#include "resources/module.h"

namespace {

constexpr COLORREF kMaskColor = 0x000000;

struct BitmapList : CImageList {
    BitmapList(int size, std::initializer_list<UINT> ids) {
        const CAutoSetResHandle ownResources;
        Create(size, size, ILC_COLOR32);
        for (const UINT id : ids) {
            CBitmap bitmap;
            if (bitmap.LoadBitmap(id))
                Add(bitmap, kMaskColor);
        }
    }
};

}  // namespace

const CImageList& GetExpandBoxImages() {
    static const BitmapList images(kExpandBoxSize,
                                   {IDB_TREE_PLUS, IDB_TREE_PLUS_SHADED, IDB_TREE_MINUS, IDB_TREE_MINUS_SHADED});
    return images;
}

const CImageList& GetCheckBoxImages() {
    static const BitmapList images(kCheckBoxSize, {IDB_BOX_TICKED, IDB_BOX_CLEAR});
    return images;
}
