#include "support/installation.h"

#include "kelvora/service.h"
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

CString LibraryLogPath() {
    char library[MAX_PATH] = "";
    if (!SearchPathA(nullptr, kKelvoraLibraryName, nullptr, MAX_PATH, library, nullptr))
        return "";
    const CString path(library);
    return path.Left(path.ReverseFind('\\') + 1) + "log4c.log";
}

std::string LogSince(size_t before) {
    const std::string log = ReadBytes(LibraryLogPath());
    return before <= log.size() ? log.substr(before) : log;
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
