#include "service/kelvora_service.h"

#include "afx/app.h"
#include "check/kelvora_guide.h"
#include "check/kelvora_model.h"
#include "check/rule_downloader.h"
#include "check_windows/main/dlg_kelvora_main.h"
#include "foundation/log.h"
#include "foundation/safe_wait.h"
#include "foundation/text_util.h"
#include "foundation/window_stack.h"
#include "foundation/window_util.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_rule_set.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "skin/message_box.h"

using namespace NS_TAVRUN_GUIDE;

namespace {

// The window of the check under way; null between checks. The host's thread reads it during floor switches, also
// while it deletes the service.
std::atomic<std::shared_ptr<CDlgKelvoraMain>> g_mainWindow;

// After Close: the window's handlers are still on the stack, so the object goes by a later call of its own thread.
void ReleaseMainWindowLater(const CDlgKelvoraMain* window) {
    if (ICheckService* const service = GetKelvoraService()) {
        service->RunOnUIThread(
            [window] {
                std::shared_ptr<CDlgKelvoraMain> current = g_mainWindow.load();
                if (current.get() == window)
                    g_mainWindow.compare_exchange_strong(current, nullptr);
            },
            FALSE);
    }
}

// What `work` answers, or `failure` when it throws.
template <class Result>
Result Guarded(Result failure, auto work) {
    AfxCallGuarded([&] { failure = work(); });
    return failure;
}

std::string TextOf(const std::string* text) {
    return text ? *text : std::string();
}

template <class T>
bool HandOut(std::vector<T> items, CDataArray<T>** out) {
    if (out)
        *out = new CDataArray<T>(std::move(items));
    return out != nullptr;
}

template <class T>
bool HandOutUnlessEmpty(std::vector<T> items, CDataArray<T>** out) {
    return !items.empty() && HandOut(std::move(items), out);
}

template <class T>
bool TakeBack(CDataArray<T>** list) {
    if (list)
        delete std::exchange(*list, nullptr);
    return true;
}

bool IsGuideAvailable() {
    return CTavrunGuideMgrCreator::GetTavrunGuideMgr()->GetState() != GuideState::Unavailable;
}

// A check whose window has begun to end keeps its windows in the stack until their threads have destroyed them, which
// the window system may take seconds over: Wine waits for the window manager whenever it hides a window. That check is
// no open one to remind the user of, and its thread, busy destroying, could neither be brought to the front nor be
// stopped in time. The next check waits for those windows to go, serving the host's messages meanwhile.
void WaitForEndingCheck() {
    constexpr DWORD kLongestMs = 10'000, kStepMs = 10;
    const std::shared_ptr<CDlgKelvoraMain> window = g_mainWindow.load();
    if (!window || !window->IsEnding())
        return;
    const CEvent never;
    for (const DWORD start = GetTickCount(); !WindowStack::IsEmpty() && GetTickCount() - start < kLongestMs;)
        SafeWait(never, kStepMs);
}

// On the window's own thread, which then looks for input once without waiting: Wine hands a thread's changes of its
// windows to the display only when the thread looks for input, and a restore that reached the display after the box
// that the host's thread opens at once would stack the window over the box.
void BringBack(HWND window) {
    BringWindowToTop(window);
    ShowWindow(window, SW_SHOWNORMAL);
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
}

void RemindOfOpenWindow(ICheckService& service, HWND window) {
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() ||
        !service.RunOnUIThread([window] { BringBack(window); }, TRUE))
        BringBack(window);
    QVMessageBox(CWnd::FromHandle(window), "Kelvora正在运行！", kCompanyName);
}

}  // namespace

CKelvoraService::CKelvoraService(IKelvoraHost* host) : m_host(host) {
    SetKelvoraService(this);
}

CKelvoraService::~CKelvoraService() {
    AfxCallGuarded([this] { TearDownCheck(); });
    if (GetKelvoraService() == this)
        SetKelvoraService(nullptr);
    if (CKelvoraGuide* const guide = CKelvoraGuide::ExistingInstance())
        AfxCallGuarded([&] { guide->OnServiceDeleted(this); });
}

// The guide

bool CKelvoraService::GuideCheck(const std::string* triggerName, unsigned timeLimitMs, bool keep, bool ownObjects) {
    const std::weak_ptr<const bool> alive = m_lifetime;
    return Guarded(false, [&] {
        CKelvoraGuide* const guide = CKelvoraGuide::Instance();
        if (!m_host || !guide)
            return false;
        EnsureCheckModel();
        guide->SetService(this, m_host, ownObjects);
        std::optional<GuideTipRecord> tip = guide->RunGuideCheck(*m_host, TextOf(triggerName), timeLimitMs);
        // A service deleted during the wait for the rules takes its tip with it: nothing would open its windows.
        if (!tip || alive.expired())
            return false;
        if (keep)
            m_keptGuideResult = std::move(tip);
        else
            CTavrunGuideMgrCreator::GetTavrunGuideMgr()->ShowTip(std::move(*tip));
        return true;
    });
}

