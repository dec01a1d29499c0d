#include "afx/app.h"
#include "kelvora/service.h"
#include "service/kelvora_service.h"

IKelvoraService* CreateKelvoraService(IKelvoraHost* host) {
    IKelvoraService* service = nullptr;
    AfxCallGuarded([&] { service = new CKelvoraService(host); });
    return service;
}
