#include "support/installation.h"

#include "net/net_base.h"
#include "support/window_driver.h"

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

HWND RunningApp::OpenCheckWindow() {
    PostCommand(ID_HOST_CHECK);
    HWND window = nullptr;
    driver::Expect([&] { return (window = FindCheckWindow()) != nullptr; }, "the check window");
    return window;
}

HWND RunningApp::FindCheckWindow() {
    const HWND window = driver::FindTopWindow("Kelvora");
    return window && driver::TextOf(window) == "Kelvora" ? window : nullptr;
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
