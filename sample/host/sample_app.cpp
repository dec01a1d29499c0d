/*
 * Runs the main window, with the plan on the left and the guide panel on the right, and turns menu
 * commands into calls to the host and the service library. The library is loaded at the start,
 * while the service is created by the first command that needs it and then kept. On the way out
 * the service goes first, then the view observer and the window. The library handle is a member
 * and so outlasts all three.
 */
#include "host/sample_app.h"

#include <stdexcept>

#include "net/guide_mgr.h"
#include "net/net_base.h"

namespace {

constexpr CSize kWindowSize(1100, 720);
constexpr int kGuidePanelWidth = 280;
constexpr UINT kPlanId = 1, kGuidePanelId = 2;
constexpr unsigned kGuideTimeLimitMs = 5000;

}  // namespace

BEGIN_MESSAGE_MAP(CSampleApp, CWnd)
    ON_COMMAND(ID_HOST_CHECK, &CSampleApp::OnCheck)
    ON_COMMAND(ID_HOST_GUIDE_CHECK, &CSampleApp::OnGuideCheck)
    ON_COMMAND_RANGE(ID_HOST_TIP, ID_HOST_LOCAL_TIP, &CSampleApp::OnTip)
    ON_COMMAND_RANGE(ID_HOST_FIRST_FLOOR, ID_HOST_LAST_FLOOR, &CSampleApp::OnFloor)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CSampleApp::CSampleApp(const std::filesystem::path& projectFolder)
    : m_host(projectFolder), m_library(LoadLibraryA(kKelvoraLibraryName), FreeLibrary) {
    if (!m_library)
        throw std::runtime_error(std::string("cannot load ") + kKelvoraLibraryName);
    CNetBase::InitMainThread();

    const CString title = m_host.GetView().projectName + " - " + m_app.GetName();
    const CString windowClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW));
    if (!CreateEx(0, windowClass, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, {{}, kWindowSize}, nullptr, 0))
        throw CResourceException();
    m_app.SetMainWnd(this);
    m_plan.Create(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW)), "", WS_VISIBLE, {},
                  this, kPlanId);
    m_guidePanel = NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator::GetTavrunGuideMgr()->CreatePanel(*this, {}, kGuidePanelId);
    // Captures the window handle by value and only marks the plan for repainting. Nothing needs
    // erasing, since the plan covers its whole area itself.
    m_host.SetViewObserver([plan = m_plan.GetSafeHwnd()] { ::InvalidateRect(plan, nullptr, FALSE); });
    // The menu and the showing wait until both children exist, because a change of size leads to
    // OnSize, which moves them both.
    SetMenu(*this, MakeMenu());
    CenterWindow();
    ShowWindow(SW_SHOW);
}

CSampleApp::~CSampleApp() {
    DeleteService();
    m_host.SetViewObserver(nullptr);
    DestroyWindow();
}

// GetProcAddress checks the name alone, so Function must be the real type of the export. Callers
// take it with decltype from the library's declaration, which keeps the two in step.
template <class Function>
Function& CSampleApp::Import(const char* name) const {
    const auto address = reinterpret_cast<void*>(GetProcAddress(m_library.get(), name));
    if (!address)
        throw std::runtime_error(std::string(kKelvoraLibraryName) + " does not export " + name);
    return *reinterpret_cast<Function*>(address);
}

IKelvoraService& CSampleApp::GetService() {
    if (!m_service) {
        m_service.reset(Import<decltype(CreateKelvoraService)>("CreateKelvoraService")(&m_host));
        if (!m_service)
            throw std::bad_alloc();
        // The host learns of the service only once it exists; a failed creation throws before this
        // and is tried again by the next command.
        m_host.SetService(m_service.get());
    }
    return *m_service;
}

void CSampleApp::DeleteService() {
    // The host lets go of its pointer before the service is destroyed, so it is never left with a
    // dangling one.
    m_host.SetService(nullptr);
    m_service.reset();
}

int CSampleApp::ShowTip(KelvoraTipKind kind) {
    return Import<decltype(ShowKelvoraTipDlg)>("ShowKelvoraTipDlg")(kind);
}

// The window takes the menus over.
HMENU CSampleApp::MakeMenu() const {
    const HMENU check = CreatePopupMenu();
    AppendMenuA(check, MF_STRING, ID_HOST_CHECK, "模型检查(&K)...");
    AppendMenuA(check, MF_STRING, ID_HOST_GUIDE_CHECK, "快速检查当前层(&Q)");
    AppendMenuA(check, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(check, MF_STRING, ID_HOST_TIP, "计算前的提醒(&T)...");
    AppendMenuA(check, MF_STRING, ID_HOST_LOCAL_TIP, "本地检查前的提醒(&L)...");

    const HMENU floors = CreatePopupMenu();
    // Ids count up in the order of the floor names, and OnFloor subtracts the first id to get the
    // index back: the third entry has the first id plus 2 and gives index 2. The names must
    // therefore keep their order while this menu is in use.
    UINT id = ID_HOST_FIRST_FLOOR;
    for (const std::string& name : m_host.GetView().floorNames)
        AppendMenuA(floors, MF_STRING, id++, CString::Formatted("第%s层", name));

    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(check), "检查(&C)");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(floors), "楼层(&F)");
    return bar;
}

void CSampleApp::OnCheck() {
    // Called for its effect: the host must have its service before the check window opens.
    GetService();
    m_host.OpenCheckWindow();
}

void CSampleApp::OnGuideCheck() {
    const std::string trigger = kGuideTrigger;
    GetService().GuideCheck(&trigger, kGuideTimeLimitMs, false, false);
}

void CSampleApp::OnTip(UINT id) {
    // Any other answer to the reminder ends the command without a check.
    if (ShowTip(id == ID_HOST_TIP ? kTipKelvora : kTipLocalKelvora) == kTipFirstChoice)
        OnCheck();
}

void CSampleApp::OnFloor(UINT id) {
    m_host.ShowFloor(m_host.GetView().floorNames.at(id - ID_HOST_FIRST_FLOOR));
}

void CSampleApp::OnSize(UINT, int width, int height) {
    // The panel keeps its 280 pixels and the plan takes the rest: a width of 1100 gives 820 for
    // the plan. Below 280 the plan shrinks to nothing and the panel gets the full width.
    const int split = std::max(width - kGuidePanelWidth, 0);
    m_plan.MoveWindow({0, 0, split, height});
    ::MoveWindow(m_guidePanel, split, 0, width - split, height, TRUE);
}

// The service goes in the destructor, when no call into it can be on the stack.
void CSampleApp::OnClose() {
    // Only ends the message loop; the window itself is not destroyed here.
    PostQuitMessage(0);
}
