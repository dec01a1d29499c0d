#pragma once

#include <functional>
#include <future>
#include <thread>

#include "host/sample_app.h"
#include "rule_service/rule_service.h"
#include "support/files.h"

// The log of the library, which lies beside it.
CString LibraryLogPath();
// What that log gained since it was `before` bytes long; the log begins again when it grows too long.
std::string LogSince(size_t before);

// The sample service, with the network library pointed at it.
class ConnectedService : public CRuleService {
public:
    static constexpr char kUser[] = "alice";

    ConnectedService();
};

// A copy of the sample project, in a folder of its own.
class SampleProject : public TempFolder {
public:
    SampleProject() { CSampleHost::CopySampleProject(Path().ToWide()); }
};

// The sample application with the real Kelvora.dll. It has a main thread of its own, so that the test's thread can act
// as the user while that one is in a modal loop or a wait.
class RunningApp {
public:
    explicit RunningApp(const CString& projectFolder);
    ~RunningApp() { Quit(); }

    CSampleHost& Host() { return m_app->GetHost(); }
    HWND Window() const { return m_app->GetSafeHwnd(); }

    // As if chosen from the menu; does not wait.
    void PostCommand(UINT id) { m_app->PostMessage(WM_COMMAND, id); }
    // Chooses the check from the menu and waits for the check window.
    HWND OpenCheckWindow();
    // The check window, which has the template button in its title bar; null while there is none.
    static HWND FindCheckWindow();

    // Has the main thread run `work` with the application. The future's get() waits for its answer.
    template <class Work>
    auto OnMainThread(Work work) {
        using Task = std::packaged_task<decltype(work(*m_app))()>;
        const auto task = std::make_shared<Task>([this, work] { return work(*m_app); });
        Post([task] { (*task)(); });
        return task->get_future();
    }

    // Closes the application: the service is deleted and the library freed. Answers the host's unreleased count.
    int Quit();

private:
    static void Post(std::function<void()> call);

    CSampleApp* m_app = nullptr;  // lives on the main thread's stack
    int m_unreleased = 0;
    std::thread m_mainThread;
};
