#include "stress/stress.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "afx/app.h"
#include "afx/handle.h"

namespace {

constexpr int kShortRoundShare = 10;
constexpr auto kLongestRun = std::chrono::minutes(1);
constexpr unsigned kDefaultSeed = 20261229;
constexpr int kExitFailures = 1;
constexpr int kExitCrashed = 2;
constexpr int kExitHung = 4;  // 3 is abort's
constexpr char kWorkerOption[] = "--worker";
constexpr int kStartTries = 3;
constexpr DWORD kStartAgainMs = 100;

struct Driver {
    int runs;
    StressRun run;
    StressVerdict verdict;
};

std::map<std::string, Driver>& Drivers() {
    static std::map<std::string, Driver> drivers;
    return drivers;
}

std::map<std::string, std::function<int(const std::string&)>>& Roles() {
    static std::map<std::string, std::function<int(const std::string&)>> roles;
    return roles;
}

// Enough for a few figures of every run of the longest round.
constexpr int kMostRoundFigures = 1 << 16;

// How far a worker has come, in memory that it shares with the program that started it: when the worker crashes or
// hangs, the program goes on after the run that did, with the figures kept so far.
struct Progress {
    std::atomic<unsigned> seed = 0;
    std::atomic<int> runs = 0;  // completed, counted from the round's first
    std::atomic<int> failures = 0;
    std::atomic<int> workers = 0;  // started
    std::atomic<int> figureCount = 0;
    RoundFigure figures[kMostRoundFigures];
};
const char* g_driver = "";
Progress* g_progress = nullptr;
int g_worker = 0;
std::atomic<const char*> g_step = nullptr;

void ReportAndExit(const char* what, int exitCode) {
    std::printf("%s: seed %u: %s\n", g_driver, g_progress->seed.load(), what);
    std::fflush(stdout);
    // Not ExitProcess: after a crash or a hang, a thread may hold the loader's lock, which ExitProcess waits for.
    TerminateProcess(GetCurrentProcess(), exitCode);
}

// Where the crash was, as MODULE+OFFSET, for addr2line.
std::string PlaceOf(const void* address) {
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(address), &module))
        GetModuleFileNameA(module, path, MAX_PATH);
    const char* const name = std::strrchr(path, '\\') ? std::strrchr(path, '\\') + 1 : path;
    char place[MAX_PATH + 32];
    std::snprintf(
        place, sizeof place, "%s+0x%llx", name,
        static_cast<unsigned long long>(static_cast<const char*>(address) - reinterpret_cast<const char*>(module)));
    return place;
}

