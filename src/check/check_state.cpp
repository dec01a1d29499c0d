#include "check/check_state.h"

#include "foundation/window_stack.h"
#include "models/templates/template_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_set.h"

namespace {

std::atomic<std::shared_ptr<CKelvoraModel>> g_model;
std::atomic<ICheckService*> g_service = nullptr;

}  // namespace

std::shared_ptr<CKelvoraModel> GetKelvoraModel() {
    return g_model;
}

void SetKelvoraModel(std::shared_ptr<CKelvoraModel> model) {
    g_model = std::move(model);
}

void ReleaseCheckGlobals() {
    SetKelvoraModel(nullptr);
    CZQTTemplModel::Destroy();
    ReleaseTrustRuleSets();
    ReleaseTrustErrorSets();
    ReleaseTrustListModels();
}

bool IsCheckWindowOpen() {
    return !WindowStack::IsEmpty();
}

const CEvent& GetFloorSwitchEvent() {
    static const CEvent event(CEvent::Reset::Auto, true);
    return event;
}

ICheckService* GetKelvoraService() {
    return g_service;
}

void SetKelvoraService(ICheckService* service) {
    g_service = service;
}
