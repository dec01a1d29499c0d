// stress.user: a user and the host act at random on the sample application with the real library, each run made from
// its seed: checks of every scope are started, paused, continued, cancelled and closed, the host switches floors and
// changes its current floor, the result window locates, fixes and is sorted anew, the trust list, the history and the
// template manager open and close, the service stalls, fails or breaks off for a while, the user answers what the
// network library asks about such a failure, and the host deletes the service in mid-check. A run starts from a fresh
// copy of the sample project or, so that the history has something to show, from a copy of one that has been checked;
// each side window is the aim of a share of the runs, which go to it first. Each run ends by quitting the application.
// Nothing may crash or hang, the teardown may kill no thread, the host's window takes input again and gets back all
// that it handed out, once the check window has gone no window is left beyond the host's own before the host's thread
// ends, and the process's heap blocks, threads and windows level off from one run to the next, measured from a first
// pass over every window; the heap's level must also not climb through the round.

#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "afx/handle.h"
#include "resources/history.h"
#include "resources/main_window.h"
#include "resources/result_window.h"
#include "resources/templates.h"
#include "resources/trust_list.h"
#include "stress/round_service.h"
#include "stress/stress.h"
#include "stress/window_report.h"
#include "support/files.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

namespace {

using Failure = std::optional<std::string>;

constexpr int kLongestRunSteps = 12;
// A step that may or may not have an effect looks this long for it.
constexpr DWORD kGlanceMs = 1500;
// The check window's questions.
constexpr char kCancelQuestion[] = "您确定取消吗";
constexpr char kCloseQuestion[] = "您确定退出吗";
// The network library's, when the service refuses a download for a login elsewhere.
constexpr char kLoginQuestion[] = "其他电脑上登录";
constexpr DWORD kLookAgainMs = 50;
constexpr char kRuleListOperation[] = "getKelvoraRuleList";
// What the library writes when its teardown had to end a thread by force.
constexpr char kThreadKilled[] = "Terminate it";
// Service errors: a session to activate again, a login elsewhere (which the network library asks about), and any other.
constexpr int kFaultCodes[] = {1002, 1007, 500};
constexpr int kHistoryListId = 6542;
// In the result window's grid: a point on its first row, and the keys that locate and fix the selected error.
constexpr POINT kFirstRow{250, 45};
constexpr WORD kLocateKey = 'A', kFixKey = 'S';

// The side windows, as the bits of those that a run opened.
enum SideWindow : long {
    kHistoryWindow = 1,
    kTrustListWindow = 2,
    kTemplateWindow = 4,
    kResultWindow = 8,
    kSortWindow = 16,
};
struct SideWindowName {
    SideWindow window;
    const char* name;
};
constexpr SideWindowName kSideWindowNames[] = {{kHistoryWindow, "the history"},
                                               {kTrustListWindow, "the trust list"},
                                               {kTemplateWindow, "the template manager"},
                                               {kResultWindow, "the result window"},
                                               {kSortWindow, "the sort settings"}};
// What a run goes to first: nothing, or one of the side windows above, each in a sixth of the runs.
constexpr int kAims = static_cast<int>(std::size(kSideWindowNames)) + 1;
// Of the runs that aim at no window that needs a result, so many in one start from a checked project.
constexpr int kCheckedProjectChances = 3;

// The figures of the round that the verdict judges: the heap's level after the first pass and after each run since,
// and the side windows that each run opened.
enum RoundSeries : int { kHeapLevels, kSideWindowsOpened };

// What a run may leave behind in the process, beyond the lowest levels of the round.
struct Levels {
    long heapBlocks = 0;
    long threads = 0;
    long windows = 0;
};
// Caches that fill the first time a path is taken make a step of some hundred blocks, which the first pass takes for
// the most of them; a leak grows without end.
constexpr Levels kLevelBounds{.heapBlocks = 300, .threads = 2, .windows = 2};
// A leak too small for that bound, such as a block lost in every check, still makes the heap's level climb through the
// round: at least a block a run, since a run starts a check or more. An honest round's level lies flat once the first
// runs have filled what the first pass left, a step that a short round's trend still feels. The bound of the trend,
// in blocks a run, and the fewest runs for which it is judged rather than only told.
constexpr double kHeapTrendBound = 0.25;
constexpr size_t kLeastRunsForTrend = 50;

long CountHeapBlocks() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    long blocks = 0;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                ++blocks;
        }
        HeapUnlock(heap);
    }
    return blocks;
}

// A thread of the process and where it began: the start address, and the module that holds it.
struct ThreadStart {
    DWORD id = 0;
    const void* address = nullptr;
    HMODULE module = nullptr;
};

