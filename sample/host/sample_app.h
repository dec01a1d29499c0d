#pragma once

#include <filesystem>
#include <memory>

#include "afx/app.h"
#include "afx/wnd.h"
#include "host/plan_view.h"
#include "host/sample_host.h"
#include "kelvora/service.h"

// The commands of the sample application's menu.
constexpr UINT ID_HOST_CHECK = 100;
constexpr UINT ID_HOST_GUIDE_CHECK = 101;
constexpr UINT ID_HOST_TIP = 102;
constexpr UINT ID_HOST_LOCAL_TIP = 103;
constexpr UINT ID_HOST_FIRST_FLOOR = 200;
constexpr UINT ID_HOST_LAST_FLOOR = 299;

// The sample application: its main window, the host object and the loaded library with its service. It is made, run
// and destroyed on one thread, which becomes the host's main thread.
class CSampleApp : public CWnd {
public:
    static constexpr char kGuideTrigger[] = "计算前检查";

    // Throws when the project cannot be opened or the library cannot be loaded.
    explicit CSampleApp(const std::filesystem::path& projectFolder);
    ~CSampleApp() override;

    // Until the window has been closed.
    int Run() { return m_app.Run(); }

    CSampleHost& GetHost() { return m_host; }
    // Makes the service if there is none.
    IKelvoraService& GetService();
    void DeleteService();
    // Answers a KelvoraTipResult.
    int ShowTip(KelvoraTipKind kind);

private:
    template <class Function>
    Function& Import(const char* name) const;
    HMENU MakeMenu() const;

    void OnCheck();
    void OnGuideCheck();
    void OnTip(UINT id);
    void OnFloor(UINT id);
    void OnSize(UINT type, int width, int height);
    void OnClose();

    CWinApp m_app{"Kelvora 示例程序"};
    CSampleHost m_host;
    std::unique_ptr<HINSTANCE__, decltype(&FreeLibrary)> m_library;
    std::unique_ptr<IKelvoraService> m_service;
    CPlanView m_plan{m_host};
    HWND m_guidePanel = nullptr;

    DECLARE_MESSAGE_MAP()
};
