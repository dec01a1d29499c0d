#pragma once

// What more than one group of windows uses. IDP_ is a PNG, IDG_ a GIF, IDB_ a bitmap and IDI_ an icon; each kind, like
// the dialogs and the controls of each dialog, has numbers of its own.

// The styles of the templates. CQvDlgBase makes their units independent of the font.
#define SKIN_DIALOG_STYLE DS_SETFONT | WS_POPUP | WS_SYSMENU
#define CHILD_DIALOG_STYLE DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS
#define DIALOG_FONT FONT 8, "MS Shell Dlg"

#define IDP_TITLE_CLOSE 15012
#define IDP_TITLE_MINIMIZE 15070
#define IDP_TITLE_MAXIMIZE 15071
#define IDP_TITLE_RESTORE 15072
#define IDP_TITLE_HELP 15215
#define IDP_TITLE_LEFT 15088
#define IDP_TITLE_MIDDLE 15089
#define IDP_TITLE_RIGHT 15090

#define IDP_SCROLL_BAR 15023
#define IDP_PLAIN_BUTTON 15028
// A sheen for a button with a coloured face.
#define IDP_PRIMARY_BUTTON 15029

#define IDB_BOX_TICKED 15026
#define IDB_BOX_CLEAR 15027
// Four images: disabled, then those of TreeCheck.
#define IDB_TREE_STATES 15030
// Four images, for CQvCheckBox.
#define IDB_CHECK_BOX 15092

#define IDI_PRODUCT 15211
