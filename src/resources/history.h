#pragma once

// The history window.
#define IDD_SEE_HISTORY 15105
#define IDC_HISTORY_CANCEL 15106
// Hidden: where the grid of results goes.
#define IDC_HISTORY_PLACE 15107
#define IDC_HISTORY_DELETE 15108
#define IDC_HISTORY_OPEN 15109
