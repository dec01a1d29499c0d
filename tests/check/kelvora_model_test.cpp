/*
 * Runs the check model against a sample host and a connected service, from the start of a check to
 * the files it leaves in the project folder. SetUp prepares the model; after that a test starts a
 * check, waits for the host to finish and has the model complete the result file. What is expected
 * is compared with the host's findings and with files read back from disk. The later tests change
 * the project or its trust list and check again to see what is no longer found.
 */
#include "check/kelvora_model.h"

#include <gtest/gtest.h>

#include "models/results/result_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_rule_data.h"
#include "net/net_base.h"
#include "service/kelvora_service.h"
#include "support/installation.h"
#include "support/wait.h"

namespace {

using Calls = std::vector<std::string>;

// A prepared check of the sample project, without windows.
struct KelvoraModelTest : testing::Test {
    void SetUp() override {
        host.SetService(&library);
        ASSERT_TRUE(model.InitCheckInfo("土建", {}, recommended));
        whole = AskCheckScope(host, "土建");
    }
    // The library is declared after the host and destroyed before it, so the host must let go of
    // it first. The count then shows whether everything the host handed out was given back.
    void TearDown() override {
        host.SetService(nullptr);
        EXPECT_EQ(host.GetUnreleasedCount(), 0);
    }

    void WaitForEnd() {
        ASSERT_TRUE(WaitUntil([&] { return host.GetCheckState() == kHostCheckFinished; }));
    }
    void Check(const CheckScope& scope, std::vector<int> categories = {1, 2, 3, 4, 5}) {
        model.StartCheck(std::move(categories), {}, scope);
        WaitForEnd();
    }
    void StartAndHold() {
        // Must be set before the start, or the check could run past the second floor. The caller
        // has to release the host, otherwise the check never ends.
        host.Hold(HostPoint::SecondFloor);
        model.StartCheck({1, 2, 3, 4, 5}, {}, whole);
        ASSERT_TRUE(WaitUntil([&] { return host.IsHeldAt(HostPoint::SecondFloor); }));
    }
    CheckResultItemMap ErrorsOnDisk() {
        // Reads the file anew, so it shows what was really written and not what the model
        // remembers. The map is keyed by error, so its size matches the number of findings only if
        // their keys differ.
        CCheckResultModel file(host.GetResultPath());
        CheckResultItemMap errors;
        EXPECT_TRUE(file.Load() && file.GetAllErrorItems(errors));
        return errors;
    }
    std::string ScopeOfLatest() {
        const CheckingParamInfo entry =
            CKelvoraModel(host, AskProjectFiles(host).resultFiles, "土建").GetOwnHistory().at(0);
        return entry.floor + " " + entry.component + " " + entry.category;
    }

    ConnectedService service;
    SampleProject folder;
    CSampleHost host{folder.Path().ToWide()};
    CKelvoraService library{&host};
    // SetUp passes another major to InitCheckInfo, and that is the one under which the saved
    // results are found.
    CKelvoraModel model{host, {}, "not the project's major"};
    Get_TemplateAndBigCategory_Res recommended;
    CheckScope whole;
};

}  // namespace

TEST_F(KelvoraModelTest, ACheckEndsInACompletedFileOfEachVersionThatNamesItsScope) {
    EXPECT_EQ(recommended.bigCategories.size(), 5u);
    CString version, date;
    model.GetVersionInfo(version, date);
    EXPECT_EQ(date, "2026-11-20");

    for (const char* fileVersion : {"1.0", "2.0", "3.0"}) {
        host.SetOptions({.resultVersion = fileVersion});
        Check(whole);
        ASSERT_TRUE(model.SaveCheckResult());
        EXPECT_GT(host.GetFindings().size(), 20u);
        // The host's own findings are the measure: each file version has to carry every one of
        // them.
        EXPECT_EQ(ErrorsOnDisk().size(), host.GetFindings().size());
        EXPECT_EQ(ScopeOfLatest(), "所有楼层 所有构件 所有分类");
    }

    // Floor names can hold a comma, as "3,5" does, so floors are joined with semicolons, while
    // component classes and categories are joined with slashes. A full scope gives the three "all"
    // texts instead of lists.
    Check({{"1", "3,5"}, {whole.components[1], whole.components[0]}}, {3, 1});
    ASSERT_TRUE(model.SaveCheckResult());
    EXPECT_EQ(ScopeOfLatest(), "1;3,5 梁/柱 建模遗漏/属性合理性");
    EXPECT_EQ(model.GetLatestResultPath(), host.GetResultPath());
}