void CKelvoraService::CloseGuide() {
    AfxCallGuarded([this] {
        if (IsGuideAvailable() && m_keptGuideResult)
            CTavrunGuideMgrCreator::GetTavrunGuideMgr()->ShowTip(*std::exchange(m_keptGuideResult, std::nullopt));
    });
}

bool CKelvoraService::GetGuideCheckRules(const std::string* triggerName, bool async,
                                         CDataArray<KelvoraRuleData>** out) {
    const std::weak_ptr<const bool> alive = m_lifetime;
    return Guarded(false, [&] {
        CKelvoraGuide* const guide = CKelvoraGuide::Instance();
        if (!m_host || !guide || !IsGuideAvailable())
            return false;
        CGuideRuleCache& cache = guide->GetRuleCache();
        const auto download = cache.StartRuleDownload(*m_host, TextOf(triggerName));
        if (async)
            return true;
        if (download)
            SafeWait(*download, INFINITE, TRUE);
        // Rules handed out by a service that the host deleted meanwhile could never be released.
        if (alive.expired())
            return false;
        auto rules = cache.GetCachedRules(TextOf(triggerName), AskHostText(*m_host, &IKelvoraHost::GetProjectKey));
        return rules && HandOut(std::move(*rules), out);
    });
}

void CKelvoraService::EnsureCheckModel() {
    if (!GetKelvoraModel()) {
        const std::string major = AskHostText(*m_host, &IKelvoraHost::GetProjectKey);
        SetKelvoraModel(std::make_shared<CKelvoraModel>(*m_host, AskProjectFiles(*m_host).resultFiles, major));
    }
}

// The check

bool CKelvoraService::StartKelvora(const std::string* major, const CDataArray<DllFileInfo>* dllInfos,
                                   const CDataArray<std::string>* resultFiles) {
    if (!m_host || std::exchange(m_running, true))
        return false;
    const std::weak_ptr<const bool> alive = m_lifetime;
    const bool started = Guarded(false, [&] {
        WaitForEndingCheck();
        if (alive.expired())
            return false;
        if (const HWND window = WindowStack::Front())
            return RemindOfOpenWindow(*this, window), true;
        return OpenCheck(TextOf(major), ToVector(dllInfos), ToVector(resultFiles), alive);
    });
    if (alive.expired())
        return started;
    m_guideOpenParam.reset();
    m_running = false;
    return started;
}

bool CKelvoraService::OpenCheck(const std::string& major, const std::vector<DllFileInfo>& dllInfos,
                                const std::vector<std::string>& resultFiles, const std::weak_ptr<const bool>& alive) {
    TearDownCheck();
    const auto model = std::make_shared<CKelvoraModel>(*m_host, resultFiles, major);
    SetKelvoraModel(model);
    Get_TemplateAndBigCategory_Res recommended;
    if (!model->InitCheckInfo(major, dllInfos, recommended) || alive.expired())
        return false;
    const auto window = std::make_shared<CDlgKelvoraMain>(*m_host, model, GetDialogParent(FALSE));
    window->SetOnClosed([window = window.get()] { ReleaseMainWindowLater(window); });
    window->InitCheck(major, dllInfos, recommended);
    g_mainWindow = window;
    m_uiService = std::make_shared<CUIService>();
    return RunOnUIThread([this] { ShowMainWindow(); }, TRUE);
}

// On the UI thread, which owns the window from now on.
void CKelvoraService::ShowMainWindow() {
    const CAutoSetResHandle resources;
    const std::shared_ptr<CDlgKelvoraMain> window = g_mainWindow.load();
    if (!window)
        return;
    CWnd* const parent = g_bGuideLaunch ? GetHostMainWindow() : GetDialogParent(FALSE);
    const HWND parentWindow = SafeHwnd(parent);
    if (parentWindow)
        EnableWindow(parentWindow, FALSE);
    if (!window->Create(IDD_KELVORA_MAIN, parent)) {
        if (parentWindow)
            EnableWindow(parentWindow, TRUE);
        return;
    }
    // For a tip the window stays hidden behind the result window, which opens on the tip's error.
    if (m_guideOpenParam)
        window->ShowResultFile(m_guideOpenParam->resultFile, m_guideOpenParam->firstText, m_guideOpenParam->secondText);
    else
        window->ShowWindow(SW_SHOW);
}

// The window, if it is still there, ends the host's check; its object goes only once its thread has stopped.
void CKelvoraService::TearDownCheck() {
    constexpr DWORD kUIThreadExitMs = 1000;
    const std::shared_ptr<CDlgKelvoraMain> window = g_mainWindow.load();
    if (window && m_uiService.load())
        window->CloseAllWindows();
    ReleaseCheckGlobals();
    if (const std::shared_ptr<CUIService> thread = m_uiService.exchange(nullptr)) {
        if (!thread->Stop(kUIThreadExitMs))
            thread->Kill();
    }
    g_mainWindow.store(nullptr);
    // No window is left to hold the floor-switch signal: a host thread that waits for it must not wait for ever.
    GetFloorSwitchEvent().SetEvent();
}

