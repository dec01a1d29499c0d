/*
 * Measures the registered figures and prints each against its target. Constructors of Figure
 * objects fill one map before main runs; main picks the names that begin with its first argument
 * and starts the program again for each. The child gets the full name and one more argument,
 * measures, prints its line and answers through its exit code, which the parent folds into its
 * own. The functions declared in the header time work, compare two trials and sample memory; they
 * report trouble by throwing, and Report turns that into a FAILED line.
 */
#include "bench/bench.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "afx/handle.h"

namespace {

struct Measurement {
    double target;
    std::function<double()> measure;
};

// The map is a local static, so it exists when the first Figure constructor asks for it, whatever
// the order in which the source files are initialized.
std::map<std::string, Measurement>& Figures() {
    static std::map<std::string, Measurement> figures;
    return figures;
}

// Needs at least one value. Of 15 sorted values it takes index 7, the middle one; of an even
// count, the upper of the two in the middle.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

size_t WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

bool Report(const std::string& name, const Measurement& figure) {
    try {
        const double value = figure.measure();
        const bool met = value <= figure.target;
        // Two decimals below 100 and none from there on: 1.234 prints as 1.23, 2345.6 as 2346.
        std::printf("%s %.*f %g %s\n", name.c_str(), value < 100 ? 2 : 0, value, figure.target, met ? "ok" : "MISSED");
        return met;
    } catch (const std::exception& error) {
        std::printf("%s FAILED: %s\n", name.c_str(), error.what());
        return false;
    }
}

// Each figure gets a process of its own, so that none inherits another's heap.
bool ReportInNewProcess(const char* program, const std::string& name) {
    // The quotes keep a program path with spaces in one piece. main looks only at whether a second
    // argument is there, not at its text.
    std::string command = '"' + std::string(program) + "\" " + name + " --here";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
        return false;
    const CHandle process(child.hProcess), thread(child.hThread);
    DWORD exitCode = 1;
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &exitCode);
    // A child that got as far as its report ends with 0 or 1 and has printed its own line. A
    // larger code means that it ended some other way, so the parent prints the line instead.
    if (exitCode > 1)
        std::printf("%s FAILED: ended with 0x%lx\n", name.c_str(), exitCode);
    return exitCode == 0;
}

}  // namespace

Figure::Figure(const char* name, double target, std::function<double()> measure) {
    Figures()[name] = {target, std::move(measure)};
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianRatio(const Trial& numerator, const Trial& denominator, int pairs) {
    numerator();
    denominator();
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        // The one that runs second may find the caches warm or the heap grown: each goes second every other time.
        const bool numeratorFirst = pair % 2 == 0;
        const double first = numeratorFirst ? numerator() : denominator();
        const double second = numeratorFirst ? denominator() : numerator();
        // The quotient is numerator over denominator whichever ran first: with 3 s and 2 s it is
        // 1.5 in either order.
        ratios.push_back(numeratorFirst ? first / second : second / first);
    }
    return Median(std::move(ratios));
}

double PeakMemoryOf(const std::function<void()>& work) {
    // Sampled, because the system's own peak may stem from the preparation.
    const size_t before = WorkingSet();
    size_t peak = before;
    {
        // Leaving the block stops and joins the thread, also when the work throws, so peak can be
        // read below without a lock.
        const std::jthread sampler([&](const std::stop_token& stop) {
            for (; !stop.stop_requested(); Sleep(1))
                peak = std::max(peak, WorkingSet());
        });
        work();
    }
    // One last reading catches growth since the last sample. As peak starts at the level before,
    // the unsigned subtraction cannot wrap around.
    const size_t growth = std::max(peak, WorkingSet()) - before;
    Require(growth > 0, "the system reports no memory use");
    return static_cast<double>(growth);
}

void Require(bool condition, const char* what) {
    if (!condition)
        throw std::runtime_error(what);
}

int main(int argc, char** argv) {
    // Without a buffer the lines of parent and children appear in the order in which they were
    // printed, and none is left over when a child leaves through ExitProcess.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string prefix = argc > 1 ? argv[1] : "";
    if (argc > 2)
        ExitProcess(Report(prefix, Figures().at(prefix)) ? 0 : 1);

    int count = 0;
    bool allMet = true;
    for (const auto& [name, figure] : Figures()) {
        if (name.starts_with(prefix)) {
            // &= always makes the call, so a missed figure does not keep the later ones from
            // running.
            allMet &= ReportInNewProcess(argv[0], name);
            ++count;
        }
    }
    if (count == 0)
        std::printf("no figure begins with '%s'\n", prefix.c_str());
    // A prefix that matches nothing counts as a failure, so a mistyped name does not pass.
    return count > 0 && allMet ? 0 : 1;
}
