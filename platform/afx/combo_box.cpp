#include "afx/combo_box.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
