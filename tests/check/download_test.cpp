/*
 * Drives the rule downloader against a scripted service and checks how downloaded rules are turned
 * into lists of subclasses. A download test sets the rule count or the misbehaviour, calls Start,
 * and lets Finish poll TakeRules until the state is no longer running. The downloader is a single
 * instance shared by the tests, while the service, with its log of requests, is new for each one.
 * That log grows over a whole test, so request counts are totals over its downloads.
 */
#include <gtest/gtest.h>

#include <set>

#include "check/downloaded_rules.h"
#include "check/rule_downloader.h"
#include "foundation/window_stack.h"
#include "net/varek_exception.h"
#include "support/installation.h"
#include "support/wait.h"

namespace {

constexpr char kRuleList[] = "getKelvoraRuleList";

// Stands for the main window: open, and told of failures.
class CheckWindow : public CWnd {
public:
    CheckWindow() {
        CreateEx(0, nullptr, "", WS_POPUP, {}, nullptr, 0);
        WindowStack::Push(*this);
        RuleDownloader::GetInstance()->SetFailedNotify(*this, WM_APP);
    }
    int failures = 0;

private:
    // The count rises only when the message is dispatched, so the tests wait for it instead of
    // reading it straight after Finish.
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override { return message == WM_APP ? ++failures : Default(); }
};

struct DownloadTest : testing::Test {
    void Start(std::vector<int> categories = {1, 2, 3, 4, 5}) {
        rules.clear();
        downloader.Start({{kBuiltInTemplate, 1}, std::move(categories), {{"建模.dll", "", "1"}}, "办公楼", {}});
    }

    RuleDownloadState Finish() {
        RuleDownloadState state = kDownloadRunning;
        // Each poll takes a new batch and appends it before looking at the state, so rules handed
        // over together with the final state are kept, also when that state is a failure.
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<KelvoraRuleData> taken;
            state = downloader.TakeRules(taken);
            rules.insert(rules.end(), taken.begin(), taken.end());
            return state != kDownloadRunning;
        }));
        return state;
    }

    bool WaitForRequests(size_t count) {
        // Counts from the start of the test, not of the latest download. A further request that
        // has already arrived does no harm, as the test is for at least this many.
        return WaitUntil([&] { return service.GetRequests(kRuleList).size() >= count; });
    }

    // Members are built in this order and destroyed in reverse, so the service is there before the
    // window and outlives it.
    ConnectedService service;
    CheckWindow window;
    RuleDownloader& downloader = *RuleDownloader::GetInstance();
    std::vector<KelvoraRuleData> rules;
};

// Gives "A:xy B:z " for two classes. The blank after the last entry stays, so the expected texts
// below end in one too.
std::string Describe(const CDataArray<NamedStringList>& components) {
    std::string text;
    for (const NamedStringList& entry : components) {
        text += entry.name + ":";
        for (const std::string& subclass : entry.values)
            text += subclass;
        text += " ";
    }
    return text;
}

}  // namespace

TEST_F(DownloadTest, PagesThroughTheRulesWithAFreshTokenAndTheSameTexts) {
    size_t requests = 0;
    // A page holds 200 rules: 200 fit in one request, while 201 need a second. The running total
    // is therefore 1 after the first download and 3 after the second.
    for (const auto& [count, pages] : {std::pair(200u, 1u), {201u, 2u}}) {
        service.SetRuleCount(count);
        Start();
        EXPECT_EQ(Finish(), kDownloadFinished);
        EXPECT_EQ(rules.size(), count);
        EXPECT_EQ(service.GetRequests(kRuleList).size(), requests += pages);
    }
    EXPECT_EQ(rules.front().rule.ruleName, "梁截面宽度不合理");
    std::set<std::string> tokens;
    for (const ServiceRequest& request : service.GetRequests(kRuleList)) {
        tokens.insert(request.Value("signStr"));
        EXPECT_EQ(request.Value("kelvoraProjName"), "办公楼");
        EXPECT_EQ(request.Value("fileName"), "建模.dll");
    }
    // As many different tokens as requests means that not even two pages of one download share a
    // token.
    EXPECT_EQ(tokens.size(), requests);
}

TEST_F(DownloadTest, TheThirdBadSignatureOfADownloadIsFinal) {
    service.SetRuleCount(500);
    // Two bad answers are used up by retries, and the download still brings all 500 rules.
    service.Script(kRuleList, {.misSign = true}, 2);
    Start();
    EXPECT_EQ(Finish(), kDownloadFinished);
    EXPECT_EQ(rules.size(), 500u);

    service.Script(kRuleList, {.misSign = true}, 2);
    // The answers are now bad, bad, good, good, bad. The two good ones bring 400 rules, and the
    // third bad one ends the download although it is the first for its page: the limit is for the
    // download, not for a page.
    service.Script(kRuleList, {.misSign = true}, 1, 2);
    Start();
    EXPECT_EQ(Finish(), kDownloadFailed);
    EXPECT_EQ(rules.size(), 400u);
    EXPECT_TRUE(WaitUntil([&] { return window.failures == 1; }));

    EXPECT_FALSE(IsSignedFor({{}, 0, "not a signature", true}, ""));
}