std::vector<ThreadStart> OwnThreads() {
    using QueryThread = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kStartAddressClass = 9;  // the thread's Win32 start address
    static const auto query = reinterpret_cast<QueryThread>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    std::vector<ThreadStart> threads;
    const CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return threads;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId())
            continue;
        ThreadStart& start = threads.emplace_back(ThreadStart{.id = entry.th32ThreadID});
        if (const CHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)); thread) {
            void* address = nullptr;
            if (query && query(thread, kStartAddressClass, &address, sizeof address, nullptr) == 0) {
                start.address = address;
                if (!GetModuleHandleExA(
                        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                        static_cast<LPCSTR>(address), &start.module))
                    start.module = nullptr;
            }
        }
    }
    return threads;
}

long CountThreads() {
    return static_cast<long>(OwnThreads().size());
}

// The threads of the system's thread pool: its workers and the threads that serve registered waits, which the system
// starts in ntdll as the work comes, for the loading box's wait and the system's own calls. Each ends by itself once it
// has been idle for the pool's timeout, and not before: a burst of work under load leaves some for that long.
constexpr DWORD kPoolIdleEndMs = 5000;

long CountPoolThreads() {
    const HMODULE system = GetModuleHandleA("ntdll.dll");
    return static_cast<long>(
        std::ranges::count_if(OwnThreads(), [&](const ThreadStart& start) { return start.module == system; }));
}

// Where each thread of the process began, as module and offset, for the report of a thread that stayed.
std::string DescribeThreads() {
    std::string described;
    for (const ThreadStart& start : OwnThreads()) {
        std::string where = "?";
        char path[MAX_PATH] = "";
        if (start.module && GetModuleFileNameA(start.module, path, sizeof path)) {
            char offset[32];
            std::snprintf(offset, sizeof offset, "+0x%llx",
                          static_cast<unsigned long long>(static_cast<const char*>(start.address) -
                                                          reinterpret_cast<const char*>(start.module)));
            where = std::filesystem::path(path).filename().string() + offset;
        }
        described += (described.empty() ? "" : ", ") + std::to_string(start.id) + " at " + where;
    }
    return described;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        ++*reinterpret_cast<long*>(count);
    return TRUE;
}

long CountTopWindows() {
    long windows = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

BOOL CALLBACK DescribeOwnWindow(HWND window, LPARAM text) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        char windowClass[64] = "", title[64] = "";
        GetClassNameA(window, windowClass, sizeof windowClass);
        GetWindowTextA(window, title, sizeof title);
        std::string& described = *reinterpret_cast<std::string*>(text);
        described += (described.empty() ? "" : ", ") + std::string(windowClass) + " '" + title + "' of thread " +
                     std::to_string(thread) + (IsWindowVisible(window) ? "" : " hidden");
    }
    return TRUE;
}

// Every top-level window of the process, shown or hidden.
std::string DescribeOwnWindows() {
    std::string described;
    EnumWindows(DescribeOwnWindow, reinterpret_cast<LPARAM>(&described));
    return described;
}

Levels MeasureLevels() {
    return {CountHeapBlocks(), CountThreads(), CountTopWindows()};
}

// The heap's levels of the round, those of each worker process apart: a process that went on after one that crashed
// starts from a level of its own.
std::vector<std::vector<long>> HeapLevelsByWorker() {
    std::vector<std::vector<long>> levels;
    int worker = -1;
    for (const RoundFigure& figure : RoundFigures()) {
        if (figure.series != kHeapLevels)
            continue;
        if (levels.empty() || figure.worker != worker)
            levels.emplace_back();
        worker = figure.worker;
        levels.back().push_back(figure.value);
    }
    return levels;
}

// The median of the slopes between every two runs of one process, in blocks a run: a passing peak in a few runs moves
// it little.
double HeapTrend(const std::vector<std::vector<long>>& levelsByWorker) {
    std::vector<double> slopes;
    for (const std::vector<long>& levels : levelsByWorker) {
        for (size_t first = 0; first < levels.size(); ++first) {
            for (size_t later = first + 1; later < levels.size(); ++later)
                slopes.push_back(static_cast<double>(levels[later] - levels[first]) /
                                 static_cast<double>(later - first));
        }
    }
    if (slopes.empty())
        return 0;
    const auto middle = slopes.begin() + static_cast<std::ptrdiff_t>(slopes.size() / 2);
    std::ranges::nth_element(slopes, middle);
    return *middle;
}

