#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "afx/cstring.h"
#include "afx/handle.h"

// What the service, the guide and the windows share about the check under way. Any thread may use it.

class CKelvoraModel;

// Null while there is no check. Whoever holds the pointer keeps the model alive through a teardown.
std::shared_ptr<CKelvoraModel> GetKelvoraModel();
void SetKelvoraModel(std::shared_ptr<CKelvoraModel> model);

// Lets go of the check model, the template model and the cached trust lists, so that the next check starts afresh. No
// other thread may be using the template model.
void ReleaseCheckGlobals();

bool IsCheckWindowOpen();

// Auto-reset, and set while it is free. The host holds it during a floor switch and the windows while they ask the user
// whether to stop, so that the two never overlap.
const CEvent& GetFloorSwitchEvent();

// True while the check windows are open for a tip of the host's assistant panel.
inline std::atomic<bool> g_bGuideLaunch = false;

// What the check windows open on for such a tip. The texts are empty when the tip's link was chosen.
struct GuideOpenParam {
    CString resultFile;
    CString secondText;  // the finding's name
    CString firstText;   // its key
};

// What the guide and the windows need of the service object.
class ICheckService {
public:
    // Has the library's UI thread run the call; FALSE when there is no such thread. With `wait`, returns when the call
    // has ended or been dropped, and serves the calling thread's messages meanwhile.
    virtual BOOL RunOnUIThread(std::function<void()> call, BOOL wait) = 0;
    // For the next StartKelvora.
    virtual void SetGuideOpenParam(GuideOpenParam param) = 0;

protected:
    ~ICheckService() = default;
};

// The service that was made last; null once the host has deleted it, which it does on its main thread.
ICheckService* GetKelvoraService();
void SetKelvoraService(ICheckService* service);
