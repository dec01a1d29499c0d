#include "web_client/commands/exec_soap_cmd.h"

std::unique_ptr<ACTION_RESPONSE> RunSoapCmd(SoapCmd id, const SoapArgument& argument, const CString& customTag) {
    const CSoapCmdFactory* const factory = CSoapCmdFactory::Instance();
    if (!factory)
        return nullptr;
    CUserAction action(factory->CreateCommand(id, argument));
    action.SetQVCustomTagVal(customTag);
    return action.SyncAction();
}
