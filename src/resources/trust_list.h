#pragma once

// The trust-list window. Its tab bar and grids are made in code.
#define IDD_TRUST_LIST 15217
#define IDC_TRUST_INFO 15069
#define IDC_TRUST_OK 15026
#define IDC_TRUST_CANCEL 15027
#define IDC_TRUST_FILTER 15070

// The tabs, stretched over their places: another one, and the current one.
#define IDB_TRUST_TAB 15218
#define IDB_TRUST_TAB_SELECTED 15219