TEST_F(KelvoraModelTest, PausesContinuesCancelsAndStartsAgain) {
    Check(whole);
    const size_t all = host.GetFindings().size();

    StartAndHold();
    model.PauseCheck();
    // Saving during a pause writes what has been found so far: more than nothing, as the first
    // floor is done, but less than the full check.
    ASSERT_TRUE(model.SaveCheckResult());
    EXPECT_GT(ErrorsOnDisk().size(), 0u);
    EXPECT_LT(ErrorsOnDisk().size(), all);
    host.Release(HostPoint::SecondFloor);
    model.ResumeCheck();
    WaitForEnd();
    ASSERT_TRUE(model.SaveCheckResult());
    EXPECT_EQ(ErrorsOnDisk().size(), all);
    // The check was saved twice, once half done and once complete, but to one file, so it is one
    // entry. The very first check was never saved and does not count.
    EXPECT_EQ(model.GetOwnHistory().size(), 1u);

    StartAndHold();
    model.CancelCheck();
    model.QuitCheck();
    // The second call does not reach the host: the list of calls below has a single "Quit" between
    // "Cancel" and the next "Start".
    model.QuitCheck();
    host.Release(HostPoint::SecondFloor);
    Check(whole);
    model.QuitCheck();
    // Findings of the cancelled run must not leak into the new one, or there would be more than in
    // a full check.
    EXPECT_EQ(host.GetFindings().size(), all);
    EXPECT_EQ(host.GetCalls(),
              (Calls{"Start", "Start", "Pause", "Continue", "Start", "Cancel", "Quit", "Start", "Quit"}));
}