// The round's verdict on the heap. The trend is printed also when it holds, so that its margin can be seen.
Failure JudgeHeapTrend() {
    const std::vector<std::vector<long>> levels = HeapLevelsByWorker();
    size_t runs = 0;
    for (const std::vector<long>& workerLevels : levels)
        runs += workerLevels.size() - 1;
    if (runs == 0)
        return std::nullopt;
    const double trend = HeapTrend(levels);
    char figure[200];
    std::snprintf(figure, sizeof figure,
                  "heap blocks grew by %.2f a run over %zu runs in %zu processes, from %ld to %ld (bound %.2f)", trend,
                  runs, levels.size(), levels.front().front(), levels.back().back(), kHeapTrendBound);
    const bool judged = runs > kLeastRunsForTrend;
    std::printf("stress.user: %s%s\n", figure, judged ? "" : ", too few runs to judge");
    return judged && trend > kHeapTrendBound ? Failure(figure) : std::nullopt;
}

// Tells in how many of the round's runs each side window opened.
void TellSideWindows() {
    long runs = 0;
    std::vector<long> opened(std::size(kSideWindowNames));
    for (const RoundFigure& figure : RoundFigures()) {
        if (figure.series != kSideWindowsOpened)
            continue;
        ++runs;
        for (size_t window = 0; window < opened.size(); ++window)
            opened[window] += (figure.value & kSideWindowNames[window].window) != 0;
    }
    std::string told;
    for (size_t window = 0; window < opened.size(); ++window)
        told += (told.empty() ? "" : ", ") + std::string(kSideWindowNames[window].name) + " in " +
                std::to_string(opened[window]);
    std::printf("stress.user: of %ld runs, %s opened\n", runs, told.c_str());
}

Failure JudgeRound() {
    TellSideWindows();
    return JudgeHeapTrend();
}

// When a run is over and its check window has gone, but before the host's thread ends: the windows of the process on
// every thread. The system destroys a thread's windows when the thread ends, which would hide any that the run lost,
// both on the host's thread, which lives for a whole session in a real host, and on the check window's thread, which
// lives until the next check. What the first of these counts finds, after the first pass, is the host's own.
Failure CheckWindowsLeft(bool first = false) {
    static std::optional<long> base;
    long now = CountTopWindows();
    if (first || !base || now < *base) {
        base = now;
        return std::nullopt;
    }
    // A question or a tip that is being closed goes a moment later.
    if (now == *base || WaitUntil([&] { return (now = CountTopWindows()) <= *base; }, kGlanceMs))
        return std::nullopt;
    return "the process holds " + std::to_string(now) + " windows when the check has gone, " + std::to_string(*base) +
           " before: " + DescribeOwnWindows();
}

// The lowest levels after a run of the round so far. A run that leaves more than the bounds allow fails, and its levels
// become the new base, so that one leak is reported once.
Failure CheckLevels() {
    static std::optional<Levels> base;
    Levels now = MeasureLevels();
    if (!base) {
        base = now;
        KeepRoundFigure(kHeapLevels, now.heapBlocks);
        return std::nullopt;
    }
    const auto grown = [&](const Levels& levels) {
        return levels.heapBlocks > base->heapBlocks + kLevelBounds.heapBlocks ||
               levels.threads > base->threads + kLevelBounds.threads ||
               levels.windows > base->windows + kLevelBounds.windows;
    };
    // Threads of the service's connections end a moment after their reply. Those of the system's thread pool end only
    // once they have been idle for its timeout; they get that long, and still fail if they stay.
    const auto levelsWithin = [&](DWORD ms) { return WaitUntil([&] { return !grown(now = MeasureLevels()); }, ms); };
    const bool levelled = !grown(now) || levelsWithin(kGlanceMs) ||
                          (now.threads > base->threads + kLevelBounds.threads && CountPoolThreads() > 0 &&
                           levelsWithin(kPoolIdleEndMs + kGlanceMs));
    KeepRoundFigure(kHeapLevels, now.heapBlocks);
    if (levelled) {
        base = Levels{std::min(base->heapBlocks, now.heapBlocks), std::min(base->threads, now.threads),
                      std::min(base->windows, now.windows)};
        return std::nullopt;
    }
    const std::string failure = "the process grew from " + std::to_string(base->heapBlocks) + " heap blocks, " +
                                std::to_string(base->threads) + " threads and " + std::to_string(base->windows) +
                                " windows to " + std::to_string(now.heapBlocks) + ", " + std::to_string(now.threads) +
                                " and " + std::to_string(now.windows) + "; its threads: " + DescribeThreads();
    base = now;
    return failure;
}

// Locates or fixes the result window's selected error, and waits until the window takes input again.
void ActOnError(HWND result, WORD key) {
    driver::PressKeyIn(result, key);
    driver::Expect([&] { return IsWindowEnabled(result) != FALSE; }, "the result window to take input");
}

enum class Page { Gone, Start, Running, Paused, Summary, Other };

