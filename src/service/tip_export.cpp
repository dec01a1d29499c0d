/*
 * Passes the kind on unchanged and returns the tip dialog's own answer.
 */
#include "service/tip_export.h"

#include "check_windows/tips/dlg_kelvora_tip.h"

int ShowKelvoraTip(int kind) {
    return ShowTipDialog(kind);
}
