#pragma once

#include "afx/cstring.h"

// The storeys that a floor's name stands for: "3,5" is a range of three, "-2,3" one of five (there is no floor 0),
// "1/4/7" a list of three. A name that breaks these forms is logged and counts as one.
int GetFloorCount(const CString& floorName);