// The places of the crash and of its callers, unwound from the crash's context.
std::string StackOf(CONTEXT context) {
    constexpr int kFrames = 16;
    std::string stack = PlaceOf(reinterpret_cast<void*>(context.Rip));
    for (int frame = 1; frame < kFrames; ++frame) {
        DWORD64 base = 0;
        RUNTIME_FUNCTION* const function = RtlLookupFunctionEntry(context.Rip, &base, nullptr);
        if (!function)
            break;
        void* data = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &data, &establisher, nullptr);
        if (context.Rip == 0)
            break;
        stack += " < " + PlaceOf(reinterpret_cast<void*>(context.Rip));
    }
    return stack;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
    static char what[4096];
    std::snprintf(what, sizeof what, "crashed with 0x%08lx at %s", exception->ExceptionRecord->ExceptionCode,
                  StackOf(*exception->ContextRecord).c_str());
    ReportAndExit(what, kExitCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

void ReportHang() {
    static char what[256];
    const char* const step = g_step;
    std::snprintf(what, sizeof what, step ? "hung while %s" : "hung", step);
    ReportAndExit(what, kExitHung);
}

// Ends the program when a run takes too long.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_lock);
              for (int seen = -1; !m_stopped;) {
                  if (!m_changed.wait_for(lock, kLongestRun, [&] { return m_stopped || m_runs != seen; }))
                      ReportHang();
                  seen = m_runs;
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(m_lock);
            m_stopped = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

    void Tick() {
        {
            const std::lock_guard lock(m_lock);
            ++m_runs;
        }
        m_changed.notify_one();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_runs = 0;
    bool m_stopped = false;
    std::thread m_thread;
};

// What a boundary stopped during the run: the work went wrong, although nothing crashed.
std::mutex g_stoppedLock;
std::string g_stopped;

void OnStoppedException(const char* what) {
    const std::lock_guard lock(g_stoppedLock);
    if (g_stopped.empty())
        g_stopped = std::string("a boundary stopped: ") + what;
}

std::string TakeStoppedException() {
    const std::lock_guard lock(g_stoppedLock);
    return std::exchange(g_stopped, {});
}

// Every heap of the process, which Wine's heap checking fills and guards.
bool HeapsAreSound() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    for (const HANDLE heap : heaps) {
        if (!HeapValidate(heap, 0, nullptr))
            return false;
    }
    return true;
}

std::optional<std::string> RunGuarded(const StressRun& run, unsigned seed) {
    try {
        std::optional<std::string> failure = run(seed);
        if (std::string stopped = TakeStoppedException(); !failure && !stopped.empty())
            failure = std::move(stopped);
        if (!failure && !HeapsAreSound())
            failure = "a heap is damaged";
        return failure;
    } catch (const std::exception& error) {
        return std::string("threw: ") + error.what();
    } catch (...) {
        return std::string("threw what is no exception");
    }
}

// The runs of one driver's round, which take the seeds seed, seed + step, seed + 2 step, ...
struct RoundPlan {
    int runs;
    unsigned seed;
    unsigned step;

    unsigned SeedOf(int run) const { return seed + run * step; }
};

std::string ProgramPath() {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    return program;
}

// The worker's progress lives in the mapping, whose handle it inherits.
std::string WorkerCommand(const std::string& name, const RoundPlan& plan, HANDLE mapping) {
    return '"' + ProgramPath() + "\" " + kWorkerOption + ' ' + name + ' ' + std::to_string(plan.runs) + ' ' +
           std::to_string(plan.seed) + ' ' + std::to_string(plan.step) + ' ' +
           std::to_string(reinterpret_cast<uintptr_t>(mapping));
}

// Starts the command with this program's output and the inheritable handles, and answers its exit code.
DWORD RunProcess(std::string command) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const PROCESS_INFORMATION child = StartStressProcess(std::move(command), startup);
    const CHandle process(child.hProcess);
    const CHandle thread(child.hThread);
    WaitForSingleObject(process, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    return exitCode;
}

// The part of a round that one worker process runs: from the run that the progress has come to, to the last.
void RunWorker(const Driver& driver, const RoundPlan& plan) {
    Watchdog watchdog;
    for (; g_progress->runs < plan.runs; ++g_progress->runs) {
        g_progress->seed = plan.SeedOf(g_progress->runs);
        g_step = nullptr;
        if (const auto failure = RunGuarded(driver.run, g_progress->seed)) {
            std::printf("%s: seed %u: %s\n", g_driver, g_progress->seed.load(), failure->c_str());
            ++g_progress->failures;
        }
        watchdog.Tick();
    }
    if (driver.verdict) {
        if (const auto failure = driver.verdict()) {
            std::printf("%s: the round: %s\n", g_driver, failure->c_str());
            ++g_progress->failures;
        }
    }
}

// Runs the driver's round in worker processes, one after another: a run that crashes or hangs fails, and a fresh
// process, whose heap and locks are sound, goes on with the next. Answers the failures.
int RunDriver(const std::string& name, const RoundPlan& plan) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const CHandle mapping(
        CreateFileMappingA(INVALID_HANDLE_VALUE, &inherited, PAGE_READWRITE, 0, sizeof(Progress), nullptr));
    auto* const progress =
        mapping ? static_cast<Progress*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Progress))) : nullptr;
    if (!progress)
        throw std::runtime_error("no memory to share with the workers");
    new (progress) Progress;
    while (progress->runs < plan.runs) {
        const DWORD exitCode = RunProcess(WorkerCommand(name, plan, mapping));
        if (exitCode == 0)
            break;
        if (exitCode != kExitCrashed && exitCode != kExitHung)
            std::printf("%s: seed %u: the worker ended with %lu\n", name.c_str(), progress->seed.load(), exitCode);
        ++progress->failures;
        if (++progress->runs < plan.runs)
            std::printf("%s: the round goes on in a new process\n", name.c_str());
    }
    const int failures = progress->failures;
    std::printf("%s %d %d\n", name.c_str(), plan.runs, failures);
    UnmapViewOfFile(progress);
    return failures;
}

}  // namespace

