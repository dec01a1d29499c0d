#pragma once

// The tip dialog of that kind, as the export ShowKelvoraTipDlg answers it.
int ShowKelvoraTip(int kind);
