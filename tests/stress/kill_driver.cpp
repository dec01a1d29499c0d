// stress.kill: a process that saves a result file and the trust list over and over is killed at a random moment. Each
// file must then load, and hold either what the last completed save wrote or what the interrupted one was writing.

#include <windows.h>

#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "afx/handle.h"
#include "models/results/result_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_set.h"
#include "stress/stress.h"
#include "support/files.h"
#include "support/large_result_file.h"

namespace {

constexpr char kSaverRole[] = "save";
constexpr char kReady[] = "ready";
constexpr char kResultSaved[] = "result";
constexpr char kTrustSaved[] = "trust";
// Enough to make a save take a few milliseconds, so that kills land inside them.
constexpr int kErrors = 3000;
constexpr int kLongestDelayMs = 60;

CString ResultPath(const CString& folder) {
    return folder + "\\result.xml";
}

CString TrustPath(const CString& folder) {
    return folder + kTrustListFile;
}

void ReleaseTrustCaches() {
    ReleaseTrustRuleSets();
    ReleaseTrustErrorSets();
    ReleaseTrustListModels();
}

void Say(const char* what, size_t count) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %zu\n", what, count);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, length, &written, nullptr);
}

// The saving process: marks one more error fixed, then trusts one more, and says so after each save.
int SaveForEver(const std::string& folderText) {
    const CString folder(folderText.c_str());
    CCheckResultModel model(ResultPath(folder));
    CheckResultItemMap items;
    std::set<CString> fixed;
    if (!model.Load() || !model.GetAllErrorItems(items) || !model.GetFixedItems(fixed))
        return 1;
    const auto trust = GetTrustErrorSet(TrustPath(folder));
    size_t trusted = trust->GetCount();
    Say(kReady, 0);
    for (const auto& [guid, item] : items) {
        if (!fixed.insert(guid).second)
            continue;
        if (!model.SetItemsFixed({guid}, TRUE))
            return 1;
        Say(kResultSaved, fixed.size());
        CheckResultItem entry = item;
        entry.guid = CString::Formatted("信任%zu", trusted);
        trust->AddError(entry);
        if (!trust->Commit())
            return 1;
        Say(kTrustSaved, ++trusted);
    }
    return 0;
}

const StressRole saver(kSaverRole, SaveForEver);

// The saver, with its output on a pipe.
class Saver {
public:
    explicit Saver(const CString& folder) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
            throw std::runtime_error("no pipe");
        m_output = CHandle(readEnd);
        const CHandle childsEnd(writeEnd);
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        const PROCESS_INFORMATION child = StartStressProcess(StressRoleCommand(kSaverRole, folder.ToStd()), startup);
        m_process = CHandle(child.hProcess);
        const CHandle thread(child.hThread);
    }

    // Reads until the line begins so, or the output ends.
    bool ReadUntil(const std::string& start) {
        for (std::string line; ReadLine(line);) {
            if (line.starts_with(start))
                return true;
        }
        return false;
    }

    void Kill() {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, INFINITE);
    }

    // After the kill: the counts that the last completed saves reported.
    void ReadCounts(size_t& results, size_t& trusted) {
        for (std::string line; ReadLine(line);) {
            std::istringstream words(line);
            std::string what;
            size_t count = 0;
            words >> what >> count;
            (what == kResultSaved ? results : trusted) = count;
        }
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        for (char byte; ReadByte(byte) && byte != '\n';)
            line += byte;
        return !line.empty() || m_more;
    }
    bool ReadByte(char& byte) {
        DWORD read = 0;
        m_more = ReadFile(m_output, &byte, 1, &read, nullptr) && read == 1;
        return m_more;
    }

    CHandle m_output;
    CHandle m_process;
    bool m_more = true;
};

size_t FixedCount(const CString& path, std::string& failure) {
    CCheckResultModel model(path);
    std::set<CString> fixed;
    if (!model.Load() || !model.GetFixedItems(fixed))
        failure = "the result file does not load";
    return fixed.size();
}

