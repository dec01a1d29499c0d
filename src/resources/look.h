#pragma once

#include "afx/wnd.h"
#include "skin/buttons.h"
#include "skin/scroll_wnd.h"

// Dresses the controls that recur in the library's windows.

void UsePlainLook(CRichButton& button);
// The green button that a dialog recommends.
void UsePrimaryLook(CRichButton& button);
void UseCheckBoxLook(CQvCheckBox& box);
void AttachScrollBars(CSkinScrollWnd& frame, CWnd& control);