TEST_F(KelvoraModelTest, AResultThatCannotBeCompletedCostsNoOlderOne) {
    const CheckScope small{{"1"}, whole.components};
    // Five saved results fill the history, so saving the sixth check has to remove the oldest.
    for (int i = 0; i < 5; ++i) {
        Check(small, {2});
        ASSERT_TRUE(model.SaveCheckResult());
    }
    const std::string oldest = model.GetOwnHistory().back().path;
    Check(small, {2});
    const std::string good = ReadBytes(host.GetResultPath());

    // Half a file cannot be completed. The save must fail before anything is deleted, since the
    // oldest result would otherwise be lost in exchange for a broken one.
    WriteBytes(host.GetResultPath(), good.substr(0, good.size() / 2));
    EXPECT_FALSE(model.SaveCheckResult());
    WriteBytes(host.GetResultPath(), good);
    {
        // Others may read the file but not write it while this handle is open. The inner block
        // closes it, so that the last save can succeed.
        const CHandle reader(CreateFileA(host.GetResultPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(model.SaveCheckResult());
    }
    EXPECT_EQ(model.GetOwnHistory().back().path, oldest);
    EXPECT_EQ(AskProjectFiles(host).resultFiles.size(), 6u);

    EXPECT_TRUE(model.SaveCheckResult());
    // Only now that the sixth result is complete does the oldest go, from six files back to five.
    EXPECT_EQ(AskProjectFiles(host).resultFiles.size(), 5u);
    // The history is filtered by the current user, so another user sees none of these files.
    CNetBase::SetCurUserName("bob");
    EXPECT_TRUE(model.GetOwnHistory().empty());
}

TEST_F(KelvoraModelTest, WhatTheHostHasFixedIsNotFoundAgain) {
    Check(whole);
    CDataArray<ErrorLocatorItem> targets;
    for (const sample::Finding& finding : host.GetFindings())
        targets.Add({{finding.guid, finding.defect.type, finding.defect.argument}});
    const std::string action = kActionBatchFix;
    HostOwned<CDataArray<std::string>> fixed(host);
    ASSERT_TRUE(host.DoErrorAction(&action, &targets, fixed.Receive()));
    // The host returns the keys of what it fixed, and these are looked for among the findings of
    // the next check.
    EXPECT_GT(fixed->GetCount(), 15);

    Check(whole);
    EXPECT_FALSE(host.GetFindings().empty());  // what can only be located
    for (const sample::Finding& finding : host.GetFindings())
        EXPECT_EQ(std::ranges::count(*fixed.Get(), finding.guid), 0) << finding.defect.text;
}

TEST_F(KelvoraModelTest, WithoutAProjectFolderThereIsNoTrustList) {
    struct Homeless : CSampleHost {
        using CSampleHost::CSampleHost;
        // Leaves the caller's pointer as it was, so no folder comes back and the path stays empty.
        void GetProjectFolder(std::string**) override {}
    } homeless(folder.Path().ToWide());
    EXPECT_EQ(GetTrustListPath(homeless), "");
    EXPECT_EQ(model.GetTrustListPath(), folder / "trust_list.xml");
}

// What the trust-list window saves on OK: the host's next check leaves out exactly that.
TEST_F(KelvoraModelTest, TheNextCheckLeavesOutWhatIsTrusted) {
    Check(whole);
    const std::vector<sample::Finding> before = host.GetFindings();
    // Counts the findings of the same rule, either on the floor of the given one or on the other
    // floors.
    const auto onFloor = [](const std::vector<sample::Finding>& findings, const sample::Finding& of, bool same) {
        return std::ranges::count_if(findings, [&](const sample::Finding& finding) {
            return finding.rule.ruleName == of.rule.ruleName && (finding.floor == of.floor) == same;
        });
    };
    // The rule has to occur on its own floor and elsewhere, or trusting it for one floor could not
    // be told from trusting it everywhere.
    const auto spread = std::ranges::find_if(before, [&](const auto& finding) {
        return onFloor(before, finding, true) > 0 && onFloor(before, finding, false) > 0;
    });
    ASSERT_NE(spread, before.end());
    const sample::Finding rule = *spread;

    CTrustRuleData data;
    data.SetResultFilePath(host.GetResultPath());
    data.SetTrustListPath(model.GetTrustListPath());
    ASSERT_TRUE(data.Load());
    ASSERT_TRUE(data.TrustRules({rule.rule.bigCategoryName, rule.rule.subCategoryName, rule.floor}));
    ASSERT_TRUE(data.Save());
    Check(whole);
    EXPECT_EQ(onFloor(host.GetFindings(), rule, true), 0);
    EXPECT_EQ(onFloor(host.GetFindings(), rule, false), onFloor(before, rule, false));

    // Taken from another rule, because the rule trusted above already keeps its own findings away
    // on that floor.
    const sample::Finding error =
        *std::ranges::find_if(before, [&](const auto& finding) { return finding.rule.ruleName != rule.rule.ruleName; });
    const auto isFound = [&] { return std::ranges::count(host.GetFindings(), error.guid, &sample::Finding::guid) > 0; };
    const auto errors = GetTrustErrorSet(model.GetTrustListPath());
    errors->BeginEdit();
    // The error is looked up by a key from the first check, so keys have to stay the same from one
    // check to the next.
    errors->AddError(ErrorsOnDisk().at(error.guid));
    Check(whole);
    // An edit is not seen by the host until it is committed, so the error is still found here.
    EXPECT_TRUE(isFound());
    ASSERT_TRUE(errors->Commit());
    // Ends the edit; what was committed before it stays, as the next check shows.
    errors->CancelEdit();
    Check(whole);
    EXPECT_FALSE(isFound());
    errors->BeginEdit();
    errors->RemoveError(error.guid);
    ASSERT_TRUE(errors->Commit());
    errors->CancelEdit();
    Check(whole);
    EXPECT_TRUE(isFound());
}
