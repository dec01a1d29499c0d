/*
 * Calls the service's guide, rule list and floor switch slots as the host does, against a scripted
 * rule service that can stall, refuse or sign wrongly. A guide check needs the guide rules, which
 * are downloaded once per user and then cached, so the tests count downloads as well as results.
 * The waits run on the main thread and serve its messages, which lets a test replace the service
 * in the middle of a call. Several tests switch the user name to get past the cached rules.
 */
#include <gtest/gtest.h>

#include "foundation/log.h"
#include "models/results/result_model.h"
#include "net/guide_mgr.h"
#include "net/net_base.h"
#include "net/varek_exception.h"
#include "support/installation.h"
#include "support/wait.h"
#include "support/window_driver.h"

using namespace NS_TAVRUN_GUIDE;

namespace {

constexpr char kGuideRules[] = "getKelvoraRuleList4Pathwarden";

// The service's slots in the real library, called on the host's main thread, which is the test's.
struct ServiceWindowTest : testing::Test {
    void TearDown() override {
        app.DeleteService();
        // Counted after the service is deleted, so what it holds until its end must have been
        // given back too.
        EXPECT_EQ(app.GetHost().GetUnreleasedCount(), 0);
        EXPECT_TRUE(app.IsWindowEnabled());
    }

    bool GuideCheck(bool keep = false, unsigned limitMs = kTestDeadlineMs) {
        return app.GetService().GuideCheck(&trigger, limitMs, keep, false);
    }
    // -1 on failure.
    int GuideRuleCount() {
        CDataArray<KelvoraRuleData>* rules = nullptr;
        const int count = app.GetService().GetGuideCheckRules(&trigger, false, &rules) ? rules->GetCount() : -1;
        // Runs after a failed call as well, when the pointer may still be null.
        app.GetService().ReleaseRuleList(&rules);
        return count;
    }
    // Without a list window GetDlgItem gives null and the message answers 0, so a missing tip
    // counts as an empty one.
    int TipItemCount() const {
        const HWND list = GetDlgItem(guide.GetGuideWnd(), IDC_GUIDE_ITEMS);
        return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    }
    // Counts requests, not answers: a stalled or refused download is included.
    size_t Downloads() const { return service.GetRequests(kGuideRules).size(); }

    ConnectedService service;
    SampleProject folder;
    CSampleApp app{folder.Path().ToWide()};
    ITavrunGuideMgr& guide = *CTavrunGuideMgrCreator::GetTavrunGuideMgr();
    const std::string trigger = CSampleApp::kGuideTrigger;
};

}  // namespace

TEST_F(ServiceWindowTest, AGuideCheckCompletesItsFileAndHandsItsPaneToThePanel) {
    ASSERT_TRUE(GuideCheck(true));
    EXPECT_EQ(TipItemCount(), 0);
    // The check was asked to keep its guide, so the five items appear only after this call.
    app.GetService().CloseGuide();
    ASSERT_TRUE(WaitUntil([&] { return TipItemCount() == 5; }));
    driver::SaveScreenshot(app, "guide_tip");

    CCheckResultModel file(app.GetHost().GetResultPath());
    CheckResultOverview overview;
    ASSERT_TRUE(file.Load() && file.GetOverview(overview));
    EXPECT_EQ(overview.errorCount, std::ssize(app.GetHost().GetFindings()));
    EXPECT_EQ(overview.floorCount, 1);
    EXPECT_EQ(overview.categories.size(), 3u);

    app.GetHost().SetOptions({.guideRuleLimit = 1});
    ASSERT_TRUE(GuideCheck());
    EXPECT_TRUE(WaitUntil([&] { return TipItemCount() == 1; }));
    // The second check took its rules from the cache.
    EXPECT_EQ(Downloads(), 1u);

    app.DeleteService();  // its tip could only call into a deleted object
    EXPECT_TRUE(WaitUntil([&] { return TipItemCount() == 0; }));
}

