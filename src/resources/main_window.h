#pragma once

// The main window with its pages and tool bars, the check-range dialog and the two tip dialogs.

#define IDD_KELVORA_MAIN 15000
#define IDD_KELVORA_PRE 15001
#define IDD_KELVORA_RUN 15002
#define IDD_CHECK_RANGE 15003
#define IDD_PROGRESS_TOOLBAR 15010
#define IDD_RESULT_TOOLBAR 15011
#define IDD_KELVORA_TIP 15091
#define IDD_LOCAL_KELVORA_TIP 15092

// The list of check categories, on both pages and in the check-range dialog.
#define IDC_CHECK_LIST 1235

// The main window.
#define IDC_VERSION_TEXT 15039
#define IDC_RULE_DATE_TEXT 15040
#define IDC_TRUST_LINK 15072
#define IDC_TEMPLATE_BUTTON 15250

// The start page.
#define IDC_WHOLE_PROJECT 15001
#define IDC_CURRENT_FLOOR 15002
#define IDC_CUSTOM_CHECK 15003
#define IDC_HISTORY 15004

// The progress tool bar.
#define IDC_CANCEL_CHECK 15016
#define IDC_PROGRESS_ANIMATION 15017
#define IDC_PROGRESS_STATUS 15018
#define IDC_PROGRESS_BAR 15019
#define IDC_PAUSE_CHECK 15020
#define IDC_CONTINUE_CHECK 15022

// The result tool bar, and the commands of its menu: all errors, certain errors, suspected errors, reminders.
#define IDC_SUMMARY_FIRST 15021
#define IDC_SUMMARY_SECOND 15022
#define IDC_VIEW_ERRORS 15023
#define IDC_RECHECK 15024
#define ID_VIEW_ALL_ERRORS 12000
#define ID_VIEW_CERTAIN_ERRORS 12001
#define ID_VIEW_SUSPECTED_ERRORS 12002
#define ID_VIEW_REMINDERS 12003

// The check-range dialog.
#define IDC_FLOOR_CAPTION 15010
#define IDC_COMPONENT_CAPTION 15011
#define IDC_FLOOR_PLACE 15012
#define IDC_COMPONENT_TREE 15013
#define IDC_SELECT_ALL_FLOORS 15014
#define IDC_START_RANGE 15015
#define IDC_CANCEL_RANGE 15016

// The tip dialogs.
#define IDC_TIP_LINE1 15021
#define IDC_TIP_LINE2 15022
#define IDC_TIP_LINE3 15023
#define IDC_TIP_LINE4 15024
#define IDC_TIP_PICTURE 15040
#define IDC_TIP_DETAILS 15042
#define IDC_CHECK_NOW 15048
#define IDC_CALCULATE 15049
#define IDC_TRY_NOW 15050
#define IDC_LOCAL_CHECK 15051
#define IDC_NO_MORE_TIP 15071

// Pictures. Those of the start page's and tool bars' buttons carry their captions.
#define IDP_WHOLE_PROJECT 15018
#define IDP_CURRENT_FLOOR 15019
#define IDP_CUSTOM_CHECK 15021
#define IDP_HISTORY 15022
#define IDP_PAUSE_CHECK 15040
#define IDP_CONTINUE_CHECK 15041
#define IDP_CANCEL_CHECK 15042
#define IDP_VIEW_ALL_ERRORS 15044
#define IDP_RECHECK 15045
#define IDP_LOCAL_TIP_BACKGROUND 15097
#define IDP_TEMPLATE_BUTTON 15252
#define IDP_VIEW_CERTAIN_ERRORS 15253
#define IDP_VIEW_SUSPECTED_ERRORS 15254
#define IDP_VIEW_REMINDERS 15255

// 64 pixels square: a category's state.
#define IDI_CATEGORY_FINDINGS 15031
#define IDI_CATEGORY_CLEAN 15033
#define IDI_CATEGORY_WAITING 15052
#define IDI_CATEGORY_PAUSED 15055
#define IDI_CATEGORY_UNCHOSEN 15080

#define IDG_CATEGORY_RUNNING 15034
#define IDG_CHECK_RUNNING 15039
#define IDG_CHECK_PAUSED 15043

// The track, the bar and the disabled bar.
#define IDB_PROGRESS_BAR 15037