TEST_F(DownloadTest, NoMatchIsAnEmptySuccessAndOtherErrorsFail) {
    Start({99});
    EXPECT_EQ(Finish(), kDownloadFinished);
    EXPECT_TRUE(rules.empty());

    for (const Misbehaviour& how : {Misbehaviour{.faultCode = 1}, {.body = "garbage"}, {.breakOff = true}}) {
        service.Script(kRuleList, how);
        Start();
        EXPECT_EQ(Finish(), kDownloadFailed);
    }
    EXPECT_TRUE(WaitUntil([&] { return window.failures == 3; }));
}

TEST_F(DownloadTest, APageThatContradictsTheTotalFails) {
    service.SetRuleCount(300);
    // The first page is answered with a total of 300 and the second is held, which leaves time to
    // lower the total to 150 before that answer goes out.
    service.Script(kRuleList, {.stall = true}, 1, 1);
    Start();
    ASSERT_TRUE(WaitForRequests(2));
    service.SetRuleCount(150);
    service.Resume();
    EXPECT_EQ(Finish(), kDownloadFailed);
}

TEST_F(DownloadTest, APauseHoldsBackOnlyTheHandOver) {
    service.SetRuleCount(201);
    Start();
    downloader.Pause();
    // The second request arrives during the pause, so fetching goes on; only TakeRules keeps back
    // what has come in.
    ASSERT_TRUE(WaitForRequests(2));
    EXPECT_EQ(downloader.TakeRules(rules), kDownloadRunning);
    EXPECT_TRUE(rules.empty());
    downloader.Resume();
    EXPECT_EQ(Finish(), kDownloadFinished);
    EXPECT_EQ(rules.size(), 201u);
}

TEST_F(DownloadTest, ASupersededDownloadStoresNothingAndStopsCalling) {
    // Left alone, the first would fetch a second page and the second would try its page again.
    service.SetRuleCount(400);
    service.Script(kRuleList, {.stall = true});
    service.Script(kRuleList, {.stall = true, .misSign = true});
    Start();
    ASSERT_TRUE(WaitForRequests(1));
    Start();
    ASSERT_TRUE(WaitForRequests(2));
    downloader.Cancel();
    // A cancelled download ends as finished, not as failed.
    EXPECT_EQ(Finish(), kDownloadFinished);

    service.Resume();
    Start({5});
    EXPECT_EQ(Finish(), kDownloadFinished);
    // Two held requests and the one for category 5 make three. The wait is expected to run out its
    // half second, which gives a late retry or second page time to show up.
    EXPECT_FALSE(WaitUntil([&] { return service.GetRequests(kRuleList).size() > 3; }, 500));
    // Takes once more and appends, so rules stored late by a superseded download would push the
    // count above 66.
    Finish();
    EXPECT_EQ(rules.size(), 66u);
}

TEST(RuleConversion, ResolvesWildcardsAndLeavesOutWhatIsUnticked) {
    using Strings = CDataArray<std::string>;
    const std::vector<NamedStringList> project = {{"A", Strings({"x", "y"})}, {"B", Strings({"z"})}};
    // With "*" as the class, all classes of the project are taken with all their subclasses, and
    // "q" is ignored. In the second case "A" loses the unticked "x", and "C" vanishes because the
    // project has no such class to expand. In the third, "C" keeps "q" and "r" since they are
    // named outright, and both land in one entry once "A" between them is dropped.
    const struct {
        std::vector<TextPair> components, unchecked;
        const char* expected;
    } cases[] = {
        {{{"*", "q"}}, {}, "A:xy B:z "},
        {{{"A", "*"}, {"C", "*"}}, {{"A", "x"}, {"C", "x"}}, "A:y "},
        {{{"C", "q"}, {"A", "x"}, {"C", "r"}}, {{"A", "x"}}, "C:qr "},
        {{{"A", "x"}, {"A", "*"}}, {{"A", "y"}}, "A:x A:xy "},
    };
    for (const auto& [components, unchecked, expected] : cases) {
        KelvoraRuleInfo rule;
        rule.components = components;
        rule.uncheckedComponents = unchecked;
        EXPECT_EQ(Describe(ConvertRules({rule}, project).at(0).components), expected);
    }
}