// Copies what the folder holds into the other one, folders and all.
void CopyInto(const TempFolder& from, const TempFolder& to) {
    const std::filesystem::path target = to.Path().ToWide();
    for (const auto& entry : std::filesystem::directory_iterator(from.Path().ToWide()))
        std::filesystem::copy(entry.path(), target / entry.path().filename(), std::filesystem::copy_options::recursive);
}

// The project that the first pass checked, with its result in the history, once that pass is over.
const TempFolder& CheckedProject() {
    static const TempFolder folder;
    return folder;
}

// A run's project: a fresh copy of the sample project, or a copy of the checked one.
class RunProject : public TempFolder {
public:
    explicit RunProject(bool checked) {
        if (checked)
            CopyInto(CheckedProject(), *this);
        else
            CSampleHost::CopySampleProject(Path().ToWide());
    }
};

constexpr int kSortPresets[] = {IDC_SORT_ERRORS_FIRST, IDC_SORT_FLOORS_THEN_ERRORS, IDC_SORT_COMPONENTS_FIRST,
                                IDC_SORT_FLOORS_THEN_COMPONENTS};

// One run: the application, a copy of the sample project, and what was done, for the report.
class UserRun {
public:
    explicit UserRun(unsigned seed) : m_random(seed), m_answers(seed), m_logStart(ReadBytes(LibraryLogPath()).size()) {}

    Failure Play() {
        Failure failure = PlaySteps();
        KeepRoundFigure(kSideWindowsOpened, m_opened);
        return failure;
    }

private:
    Failure PlaySteps() {
        try {
            Open();
            GoToAim();
            const int steps = Pick(1, kLongestRunSteps);
            for (int step = 0; step < steps && !m_quit; ++step)
                Act();
            return Finish();
        } catch (const std::exception& error) {
            const std::string windows = DescribeWindowsOf(m_window);
            Release();
            m_app.Quit();
            return Told() + error.what() + "; " + windows;
        }
    }

    int Pick(int least, int most) { return std::uniform_int_distribution(least, most)(m_random); }
    bool OneIn(int chances) { return Pick(1, chances) == 1; }
    void Say(const std::string& what) {
        const std::lock_guard lock(m_stepsLock);
        m_steps += (m_steps.empty() ? "" : ", ") + what;
    }
    std::string Told() {
        const std::lock_guard lock(m_stepsLock);
        return "after " + m_steps + ": ";
    }

    // The user answers the network library's question whenever it comes, over whichever window, while the steps go
    // on: the download that asks it waits for the answer, and the window under it takes no input meanwhile. The answer
    // is a command to the box and not a click, which would take the mouse from the steps.
    void AnswerQuestions(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (const HWND box = driver::FindMessageBox(kLoginQuestion)) {
                const int answer = std::bernoulli_distribution()(m_answers) ? IDYES : IDNO;
                Say(answer == IDYES ? "log in here again" : "do not log in again");
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
                static_cast<void>(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
            }
            Sleep(kLookAgainMs);
        }
    }

    bool Shown(int id) const { return m_window && driver::FindControl(m_window, id) != nullptr; }
    Page Current() const {
        if (!m_window || !IsWindow(m_window))
            return Page::Gone;
        if (Shown(IDC_CANCEL_CHECK))
            return Shown(IDC_PAUSE_CHECK) ? Page::Running : Page::Paused;
        if (Shown(IDC_RECHECK))
            return Page::Summary;
        return Shown(IDC_WHOLE_PROJECT) ? Page::Start : Page::Other;
    }
    size_t CallCount(const std::string& call) {
        const std::vector<std::string> calls = m_app.Host().GetCalls();
        return std::count(calls.begin(), calls.end(), call);
    }
    bool HostTakesInput() { return IsWindowEnabled(m_app.Window()) != FALSE; }

    // The check window, from the host's menu, on its start page.
    void Open() {
        Say(m_checked && m_steps.empty() ? "open the checked project" : "open");
        m_window = m_app.OpenCheckWindow();
        driver::WaitForControl(m_window, IDC_WHOLE_PROJECT);
    }

    void Act() {
        switch (Current()) {
        case Page::Gone:
            return OneIn(3) ? void(m_quit = true) : Open();
        case Page::Start:
            return OnStartPage();
        case Page::Running:
        case Page::Paused:
            return DuringCheck();
        case Page::Summary:
            return OnSummary();
        case Page::Other:
            Say("wait");
            return WaitForPage();
        }
    }

    static bool NeedsResult(long aim) { return aim == kResultWindow || aim == kSortWindow; }
    long PickAim() {
        const int aim = Pick(0, kAims - 1);
        return aim == 0 ? 0L : long{kSideWindowNames[aim - 1].window};
    }

