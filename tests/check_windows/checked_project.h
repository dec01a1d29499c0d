#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "check/check_state.h"
#include "check/kelvora_model.h"
#include "check_windows/main/kelvora_notify.h"
#include "models/results/result_model.h"
#include "service/kelvora_service.h"
#include "support/installation.h"
#include "support/wait.h"

// A host that can be kept from answering that its check has ended.
struct HoldingHost : CSampleHost {
    using CSampleHost::CSampleHost;

    void WaitCheckingThreadStop() override {
        // Tells the test that a caller has arrived, then blocks until the test lets it go on.
        waiting.SetEvent();
        mayGoOn.Wait();
        CSampleHost::WaitCheckingThreadStop();
        answered.SetEvent();  // the last that the caller's thread does with this object
    }

    CEvent waiting{CEvent::Reset::Manual, false};
    // Starts set, so nothing is held unless a test resets it. These are manual events and keep
    // their state until reset, so a second round needs resetting first.
    CEvent mayGoOn{CEvent::Reset::Manual, true};
    CEvent answered{CEvent::Reset::Manual, false};
};

// A finished check of the sample project with its result saved, and the service that the windows call. The library's
// UI thread is this thread.
struct CheckedProject : ICheckService {
    // The options have to be set before the check runs, and the model and service are registered
    // before it too. The check is a method of its own because the ASSERT macros return from the
    // function they stand in, which a constructor does not allow.
    explicit CheckedProject(HostOptions options = {}) {
        host.SetOptions(options);
        host.SetService(&library);
        SetKelvoraModel(model);
        SetKelvoraService(this);
        Check();
    }
    ~CheckedProject() {
        // Withdraws this object as the service before it is gone. The host lets go of the library
        // last, while both still exist, since members are destroyed only after this body.
        SetKelvoraService(&library);
        SetKelvoraModel(nullptr);
        host.SetService(nullptr);
    }

    // Can be called again for a further check, after which resultPath names the newer file. A
    // failed ASSERT leaves only this method, so the test goes on with whatever is there.
    void Check() {
        Get_TemplateAndBigCategory_Res recommended;
        ASSERT_TRUE(model->InitCheckInfo("土建", {}, recommended));
        model->StartCheck({1, 2, 3, 4, 5}, {}, AskCheckScope(host, "土建"));
        ASSERT_TRUE(WaitUntil([&] { return host.GetCheckState() == kHostCheckFinished; }));
        ASSERT_TRUE(model->SaveCheckResult());
        resultPath = host.GetResultPath();
        // Needs the saved file and its path, so it comes after both.
        WriteOverview();
    }
    // As the main window does when a check ends.
    void WriteOverview() {
        CheckResultOverview overview;
        host.GetCheckCounts(&overview.subCategoryCount, &overview.itemCount);
        overview.floorCount = static_cast<int>(AskCheckScope(host, "土建").floors.size());
        for (const CategoryProgress& row : AskCheckProgress(host).categories) {
            // Each row is marked as Error whatever its counts are. The totals are summed from the
            // same rows, so they agree with the categories.
            overview.categories.push_back({row.name, row.completeCount, row.subCategoryCount, row.errorCount,
                                           row.suspectedErrorCount, row.remindErrorCount, 0,
                                           CheckResultCategory::State::Error});
            overview.errorCount += row.errorCount;
            overview.suspectedErr += row.suspectedErrorCount;
            overview.remindErr += row.remindErrorCount;
        }
        CCheckResultModel file(resultPath);
        // The file is loaded first, so that the overview is added to the saved errors.
        ASSERT_TRUE(file.Load() && file.SetOverview(overview));
    }
    CheckResultItemMap ErrorsOnDisk() const {
        CCheckResultModel file(resultPath);
        CheckResultItemMap errors;
        EXPECT_TRUE(file.Load() && file.GetAllErrorItems(errors));
        return errors;
    }
    std::set<CString> FindingKeys() const {
        // A set, so that it can be compared with the keys in the result file regardless of the
        // order of the findings.
        std::set<CString> keys;
        for (const sample::Finding& finding : host.GetFindings())
            keys.insert(finding.guid);
        return keys;
    }

    BOOL RunOnUIThread(std::function<void()> call, BOOL) override {
        // Runs before the method returns, whether or not the caller asked to wait.
        call();
        return TRUE;
    }
    void SetGuideOpenParam(GuideOpenParam) override {}

    ConnectedService service;
    SampleProject folder;
    // Library and model are built on the host, so it is declared before them and destroyed after
    // them.
    HoldingHost host{folder.Path().ToWide()};
    CKelvoraService library{&host};
    std::shared_ptr<CKelvoraModel> model = std::make_shared<CKelvoraModel>(host, std::vector<std::string>(), "土建");
    CString resultPath;
};

// The main window's part.
struct ExitRecorder : IDlgKelvoraNotify {
    void OnResultWindowBack() override { exits.push_back("back"); }
    void Close() override { exits.push_back("close"); }
    void OnStartCheck() override {}
    void GetStartData(CheckStartData&) override {}
    void OnBackToStart() override {}
    void ShowResultWindow(const std::set<CString>&, const CString&, ResultFilter) override {}
    void OpenResultFile(const CString&) override {}
    void PostToMainWindow(const MSG*) override {}
    void OnRecheck() override {}
    void OnCheckFinished() override {}

    // Holds the exits in the order they came, so a window that reports twice shows up as two
    // entries.
    std::vector<std::string> exits;
};