BOOL CKelvoraService::RunOnUIThread(std::function<void()> call, BOOL wait) {
    constexpr DWORD kLivenessCheckMs = 200;
    // Set when the posted call is destroyed, whether it has run or not.
    const auto done = std::make_shared<CEvent>();
    std::shared_ptr<void> signal(nullptr, [done](void*) { done->SetEvent(); });

    const std::weak_ptr<CUIService> thread = m_uiService.load();
    if (const auto running = thread.lock();
        !running || !running->PostCall([call = std::move(call), signal = std::move(signal)] { call(); })) {
        return FALSE;
    }
    // A call in the middle of which a teardown terminates the thread is never destroyed.
    while (wait && SafeWait(*done, kLivenessCheckMs) == WAIT_TIMEOUT && !thread.expired()) {
    }
    return TRUE;
}

int CKelvoraService::GetRuleList(CDataArray<KelvoraRuleData>** out) {
    return Guarded(kDownloadFailed, [&] {
        if (!out)
            return kDownloadFailed;
        HandOut({}, out);
        std::vector<KelvoraRuleData> rules;
        const RuleDownloadState state = RuleDownloader::GetInstance()->TakeRules(rules);
        VectorToArray(**out, std::move(rules));
        return state;
    });
}

// Floor switches. They use nothing of this object, which the host may delete while one is waiting.

bool CKelvoraService::PreSwitchFloor() {
    return Guarded(false, [] {
        CLog4C::LogDebug("[INFO]: Wait for switch floor signal begin.");
        WaitServingSentMessages(GetFloorSwitchEvent(), INFINITE);
        CLog4C::LogDebug("[INFO]: Wait for switch floor signal end.");
        CLog4C::LogDebug("[INFO]: PreSwitchFloor begin.");
        if (const std::shared_ptr<CDlgKelvoraMain> window = g_mainWindow.load()) {
            window->OnPreSwitchFloor();
            CLog4C::LogDebug("[INFO]: PreSwitchFloor end(true).");
            return true;
        }
        CLog4C::LogInfo("[ERROR]: PreSwitchFloor end(false).");
        return false;
    });
}

bool CKelvoraService::EndSwitchFloor() {
    return Guarded(false, [] {
        CLog4C::LogDebug("[INFO]: EndSwitchFloor begin.");
        if (const std::shared_ptr<CDlgKelvoraMain> window = g_mainWindow.load()) {
            window->OnEndSwitchFloor();
            GetFloorSwitchEvent().SetEvent();
            CLog4C::LogDebug("[INFO]: EndSwitchFloor end(true).");
            return true;
        }
        GetFloorSwitchEvent().SetEvent();
        CLog4C::LogInfo("[ERROR]: EndSwitchFloor end(false).");
        return false;
    });
}

// Trust

CString CKelvoraService::GetTrustListPath() const {
    return m_host ? ::GetTrustListPath(*m_host) : CString();
}

int CKelvoraService::QueryRuleTrust(const std::string* bigCategory, const std::string* subCategory) {
    return Guarded(kRuleNotListed, [&] {
        return GetTrustRuleSet(GetTrustListPath())->QueryRule(TextOf(bigCategory), TextOf(subCategory));
    });
}

bool CKelvoraService::GetTrustedRuleItems(const std::string* bigCategory, const std::string* subCategory,
                                          CDataArray<NamedStringList>** out) {
    return Guarded(false, [&] {
        const auto rules = GetTrustRuleSet(GetTrustListPath());
        return HandOutUnlessEmpty(rules->GetTrustedItems(TextOf(bigCategory), TextOf(subCategory)), out);
    });
}

bool CKelvoraService::IsErrorTrusted(const std::string* errorKey) {
    return Guarded(false, [&] { return GetTrustErrorSet(GetTrustListPath())->IsTrusted(TextOf(errorKey)); });
}

bool CKelvoraService::GetTrustedErrors(const std::string* ruleKey, CDataArray<StringPair>** out) {
    return Guarded(false, [&] {
        return HandOutUnlessEmpty(GetTrustErrorSet(GetTrustListPath())->GetErrorsOfRule(TextOf(ruleKey)), out);
    });
}

bool CKelvoraService::ReleaseTrustedErrors(CDataArray<StringPair>** list) {
    return TakeBack(list);
}

bool CKelvoraService::ReleaseTrustedRuleItems(CDataArray<NamedStringList>** list) {
    return TakeBack(list);
}

bool CKelvoraService::ReleaseRuleList(CDataArray<KelvoraRuleData>** list) {
    return TakeBack(list);
}