    // The first steps of a run that aims at a side window: the shortest road to it.
    void GoToAim() {
        switch (m_aim) {
        case kHistoryWindow:
            return SeeHistory();
        case kTrustListWindow:
            return SeeTrustList();
        case kTemplateWindow:
            return ManageTemplates();
        case kResultWindow:
        case kSortWindow:
            SeeHistory(HistoryChoice::OpenAResult);
            if (Current() == Page::Summary)
                ViewErrors();
            return;
        default:
            return;
        }
    }

    void WaitForPage() {
        driver::Expect([&] { return Current() != Page::Other; }, "a page of the check window");
    }

    void OnStartPage() {
        switch (Pick(0, 12)) {
        case 0:
            return Misbehave();
        case 1:
            return ShowAnotherFloor();
        case 2:
            return Close();
        case 3:
            return DeleteService();
        case 4:
            return SeeTrustList();
        case 5:
            return SeeHistory();
        case 6:
            return ManageTemplates();
        default:
            return StartCheck();
        }
    }

    // A side window of the start page: the host may delete the service while it is open, or the user leaves it.
    bool DeleteServiceWith(HWND side) {
        if (!OneIn(5))
            return false;
        DeleteService();
        driver::Expect([&] { return !IsWindow(side) || !IsWindowVisible(side); }, "the side window to end");
        return true;
    }

    void SeeTrustList() {
        Say("see the trust list");
        m_opened |= kTrustListWindow;
        driver::Click(m_window, IDC_TRUST_LINK);
        const HWND trustList = driver::WaitForWindow("信任列表");
        driver::WaitForControl(trustList, IDC_TRUST_OK);
        if (DeleteServiceWith(trustList))
            return;
        const bool keep = OneIn(2);
        Say(keep ? "keep it" : "leave it");
        driver::Click(trustList, keep ? IDC_TRUST_OK : IDC_TRUST_CANCEL);
        driver::WaitUntilGone(trustList);
        driver::Expect([&] { return Current() == Page::Start; }, "the start page again");
    }

    enum class HistoryChoice { AtRandom, OpenAResult };
    void SeeHistory(HistoryChoice choice = HistoryChoice::AtRandom) {
        if (!IsWindowEnabled(driver::WaitForControl(m_window, IDC_HISTORY)))
            return StartCheck();
        Say("see the history");
        m_opened |= kHistoryWindow;
        driver::Click(m_window, IDC_HISTORY);
        const HWND history = driver::WaitForWindow("查看历史");
        const HWND list = driver::WaitForControl(history, kHistoryListId);
        if (DeleteServiceWith(history))
            return;
        if (choice == HistoryChoice::AtRandom && OneIn(2)) {
            Say("leave it");
            driver::Click(history, IDC_HISTORY_CANCEL);
            driver::WaitUntilGone(history);
            return driver::Expect([&] { return Current() == Page::Start; }, "the start page again");
        }
        Say("open a result");
        driver::Expect([&] { return ListView_GetItemCount(list) > 0; }, "a result in the history");
        CRect first;
        first.top = 1;
        first.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        driver::DoubleClickAt(list, first.CenterPoint());
        driver::WaitUntilGone(history);
        driver::Expect([&] { return Current() == Page::Summary; }, "the result from the history");
    }

    void ManageTemplates() {
        Say("manage the templates");
        m_opened |= kTemplateWindow;
        driver::Click(m_window, IDC_TEMPLATE_BUTTON);
        const HWND manager = driver::WaitForWindow("检查模板");
        driver::WaitForControl(manager, IDC_TEMPLATE_CANCEL);
        if (DeleteServiceWith(manager))
            return;
        Say("leave it");
        driver::Click(manager, IDC_TEMPLATE_CANCEL);
        driver::WaitUntilGone(manager);
        driver::Expect([&] { return Current() == Page::Start; }, "the start page again");
    }

    void DuringCheck() {
        switch (Pick(0, 13)) {
        case 0:
            return Misbehave();
        case 1:
            Say("resume the service");
            return RoundService().Resume();
        case 2:
            return ToggleHold(HostPoint::FloorSwitch, "the floor switch");
        case 3:
            return ToggleHold(HostPoint::SecondFloor, "the second floor");
        case 4:
            return Cancel();
        case 5:
            return Close();
        case 6:
            return DeleteService();
        case 7:
            return ShowAnotherFloor();
        case 8:
            Say("look on");
            return Sleep(Pick(50, 600));
        case 9:
        case 10:
            return RunToTheEnd();
        default:
            return PauseOrContinue();
        }
    }

