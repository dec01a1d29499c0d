/*
 * Keeps exceptions from reaching the host: each call starts with its fallback answer, null or
 * kTipClosed, and returns that after a throw.
 */
#include "afx/app.h"
#include "kelvora/service.h"
#include "service/kelvora_service.h"
#include "service/tip_export.h"

IKelvoraService* CreateKelvoraService(IKelvoraHost* host) {
    IKelvoraService* service = nullptr;
    AfxCallGuarded([&] { service = new CKelvoraService(host); });
    return service;
}

int ShowKelvoraTipDlg(int kind) {
    int result = kTipClosed;
    AfxCallGuarded([&] { result = ShowKelvoraTip(kind); });
    return result;
}
