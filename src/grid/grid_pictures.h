#pragma once

#include "afx/image_list.h"

// The pictures that all grids share, loaded on first use.

constexpr int kExpandBoxSize = 11;
constexpr int kClosedBoxImage = 1;
constexpr int kOpenBoxImage = 3;
const CImageList& GetExpandBoxImages();

constexpr int kCheckBoxSize = 14;
constexpr int kCheckedImage = 0;
constexpr int kUncheckedImage = 1;
const CImageList& GetCheckBoxImages();