TEST_F(ServiceWindowTest, AGuideCheckWithNothingToShowFails) {
    // Three ways to have nothing to show: the check fails, it leaves no result, or no rule is let
    // through.
    for (const HostOptions& options :
         {HostOptions{.failGuideCheck = true}, {.withoutGuideResult = true}, {.guideRuleLimit = 0}}) {
        app.GetHost().SetOptions(options);
        EXPECT_FALSE(GuideCheck());
    }
    app.GetHost().SetOptions({});
    guide.SetBusy(true);
    EXPECT_FALSE(GuideCheck());
    guide.SetBusy(false);

    // The rules may come until three seconds after the caller's limit.
    CNetBase::SetCurUserName("bob");
    service.Script(kGuideRules, {.stall = true});
    // The search below starts at this offset, so an equal message logged earlier cannot satisfy
    // it.
    const size_t logged = ReadBytes(CLog4C::GetInstance()->GetPath()).size();
    const DWORD start = GetTickCount();
    EXPECT_FALSE(GuideCheck(false, 1000));
    // 1000 ms from the caller and 3000 ms of grace make 4000; the 100 ms less allow for the coarse
    // tick count.
    EXPECT_GE(GetTickCount() - start, 3900u);
    EXPECT_NE(ReadBytes(CLog4C::GetInstance()->GetPath())
                  .find("[ERROR]: Guide check rule from server timeout(1s) or failed!", logged),
              std::string::npos);
    EXPECT_EQ(TipItemCount(), 0);
    service.Resume();
    // The download that came too late for the failed check still fills the cache: the two requests
    // are one for the first user and one for bob.
    EXPECT_TRUE(GuideCheck());
    EXPECT_EQ(Downloads(), 2u);

    guide.DestroyPanel();
    EXPECT_FALSE(GuideCheck());
    EXPECT_EQ(GuideRuleCount(), -1);
}

TEST_F(ServiceWindowTest, GuideRulesAreCachedOnlyWhenSignedAndForTheSameUser) {
    // None of these answers may be cached, or a later call would return a count instead of -1.
    for (const Misbehaviour& how : {Misbehaviour{.misSign = true}, {.faultCode = kErrorGuideRefused}, {.body = ""}}) {
        service.Script(kGuideRules, how);
        EXPECT_EQ(GuideRuleCount(), -1);
    }
    service.Script(kGuideRules, {.faultCode = kErrorConcurrentLogin}, CRuleService::kAlways);
    EXPECT_EQ(GuideRuleCount(), -1);
    // Three requests come from the loop above; the login conflict, which never clears here, may
    // cause at most four before the call gives up.
    EXPECT_LE(Downloads(), 3u + 4u);
    service.Resume();

    // The answer for the first user, that there are no rules, comes after the change.
    const size_t before = Downloads();
    service.Script(kGuideRules, {.stall = true, .faultCode = kErrorNoMatch});
    // This call returns without waiting for the answer, so the user can be changed while the
    // request is still stalled.
    EXPECT_TRUE(app.GetService().GetGuideCheckRules(&trigger, true, nullptr));
    ASSERT_TRUE(WaitUntil([&] { return Downloads() == before + 1; }));
    CNetBase::SetCurUserName("bob");
    EXPECT_EQ(GuideRuleCount(), 7);
    service.Resume();
    // Meant to time out: for 300 ms the first user's late answer must not displace bob's seven
    // rules.
    EXPECT_FALSE(WaitUntil([&] { return GuideRuleCount() != 7; }, 300));
    // One request for each of the two users; the polling above added none.
    EXPECT_EQ(Downloads(), before + 2);

    CNetBase::SetCurUserName("carol");
    service.Script(kGuideRules, {.faultCode = kErrorNoMatch});
    // A "no match" answer is a valid empty list, unlike the failures above, which give -1.
    EXPECT_EQ(GuideRuleCount(), 0);
}

// The waits for the guide rules serve the host's messages; a handler of one may delete the service and make another.
TEST_F(ServiceWindowTest, AGuideCallWhoseServiceIsReplacedDuringItsWaitAnswersNothing) {
    const auto replaceDuringTheWait = [&](const char* user) {
        CNetBase::SetCurUserName(user);  // no cached rules: the call waits for a download
        service.Script(kGuideRules, {.stall = true});
        // The test holds the main thread, so this runs inside the wait of the call that follows.
        // The service is replaced before the answer is let through, so the answer finds the new
        // one.
        CNetBase::DispatchProc2MainThread([&] {
            app.DeleteService();
            app.GetService();
            service.Resume();
        });
    };
    const size_t before = Downloads();
    replaceDuringTheWait("bob");
    CDataArray<KelvoraRuleData>* rules = nullptr;
    EXPECT_FALSE(app.GetService().GetGuideCheckRules(&trigger, false, &rules));
    EXPECT_EQ(rules, nullptr);

    replaceDuringTheWait("carol");
    EXPECT_FALSE(GuideCheck(true));
    app.GetService().CloseGuide();
    // The abandoned check must not leave its pane to the new service: closing the guide shows
    // nothing.
    EXPECT_FALSE(WaitUntil([&] { return TipItemCount() > 0; }, 300));
    EXPECT_EQ(Downloads(), before + 2);

    // The new service has the rules that the old one waited for.
    EXPECT_EQ(GuideRuleCount(), 7);
    EXPECT_TRUE(GuideCheck());
    EXPECT_EQ(Downloads(), before + 2);
}

