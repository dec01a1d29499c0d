#pragma once

// The pictures that the library falls back on.
#define IDP_SKIN_BUTTON 100
#define IDP_SKIN_SCROLL_BAR 101
#define IDP_SKIN_CLOSE 110
#define IDP_SKIN_MAXIMIZE 111
#define IDP_SKIN_RESTORE 112
#define IDP_SKIN_MINIMIZE 113
#define IDP_SKIN_HELP 114
#define IDI_SKIN_ERROR 120
#define IDI_SKIN_NOTICE 121