StressDriver::StressDriver(const char* name, int runs, StressRun run, StressVerdict verdict) {
    Drivers()[name] = {runs, std::move(run), std::move(verdict)};
}

StressRole::StressRole(const char* name, std::function<int(const std::string& argument)> main) {
    Roles()[name] = std::move(main);
}

void StressStep(const char* step) {
    g_step = step;
}

void KeepRoundFigure(int series, long value) {
    // Only the worker's thread that runs the round keeps figures, one at a time.
    const int index = g_progress->figureCount;
    if (index == kMostRoundFigures)
        throw std::length_error("too many figures for one round");
    g_progress->figures[index] = {series, g_worker, value};
    g_progress->figureCount = index + 1;
}

std::vector<RoundFigure> RoundFigures() {
    return {g_progress->figures, g_progress->figures + g_progress->figureCount};
}

PROCESS_INFORMATION StartStressProcess(std::string command, STARTUPINFOA& startup) {
    PROCESS_INFORMATION child{};
    for (int tries = 1;; ++tries) {
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
            return child;
        const DWORD error = GetLastError();
        // Every refusal is told, also one that a later try mends, so that a round keeps the system's reasons.
        std::printf("%s: try %d of %d to start a process failed with error %lu\n",
                    *g_driver ? g_driver : "kelvora_stress", tries, kStartTries, error);
        std::fflush(stdout);
        if (tries == kStartTries)
            throw std::runtime_error(command + " does not start, error " + std::to_string(error));
        Sleep(kStartAgainMs);
    }
}

std::string StressRoleCommand(const char* name, const std::string& argument) {
    return '"' + ProgramPath() + "\" --role " + name + " \"" + argument + '"';
}

// kelvora_stress [PREFIX] [--short] [--runs N] [--seed S] [--step D]
// The runs take the seeds S, S+D, S+2D, ...; D is 1 unless given.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc == 4 && std::strcmp(argv[1], "--role") == 0)
        ExitProcess(Roles().at(argv[2])(argv[3]));
    if (argc == 7 && std::strcmp(argv[1], kWorkerOption) == 0) {
        // kelvora_stress --worker NAME RUNS SEED STEP MAPPING, started by RunDriver.
        const auto mapping = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::stoull(argv[6])));
        g_progress = static_cast<Progress*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Progress)));
        if (!g_progress)
            ExitProcess(kExitCrashed);
        g_driver = argv[2];
        g_worker = g_progress->workers++;
        // A crash is reported with its seed; an exception that a boundary stops fails its run.
        SetUnhandledExceptionFilter(OnCrash);
        AfxSetExceptionReporter(OnStoppedException);
        RunWorker(Drivers().at(argv[2]), {std::stoi(argv[3]), static_cast<unsigned>(std::stoul(argv[4])),
                                          static_cast<unsigned>(std::stoul(argv[5]))});
        std::fflush(nullptr);
        ExitProcess(0);
    }

    std::string prefix;
    std::optional<int> runs;
    bool isShort = false;
    unsigned seed = kDefaultSeed;
    unsigned step = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--short")
            isShort = true;
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::stoi(argv[++i]);
        else if (argument == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (argument == "--step" && i + 1 < argc)
            step = static_cast<unsigned>(std::stoul(argv[++i]));
        else
            prefix = argument;
    }

    int failures = 0, count = 0;
    for (const auto& [name, driver] : Drivers()) {
        if (name.starts_with(prefix)) {
            const int driverRuns = runs.value_or(isShort ? driver.runs / kShortRoundShare : driver.runs);
            failures += RunDriver(name, {driverRuns, seed, step});
            ++count;
        }
    }
    if (count == 0)
        std::printf("no driver begins with '%s'\n", prefix.c_str());
    std::fflush(nullptr);
    ExitProcess(count > 0 && failures == 0 ? 0 : kExitFailures);
}