    void OnSummary() {
        switch (Pick(0, 5)) {
        case 0:
            Say("check again");
            driver::Click(m_window, IDC_RECHECK);
            return driver::WaitForControl(m_window, IDC_WHOLE_PROJECT), void();
        case 1:
            return Close();
        case 2:
            return DeleteService();
        default:
            return ViewErrors();
        }
    }

    // The rule download departs from the normal for one page or more, or for every page until a resume.
    void Misbehave() {
        Misbehaviour how;
        switch (Pick(0, 3)) {
        case 0:
            Say("stall the service");
            how.stall = true;
            break;
        case 1:
            how.faultCode = kFaultCodes[Pick(0, std::size(kFaultCodes) - 1)];
            Say("fail the service with " + std::to_string(how.faultCode));
            break;
        case 2:
            Say("mis-sign a page");
            how.misSign = true;
            break;
        default:
            Say("break a reply off");
            how.breakOff = true;
            break;
        }
        RoundService().Script(kRuleListOperation, how, OneIn(4) ? CRuleService::kAlways : Pick(1, 3), Pick(0, 1));
    }

    void ShowAnotherFloor() {
        const size_t floors = m_app.Host().GetView().floorNames.size();
        const int floor = Pick(0, static_cast<int>(floors) - 1);
        Say("the host shows floor " + std::to_string(floor + 1));
        m_app.PostCommand(ID_HOST_FIRST_FLOOR + floor);
    }

    void ToggleHold(HostPoint point, const std::string& name) {
        if (m_app.Host().IsHeldAt(point) || (m_holds.count(point) && OneIn(2))) {
            Say("let go of " + name);
            m_holds.erase(point);
            return m_app.Host().Release(point);
        }
        Say("hold at " + name);
        m_holds.insert(point);
        m_app.Host().Hold(point);
    }

    void Release() {
        for (const HostPoint point : m_holds)
            m_app.Host().Release(point);
        m_holds.clear();
        RoundService().Resume();
    }

    void StartCheck() {
        m_app.Host().SetOptions({.stepDelayMs = Pick(0, 3) * 10});
        if (OneIn(3)) {
            m_holds.insert(HostPoint::SecondFloor);
            m_app.Host().Hold(HostPoint::SecondFloor);
        }
        const size_t started = CallCount("Start");
        switch (Pick(0, 2)) {
        case 0:
            Say("check the whole project");
            driver::Click(m_window, IDC_WHOLE_PROJECT);
            break;
        case 1:
            Say("check the current floor");
            driver::Click(m_window, IDC_CURRENT_FLOOR);
            break;
        default:
            if (!ChooseRange())
                return;
        }
        driver::Expect([&] { return CallCount("Start") > started; }, "the check to start");
    }

    // The host and the service are let go, and a paused check continues, until it ends on its summary or its start
    // page.
    void RunToTheEnd() {
        Say("let the check run");
        Release();
        if (Current() == Page::Paused)
            ClickIfShown(IDC_CONTINUE_CHECK);
        driver::Expect([&] { return Current() == Page::Summary || Current() == Page::Start; }, "the end of the check");
    }

    // False when the range was left without a check.
    bool ChooseRange() {
        driver::Click(m_window, IDC_CUSTOM_CHECK);
        const HWND range = driver::WaitForWindow("检查范围");
        driver::WaitForControl(range, IDC_START_RANGE);
        if (OneIn(4)) {
            Say("leave the range");
            driver::PressKey(VK_ESCAPE);
            driver::WaitUntilGone(range);
            return false;
        }
        Say("check a range");
        if (OneIn(2))
            driver::Click(range, IDC_SELECT_ALL_FLOORS);
        driver::Click(range, IDC_START_RANGE);
        driver::WaitUntilGone(range);
        return true;
    }

    // Clicks the control if it is there. The page may move on meanwhile, which is no fault.
    bool ClickIfShown(int id) {
        const auto takesClick = [&] {
            const HWND control = driver::FindControl(m_window, id);
            CRect area;
            if (!control || !GetClientRect(control, &area) || !IsWindowEnabled(m_window))
                return false;
            CPoint centre = area.CenterPoint();
            ClientToScreen(control, &centre);
            return WindowFromPoint(centre) == control;
        };
        if (!WaitUntil(takesClick, kGlanceMs))
            return false;
        try {
            driver::Click(m_window, id);
            return true;
        } catch (const std::runtime_error&) {
            if (Shown(id))
                throw;
            return false;
        }
    }

    void PauseOrContinue() {
        const bool paused = Current() == Page::Paused;
        Say(paused ? "continue" : "pause");
        if (!ClickIfShown(paused ? IDC_CONTINUE_CHECK : IDC_PAUSE_CHECK))
            return;
        (void)WaitUntil([&] { return Current() != (paused ? Page::Paused : Page::Running); }, kGlanceMs);
    }

