/*
 * Attaching sets up the extension module first, and hands exceptions to the log only once that has
 * worked. Detaching takes the reporter away before anything else, and destroys the shared objects
 * before it ends the module.
 */
#include "service/library.h"

#include "afx/app.h"
#include "afx/module_state.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "web_client/commands/soap_cmd_factory.h"

namespace {

AFX_EXTENSION_MODULE g_extension;

}  // namespace

bool AttachLibrary(HINSTANCE module) {
    if (!AfxInitExtensionModule(g_extension, module))
        return false;
    const CDynLinkLibrary resources(g_extension);
    AfxSetExceptionReporter([](const char* what) { CLog4C::LogException("[EXCEPTION] : %s", what); });
    return true;
}

void DetachLibrary(bool processEnding) {
    AfxSetExceptionReporter(nullptr);
    if (processEnding)
        return;
    CSoapCmdFactory::Destroy();
    DeleteAllSingletons();
    AfxTermExtensionModule(g_extension);
}
