#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One run of a driver, made from its seed. Answers what went wrong, or nothing when all was well.
using StressRun = std::function<std::optional<std::string>(unsigned seed)>;
// What a driver makes of its whole round once the last run has ended, when no single run can tell, such as a level
// that grows a little from run to run. Answers what went wrong, or nothing; it counts as one more failure.
using StressVerdict = std::function<std::optional<std::string>()>;

// A driver of the stress program; define it at namespace scope. `runs` make a full round, a tenth of them a short one.
// The round runs in a process of its own, and after every run the heaps are validated. A run that crashes, or takes
// longer than a minute, fails with its seed, and a new process goes on with the next; `kelvora_stress NAME --seed SEED
// --runs 1` repeats it.
struct StressDriver {
    StressDriver(const char* name, int runs, StressRun run, StressVerdict verdict = {});
};

// Names the step that the current run has come to, for the report when it hangs. Each run begins with none; the text
// must outlive the run, as a literal does.
void StressStep(const char* step);

// A part that a driver runs in a process of its own, as `kelvora_stress --role NAME ARGUMENT`. Its answer is the
// process's exit code.
struct StressRole {
    StressRole(const char* name, std::function<int(const std::string& argument)> main);
};

// The command line that starts the role in a new process.
std::string StressRoleCommand(const char* name, const std::string& argument);

// Starts the command with the inheritable handles and answers the new process and its thread, which the caller closes.
// Under Wine a start fails now and then, before any of the new program has run; it is tried again, twice. Throws, with
// the system's error, when the last try fails too.
PROCESS_INFORMATION StartStressProcess(std::string command, STARTUPINFOA& startup);

// A figure that a driver measures during its round and judges in its verdict, such as a level after each run. Figures
// are kept in memory that the round's processes share, so that a worker that goes on after one that crashed or hung
// hands its verdict the figures of the whole round. Each comes with the worker that measured it, counted from 0: levels
// of two processes do not compare.
struct RoundFigure {
    int series;
    int worker;
    long value;
};
void KeepRoundFigure(int series, long value);
// The figures kept so far in the round, in the order they were kept.
std::vector<RoundFigure> RoundFigures();