    // A floor switch of the host holds a cancel back, and a close.
    void Cancel() {
        Say("cancel");
        if (ClickIfShown(IDC_CANCEL_CHECK))
            Answer(kCancelQuestion, false);
    }

    void Close() {
        Say("close");
        // A page that is changing shows neither tool bar for a moment, when the close may ask or not; one that stays so
        // is taken as it is.
        static_cast<void>(WaitUntil([&] { return Current() != Page::Other; }, kGlanceMs));
        const bool asks = Current() == Page::Running || Current() == Page::Paused;
        driver::Click(m_window, SC_CLOSE);
        if (asks)
            Answer(kCloseQuestion, true);
        if (Current() == Page::Gone || !asks)
            ExpectClosed();
    }

    // The question, if it comes: yes, no, or the host deletes the service while it is asked.
    void Answer(const char* question, bool closes) {
        if (!WaitUntil([&] { return driver::FindMessageBox(question) != nullptr; }, kGlanceMs))
            return Say("not asked");
        switch (Pick(0, 4)) {
        case 0:
            return DeleteService();
        case 1:
        case 2:
            Say("no");
            return driver::AnswerMessageBox(question, IDCANCEL);
        default:
            Say("yes");
            driver::AnswerMessageBox(question, IDOK);
            if (closes)
                ExpectClosed();
            else
                driver::Expect([&] { return Current() != Page::Running && Current() != Page::Paused; },
                               "the check to end");
        }
    }

    void ExpectClosed() {
        driver::Expect([&] { return !IsWindow(m_window); }, "the check window to end");
        m_window = nullptr;
        driver::Expect([&] { return HostTakesInput(); }, "the host's window to take input");
    }

    void DeleteService() {
        Say("the host deletes the service");
        m_app.OnMainThread([](CSampleApp& sample) { sample.DeleteService(); }).get();
        ExpectClosed();
    }

    // The result window, where errors are located and fixed; it is left by its back button, or while it is open the
    // host deletes the service.
    void ViewErrors() {
        if (!IsWindowEnabled(driver::WaitForControl(m_window, IDC_VIEW_ERRORS)))
            return Close();  // a check that found nothing
        Say("view the errors");
        m_opened |= kResultWindow;
        driver::Click(m_window, IDC_VIEW_ERRORS);
        const HWND result = driver::WaitForWindow("Kelvora结果");
        driver::WaitForControl(result, IDC_RESULT_COUNTS);
        for (int level = Pick(0, 4); level > 0; --level)
            driver::Click(result, IDC_RESULT_EXPAND);
        driver::ClickAt(driver::WaitForControl(result, IDC_RESULT_GRID), kFirstRow);
        for (int action = Pick(1, 3); action > 0; --action) {
            for (int row = Pick(0, 8); row > 0; --row)
                driver::PressKey(VK_DOWN);
            const bool locate = OneIn(2);
            Say(locate ? "locate" : "fix");
            ActOnError(result, locate ? kLocateKey : kFixKey);
        }
        if (m_aim == kSortWindow || OneIn(4))
            SortAnew(result);
        if (OneIn(6))
            SeeTrustListOver(result);
        if (OneIn(5)) {
            DeleteService();
            return driver::Expect([&] { return !IsWindow(result); }, "the result window to end");
        }
        Say("back");
        driver::Click(result, IDC_RESULT_BACK);
        driver::WaitUntilGone(result);
        driver::Expect([&] { return Current() == Page::Summary; }, "the summary again");
    }

    // The sort settings over the result window: a preset or none, kept or left.
    void SortAnew(HWND result) {
        Say("the sort settings");
        m_opened |= kSortWindow;
        driver::Click(result, IDC_RESULT_SORT);
        const HWND sort = driver::WaitForWindow("排序设置");
        driver::WaitForControl(sort, IDC_SORT_CANCEL);
        if (OneIn(2))
            driver::Click(sort, kSortPresets[Pick(0, std::size(kSortPresets) - 1)]);
        const bool keep = OneIn(2);
        Say(keep ? "sort so" : "leave it");
        driver::Click(sort, keep ? IDC_SORT_OK : IDC_SORT_CANCEL);
        driver::WaitUntilGone(sort);
        driver::Expect([&] { return IsWindowEnabled(result) != FALSE; }, "the result window to take input");
    }

