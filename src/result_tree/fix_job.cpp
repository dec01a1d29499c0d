/*
 * Runs a request to the host on the dispatcher thread and lends the outcome to the grid. The owner
 * is told that it is busy before the job is posted, so that this cannot come after the message
 * that ends it.
 */
#include "result_tree/fix_job.h"

#include <memory>

#include "afx/app.h"
#include "foundation/call_thread.h"
#include "foundation/host_calls.h"

namespace {

void RunRequest(FixJob& job) {
    FixJobContext& context = job.context;
    // A host that throws has failed; the owner must not stay busy for it.
    AfxCallGuarded([&] {
        HostOwned<CDataArray<std::string>> answer(*job.host);
        context.succeeded = job.host->DoErrorAction(&context.action, &job.targets, answer.Receive());
        if (answer.Get())
            context.keys.assign(answer->begin(), answer->end());
    });
    // SendMessageA returns once the grid has handled the answer, so the context behind the pointer
    // stays alive throughout.
    if (IsWindow(context.gridWindow))
        SendMessageA(context.gridWindow, WM_FIX_JOB_DONE, reinterpret_cast<WPARAM>(&context), 0);
}

}  // namespace

void PostFixJob(FixJob job) {
    const HWND owner = job.context.ownerWindow;
    const auto shared = std::make_shared<FixJob>(std::move(job));
    SendMessageA(owner, WM_FIX_BUSY, TRUE, 0);
    if (!CDispatcherService::GetInstance()->PostCall([shared] { RunRequest(*shared); }))
        SendMessageA(owner, WM_FIX_BUSY, FALSE, 0);
}
