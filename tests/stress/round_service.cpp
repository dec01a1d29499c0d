/*
 * Builds the service on the first call; every call repeats the settings, undoing changes by
 * earlier runs.
 */
#include "stress/round_service.h"

#include "net/net_base.h"

ConnectedService& RoundService() {
    static ConnectedService service;
    service.SetRecording(false);
    CNetBase::SetBaseAddress(service.GetBaseAddress());
    CNetBase::SetPublicKey(service.GetPublicKey());
    CNetBase::SetCurUserName(ConnectedService::kUser);
    return service;
}
