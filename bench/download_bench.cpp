/*
 * Times rule downloads through RuleDownloader and the library that a host polls. One figure sets a
 * whole download against plain proxy calls for the same pages; the other compares 10,000 rules
 * with 1,000 while the download is paused, so that polling has no part in the time spent fetching.
 * Both run on a Setup, whose service, project and library serve all trials of the figure, with a
 * new download started in each. Each run counts its rules and fails the figure if some are
 * missing.
 */
#include <windows.h>

#include <tlhelp32.h>

#include <set>

#include "bench/bench.h"
#include "check/rule_downloader.h"
#include "service/kelvora_service.h"
#include "support/installation.h"
#include "web_client/transport/service_proxy.h"

namespace {

constexpr int kManyRules = 10'000;
const std::vector<int> kCategories = {1, 2, 3, 4, 5};

// The order of the members matters: the project is loaded from the sample folder, which must exist
// by then.
struct Setup {
    Setup() { service.SetRecording(false); }

    void Start() {
        RuleDownloader::GetInstance()->Start(
            {{kBuiltInTemplate, 1}, kCategories, {}, "办公楼", project.ComponentClasses()});
    }

    // Polls as a host does, until the download is over. Answers the number of calls.
    int TakeAll(int expected) {
        int count = 0, calls = 0;
        for (int state = kDownloadRunning; state == kDownloadRunning; ++calls) {
            CDataArray<KelvoraRuleData>* rules = nullptr;
            state = library.GetRuleList(&rules);
            count += rules->GetCount();
            library.ReleaseRuleList(&rules);
            // Sleeps only between polls; after the last one it would just lengthen the measured
            // time.
            if (state == kDownloadRunning)
                Sleep(1);
        }
        Require(count == expected, "rules are missing");
        return calls;
    }

    ConnectedService service;
    SampleProject folder;
    sample::Project project = sample::Project::Load((folder / "project.xml").ToWide());
    CKelvoraService library{nullptr};
};

// The least work that gets the same rules: one call after another, one page each. The division
// drops a partial page, so kManyRules must be a multiple of the page size or the count at the end
// falls short.
void FetchPagesBare(const std::string& endpoint) {
    int count = 0;
    for (int page = 1; page <= kManyRules / RuleDownloader::kRulesPerPage; ++page) {
        // The request holds pointers to these locals, so they must live until the call has
        // returned.
        int templateId = 1, category = kBuiltInTemplate, pageSize = RuleDownloader::kRulesPerPage;
        std::vector<int> categories = kCategories;
        std::string token(32, 'A');
        ns1__getKelvoraRuleList request;
        request.templateId = &templateId;
        request.templateCategoly = &category;
        request.__sizebigCategroyIds = static_cast<int>(categories.size());
        request.bigCategroyIds = categories.data();
        request.pageNumber = &page;
        request.pageSize = &pageSize;
        request.signStr = token.data();
        ns1__getKelvoraRuleListResponse response;
        CServiceProxy proxy;
        Require(proxy.getKelvoraRuleList(endpoint.c_str(), "", &request, &response) == SOAP_OK, "a call failed");
        count += response.return_->__sizekelvoraRuleInfos;
    }
    Require(count == kManyRules, "rules are missing");
}

std::set<DWORD> ThreadIds() {
    // A thread snapshot covers the whole system, whatever process id is passed, hence the
    // comparison with the owner below.
    const CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    std::set<DWORD> ids;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread)) {
        if (thread.th32OwnerProcessID == GetCurrentProcessId())
            ids.insert(thread.th32ThreadID);
    }
    return ids;
}

// A paused download tells nobody that it is complete, except by the end of its thread.
double DownloadWhilePaused(Setup& setup, int count) {
    setup.service.SetRuleCount(count);
    // Must be taken before the start: whichever threads are missing from this set are later taken
    // for the download's and waited for.
    const std::set<DWORD> before = ThreadIds();
    return Seconds([&] {
        setup.Start();
        RuleDownloader::GetInstance()->Pause();
        for (const DWORD id : ThreadIds()) {
            if (!before.contains(id))
                WaitForSingleObject(CHandle(OpenThread(SYNCHRONIZE, FALSE, id)), INFINITE);
        }
        RuleDownloader::GetInstance()->Resume();
        // By now all the pages are fetched, so the first call must bring all rules along with the
        // final state. Two calls would mean that the wait ended too early or that the rules came
        // in parts.
        Require(setup.TakeAll(count) == 1, "the rules did not come in one call");
    });
}

// Passes while a download with its polling takes at most one and a half times as long as the bare
// calls.
const Figure kVsBareCalls("download.vs_bare_calls", 1.5, [] {
    Setup setup;
    setup.service.SetRuleCount(kManyRules);
    const std::string endpoint = setup.service.GetBaseAddress() + "webservice/kelvora/QVKelvora201212";
    return MedianRatio([&] { return Seconds([&] { setup.Start(), setup.TakeAll(kManyRules); }); },
                       [&] { return Seconds([&] { FetchPagesBare(endpoint); }); });
});

// Ten times the rules may take twelve times as long, a little more than in proportion. Growth with
// the square would give about 100.
const Figure kGrowth("download.growth", 12, [] {
    Setup setup;
    return MedianRatio([&] { return DownloadWhilePaused(setup, kManyRules); },
                       [&] { return DownloadWhilePaused(setup, kManyRules / 10); });
});

}  // namespace
