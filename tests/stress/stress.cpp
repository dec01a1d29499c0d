#include "stress/stress.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "afx/app.h"

namespace {

constexpr int kShortRoundShare = 10;
constexpr auto kLongestRun = std::chrono::minutes(1);
constexpr unsigned kDefaultSeed = 20261229;
constexpr int kExitFailures = 1;
constexpr int kExitCrashed = 2;
constexpr int kExitHung = 3;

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

// What the crash handler and the watchdog say when they end the program.
struct Progress {
    const char* driver = "";
    std::atomic<unsigned> seed = 0;
    std::atomic<int> runs = 0;
    std::atomic<int> failures = 0;
};
Progress g_progress;

void ReportAndExit(const char* what, int exitCode) {
    std::printf("%s: seed %u: %s\n%s %d %d\n", g_progress.driver, g_progress.seed.load(), what, g_progress.driver,
                g_progress.runs + 1, g_progress.failures + 1);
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

// Ends the program when a run takes too long.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_lock);
              for (int seen = -1; !m_stopped;) {
                  if (!m_changed.wait_for(lock, kLongestRun, [&] { return m_stopped || m_runs != seen; }))
                      ReportAndExit("hung", kExitHung);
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
    }
}

int RunDriver(const std::string& name, const Driver& driver, int runs, unsigned seed, unsigned step) {
    g_progress.driver = name.c_str();
    g_progress.runs = 0;
    g_progress.failures = 0;
    Watchdog watchdog;
    for (int run = 0; run < runs; ++run, ++g_progress.runs) {
        g_progress.seed = seed + run * step;
        if (const auto failure = RunGuarded(driver.run, g_progress.seed)) {
            std::printf("%s: seed %u: %s\n", name.c_str(), g_progress.seed.load(), failure->c_str());
            ++g_progress.failures;
        }
        watchdog.Tick();
    }
    if (driver.verdict) {
        if (const auto failure = driver.verdict()) {
            std::printf("%s: the round: %s\n", name.c_str(), failure->c_str());
            ++g_progress.failures;
        }
    }
    std::printf("%s %d %d\n", name.c_str(), runs, g_progress.failures.load());
    return g_progress.failures;
}

}  // namespace

StressDriver::StressDriver(const char* name, int runs, StressRun run, StressVerdict verdict) {
    Drivers()[name] = {runs, std::move(run), std::move(verdict)};
}

StressRole::StressRole(const char* name, std::function<int(const std::string& argument)> main) {
    Roles()[name] = std::move(main);
}

std::string StressRoleCommand(const char* name, const std::string& argument) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    return '"' + std::string(program) + "\" --role " + name + " \"" + argument + '"';
}

// kelvora_stress [PREFIX] [--short] [--runs N] [--seed S] [--step D]
// The runs take the seeds S, S+D, S+2D, ...; D is 1 unless given.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc == 4 && std::strcmp(argv[1], "--role") == 0)
        ExitProcess(Roles().at(argv[2])(argv[3]));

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

    // A crash is reported with its seed; an exception that a boundary stops fails its run.
    SetUnhandledExceptionFilter(OnCrash);
    AfxSetExceptionReporter(OnStoppedException);
    int failures = 0, count = 0;
    for (const auto& [name, driver] : Drivers()) {
        if (name.starts_with(prefix)) {
            failures += RunDriver(name, driver, runs.value_or(isShort ? driver.runs / kShortRoundShare : driver.runs),
                                  seed, step);
            ++count;
        }
    }
    if (count == 0)
        std::printf("no driver begins with '%s'\n", prefix.c_str());
    std::fflush(nullptr);
    ExitProcess(count > 0 && failures == 0 ? 0 : kExitFailures);
}
