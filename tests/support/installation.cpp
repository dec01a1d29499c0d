#include "support/installation.h"

#include "net/net_base.h"

ConnectedService::ConnectedService() {
    CNetBase::SetBaseAddress(GetBaseAddress());
    CNetBase::SetPublicKey(GetPublicKey());
    CNetBase::SetCurUserName(kUser);
}

RunningApp::RunningApp(const CString& projectFolder) {
    std::promise<CSampleApp*> started;
    std::future<CSampleApp*> app = started.get_future();
    m_mainThread = std::thread([this, projectFolder, started = std::move(started)]() mutable {
        CSampleApp running(projectFolder.ToWide());
        started.set_value(&running);
        running.Run();
        running.DeleteService();
        m_unreleased = running.GetHost().GetUnreleasedCount();
    });
    m_app = app.get();
}

int RunningApp::Quit() {
    if (m_mainThread.joinable()) {
        m_app->PostMessage(WM_CLOSE);
        m_mainThread.join();
    }
    return m_unreleased;
}

void RunningApp::Post(std::function<void()> call) {
    CNetBase::DispatchProc2MainThread(std::move(call));
}