TEST_F(ServiceWindowTest, WithoutProjectInformationNoCheckStartsAndTheNextTryIsTaken) {
    // Called only to have the service made before the host's options change.
    app.GetService();
    app.GetHost().SetOptions({.withoutCheckInfo = true});
    // The second round shows that a refused start does not leave the service believing a check is
    // under way.
    for (int i = 0; i < 2; ++i) {
        driver::WhileBlocked([&] { EXPECT_FALSE(app.GetHost().OpenCheckWindow()); },
                             [] { driver::AnswerMessageBox("获取工程Kelvora信息失败！", IDOK); });
    }
}

TEST_F(ServiceWindowTest, BeforeAnyCheckTheSlotsAnswerThatThereIsNothing) {
    IKelvoraService& library = app.GetService();
    CDataArray<KelvoraRuleData>* rules = nullptr;
    // Even while it reports a running download the slot hands out a list, empty but real, which
    // the caller must release.
    EXPECT_EQ(library.GetRuleList(&rules), kDownloadRunning);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetCount(), 0);
    EXPECT_TRUE(library.ReleaseRuleList(&rules));
    EXPECT_EQ(rules, nullptr);

    // Asked twice, so that a refused switch is seen to leave nothing behind that changes the next
    // answer.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(library.PreSwitchFloor());
        EXPECT_FALSE(library.EndSwitchFloor());
    }
    EXPECT_EQ(library.Clone(), nullptr);
}

TEST_F(ServiceWindowTest, TheHostLeavesOutWhatTheTrustListNames) {
    const auto findings = [&] {
        EXPECT_TRUE(GuideCheck());
        std::string text;
        for (const sample::Finding& finding : app.GetHost().GetFindings())
            text += finding.component.name + " ";
        return text;
    };
    ASSERT_EQ(findings(), "KL1 KL1 L1 KZ1 LB1 KZ2 KL3 ");
    // Counted from 0 in the listing above, these are LB1 and KZ2.
    const sample::Finding slab = app.GetHost().GetFindings().at(4), column = app.GetHost().GetFindings().at(5);
    app.DeleteService();

    // One error is known by its key alone, the other by its rule and argument.
    constexpr char kGroups[] =
        "<Floor><BigComponent><SubComponent><Component>%s</Component></SubComponent></BigComponent></Floor>";
    // The two ErrorInfo entries take out LB1 and KZ2. That leaves both KL1 and KZ1 to the rules:
    // one subcategory is trusted whole, the other only for 框架梁 on floor 1. L1 and KL3 match
    // neither and stay.
    const CString list = CString::Formatted(
        R"(<?xml version="1.0" encoding="GBK"?><TrustList Version="1.0"><TrustError><ErrorInfo>%s</ErrorInfo>)"
        R"(<ErrorInfo RuleKey="%s">%s</ErrorInfo></TrustError><TrustRule><BigCategory Name="属性合理性">)"
        R"(<SubCategory Name="框架柱截面宽度过小" TrustTag="TRUE"/><SubCategory Name="梁截面宽度不合理">)"
        R"(<Floor Name="1"><SubComponent Name="框架梁" TrustTag="TRUE"/></Floor></SubCategory>)"
        "</BigCategory></TrustRule></TrustList>",
        CString::Formatted(kGroups, "<" + slab.guid + "/>"), column.rule.ruleKey,
        CString::Formatted(kGroups, "<Other Argument='" + column.defect.argument + "'/>"));
    WriteBytes(folder / "trust_list.xml", list.View());
    EXPECT_EQ(findings(), "L1 KL3 ");

    // Starts from a real address, since a null could not show whether the failed call had cleared
    // the pointer.
    CDataArray<StringPair> untouched, *errors = &untouched;
    EXPECT_FALSE(app.GetService().GetTrustedErrors(&trigger, &errors));
    EXPECT_EQ(errors, &untouched);
}