bool OneOf(size_t value, size_t old) {
    return value == old || value == old + 1;
}

// A run begins where a saver of a long round would be: some errors already fixed and as many trusted, so that the
// saves that it kills are as long as those late in such a round. Answers that count.
size_t PrepareFiles(const CString& folder, std::mt19937& random) {
    WriteLargeResultFile(ResultPath(folder), kErrors);
    const size_t done = std::uniform_int_distribution<size_t>(0, kErrors - 1)(random);
    if (done == 0)
        return 0;
    CCheckResultModel model(ResultPath(folder));
    CheckResultItemMap items;
    if (!model.Load() || !model.GetAllErrorItems(items))
        throw std::runtime_error("the fresh result file does not load");
    std::set<CString> fixed;
    const auto trust = GetTrustErrorSet(TrustPath(folder));
    for (const auto& [guid, item] : items) {
        if (fixed.size() == done)
            break;
        fixed.insert(guid);
        CheckResultItem entry = item;
        entry.guid = CString::Formatted("信任%zu", fixed.size() - 1);
        trust->AddError(entry);
    }
    if (!model.SetItemsFixed(fixed, TRUE) || !trust->Commit())
        throw std::runtime_error("the fresh files cannot be saved");
    ReleaseTrustCaches();
    return done;
}

// What a file that did not load holds, for the report: its size and its last bytes, with those that are not text shown
// as escapes.
std::string DescribeBytes(const std::string& bytes) {
    constexpr size_t kTail = 48;
    std::string tail;
    for (const char byte : bytes.substr(bytes.size() > kTail ? bytes.size() - kTail : 0)) {
        char escaped[8];
        const auto value = static_cast<unsigned char>(byte);
        std::snprintf(escaped, sizeof escaped, value >= ' ' && value < 0x7f ? "%c" : "\\x%02x", value);
        tail += escaped;
    }
    return std::to_string(bytes.size()) + " bytes ending '" + tail + "'";
}

std::optional<std::string> KillWhileSaving(unsigned seed) {
    // Each run has files of its own, made whole before the saver starts: a file torn by one run fails that run alone.
    const TempFolder folder;
    std::mt19937 random(seed);
    StressStep("making the files");
    size_t results = PrepareFiles(folder.Path(), random);
    size_t trusted = results;

    StressStep("starting the saver");
    Saver saving(folder.Path());
    if (!saving.ReadUntil(kReady))
        return "the saver ended before it was ready";
    Sleep(std::uniform_int_distribution(0, kLongestDelayMs)(random));
    StressStep("killing the saver");
    saving.Kill();
    StressStep("reading what the saver said");
    saving.ReadCounts(results, trusted);
    StressStep("loading the files");

    std::string failure;
    const size_t resultsNow = FixedCount(ResultPath(folder.Path()), failure);
    if (!failure.empty())
        return failure + ": " + DescribeBytes(ReadBytes(ResultPath(folder.Path())));
    if (!OneOf(resultsNow, results))
        return "the result file has " + std::to_string(resultsNow) + " fixed errors after " + std::to_string(results);
    const std::string trustBytes = ReadBytes(TrustPath(folder.Path()));
    const size_t trustedNow = GetTrustErrorSet(TrustPath(folder.Path()))->GetCount();
    ReleaseTrustCaches();
    if (ReadBytes(TrustPath(folder.Path()) + ".bad").size() > 0)
        return "the trust list did not load after " + std::to_string(trusted) + " errors: " + DescribeBytes(trustBytes);
    if (!OneOf(trustedNow, trusted))
        return "the trust list has " + std::to_string(trustedNow) + " errors after " + std::to_string(trusted);
    return std::nullopt;
}

const StressDriver kill("stress.kill", 200, KillWhileSaving);

}  // namespace