    // The trust list that the result window opens over itself, left at once.
    void SeeTrustListOver(HWND result) {
        Say("see the trust list");
        m_opened |= kTrustListWindow;
        driver::Click(result, IDC_RESULT_TRUST_LIST);
        const HWND trustList = driver::WaitForWindow("信任列表");
        driver::WaitForControl(trustList, IDC_TRUST_CANCEL);
        Say("leave it");
        driver::Click(trustList, IDC_TRUST_CANCEL);
        driver::WaitUntilGone(trustList);
        driver::Expect([&] { return IsWindowEnabled(result) != FALSE; }, "the result window to take input");
    }

    // Ends the check window by the user or by the host, or quits with it open; then quits the application.
    Failure Finish() {
        if (Current() != Page::Gone && !OneIn(4)) {
            if (OneIn(2)) {
                Close();
                if (Current() != Page::Gone)
                    DeleteService();
            } else {
                DeleteService();
            }
        }
        if (Current() == Page::Gone && !HostTakesInput())
            return Told() + "the host's window takes no input";
        Release();
        const Failure windowsLeft = Current() == Page::Gone ? CheckWindowsLeft() : std::nullopt;
        Say("quit");
        if (const int unreleased = m_app.Quit(); unreleased != 0)
            return Told() + "the host did not get back " + std::to_string(unreleased) + " of what it handed out";
        if (windowsLeft)
            return Told() + *windowsLeft;
        if (LogSince(m_logStart).find(kThreadKilled) != std::string::npos)
            return Told() + "the teardown killed a thread";
        if (Failure grown = CheckLevels())
            return Told() + *grown;
        return std::nullopt;
    }

    std::mt19937 m_random;
    std::mt19937 m_answers;  // on the thread that answers questions
    const size_t m_logStart;
    const long m_aim = PickAim();
    const bool m_checked = NeedsResult(m_aim) || OneIn(kCheckedProjectChances);
    long m_opened = 0;  // the side windows opened
    RunProject m_folder{m_checked};
    RunningApp m_app{(RoundService(), m_folder.Path())};
    HWND m_window = nullptr;
    std::set<HostPoint> m_holds;
    bool m_quit = false;
    std::mutex m_stepsLock;
    std::string m_steps;
    std::jthread m_answering{[this](const std::stop_token& stop) { AnswerQuestions(stop); }};
};

// Before the round's levels are first taken, every window opens once, a check runs to its end and an error is located
// and fixed: what the system and the libraries keep after a first time, such as fonts, pictures and the dispatcher
// thread, is no leak.
Failure WarmUp() {
    try {
        SampleProject folder;
        RunningApp app{(RoundService(), folder.Path())};
        const HWND window = app.OpenCheckWindow();
        // Opens the window from the button and leaves it by another.
        const auto visit = [&](int button, const char* title, int leave, const std::function<void(HWND)>& use = {}) {
            driver::Click(window, button);
            const HWND side = driver::WaitForWindow(title);
            driver::WaitForControl(side, leave);
            if (use)
                use(side);
            driver::Click(side, leave);
            driver::WaitUntilGone(side);
        };
        driver::WaitForControl(window, IDC_WHOLE_PROJECT);
        visit(IDC_CUSTOM_CHECK, "检查范围", IDC_CANCEL_RANGE);
        visit(IDC_TRUST_LINK, "信任列表", IDC_TRUST_CANCEL);
        visit(IDC_TEMPLATE_BUTTON, "检查模板", IDC_TEMPLATE_CANCEL);
        driver::Click(window, IDC_WHOLE_PROJECT);
        driver::WaitForControl(window, IDC_RECHECK);
        visit(IDC_VIEW_ERRORS, "Kelvora结果", IDC_RESULT_BACK, [](HWND result) {
            driver::WaitForControl(result, IDC_RESULT_COUNTS);
            driver::ClickAt(driver::WaitForControl(result, IDC_RESULT_GRID), kFirstRow);
            ActOnError(result, kLocateKey);
            ActOnError(result, kFixKey);
        });
        driver::Click(window, IDC_RECHECK);
        visit(IDC_HISTORY, "查看历史", IDC_HISTORY_CANCEL);
        driver::Click(window, SC_CLOSE);
        driver::WaitUntilGone(window);
        static_cast<void>(CheckWindowsLeft(true));
        if (const int unreleased = app.Quit(); unreleased != 0)
            return "the host did not get back " + std::to_string(unreleased) + " of what it handed out";
        CopyInto(folder, CheckedProject());
    } catch (const std::exception& error) {
        return error.what();
    }
    static_cast<void>(CheckLevels());
    return std::nullopt;
}

const StressDriver user(
    "stress.user", 200,
    [](unsigned seed) -> Failure {
        static const Failure warmUp = WarmUp();
        return warmUp ? "warming up: " + *warmUp : UserRun(seed).Play();
    },
    JudgeRound);

}  // namespace
