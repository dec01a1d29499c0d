/*
 * Measures the result window as a user meets it: opening it, working in its tree, hiding trusted
 * errors and the memory it takes. A Project supplies the files, the host and the model, and an
 * OpenWindow on it is a real, painted window. Growth runs one operation on windows of 100,000 and
 * 10,000 errors, after an untimed step that puts the window into the state the operation needs.
 * The other figures compare with reading or saving the file alone, or divide a memory peak by the
 * number of errors.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx/app.h"
#include "bench/bench.h"
#include "check/check_state.h"
#include "check/kelvora_model.h"
#include "check_windows/result/dlg_check_result.h"
#include "models/trust/trust_error_set.h"
#include "resources/module.h"
#include "resources/result_window.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/trust_error_item.h"
#include "support/installation.h"
#include "support/large_result_file.h"
#include "support/wait.h"

namespace {

constexpr int kErrors = 100'000;
constexpr int kFewerErrors = 10'000;
constexpr int kMatchSteps = 20;

// Fixes whatever it is asked to. It answers as the sample host does, through a vector, since adding to the array one
// by one would take the host time that grows with the square of the errors.
struct FixingHost : CSampleHost {
    using CSampleHost::CSampleHost;

    bool DoErrorAction(const std::string*, const CDataArray<ErrorLocatorItem>* targets,
                       CDataArray<std::string>** fixed) override {
        std::vector<std::string> keys;
        keys.reserve(targets->GetCount());
        for (const ErrorLocatorItem& target : *targets)
            keys.push_back(target.locator.key);
        *fixed = new CDataArray<std::string>(std::move(keys));
        return true;
    }
    // Clears the caller's pointer as it deletes, so a second call with the same pointer does
    // nothing.
    void ReleaseStringList(CDataArray<std::string>** list) override { delete std::exchange(*list, nullptr); }
};

// A result file of some size in a project of its own, with a trust list there.
struct Project {
    // The members are ready before the body runs: the host is made from the folder and the model
    // from the host, so their order must stay.
    explicit Project(int errors) : errorCount(errors) {
        WriteLargeResultFile(resultPath, errors);
        SetKelvoraModel(model);
    }
    // Withdraws the model before the members, and with them the host that it was made with, are
    // destroyed.
    ~Project() { SetKelvoraModel(nullptr); }

    const int errorCount;
    SampleProject folder;
    FixingHost host{folder.Path().ToWide()};
    const std::shared_ptr<CKelvoraModel> model =
        std::make_shared<CKelvoraModel>(host, std::vector<std::string>(), "土建");
    const CString resultPath = folder / "result.xml";
    const CString sortConf = folder / "sort_conf.xml";
    // Those of the tree that a re-sort made.
    CheckResultItemMap sortedItems;
};

// The real window, open on the project's file and painted.
class OpenWindow {
public:
    // Host, file and sort settings are given before Create, so that the window has them while it
    // opens. The final UpdateWindow makes the first painting part of the constructor, and so of
    // the time that openVsRead takes.
    explicit OpenWindow(Project& project) : m_window(std::make_unique<CDlgCheckResult>(nullptr)) {
        m_window->SetHost(&project.host);
        m_window->SetResultFile(project.resultPath, {});
        m_window->SetSortConfPath(project.sortConf);
        // Has to live through Create, which looks up the dialog's template.
        const CAutoSetResHandle resources;
        Require(m_window->Create(IDD_CHECK_RESULT, nullptr), "the window opens");
        m_window->ShowWindow(SW_SHOW);
        m_window->UpdateWindow();
    }
    // Destroys the window while the object behind it still exists; the pointer deletes that
    // afterwards.
    ~OpenWindow() { m_window->DestroyWindow(); }

    CDlgCheckResult& Window() { return *m_window; }
    CResultTreeGrid& Grid() { return m_window->GetGrid(); }
    void Paint() {
        Grid().RedrawNow();
        m_window->UpdateWindow();
    }

private:
    std::unique_ptr<CDlgCheckResult> m_window;
};

// The request to open the window to the first painted tree, over reading the file.
const Figure openVsRead("window.open_vs_read", 3, [] {
    Project project(kErrors);
    const Trial open = [&] {
        // Declared outside the timed part, so that neither the check nor the closing of the window
        // is measured.
        std::unique_ptr<OpenWindow> window;
        const double seconds = Seconds([&] { window = std::make_unique<OpenWindow>(project); });
        Require(window->Grid().GetRootNode().CollectLeaves().size() == kErrors, "every error is in the tree");
        return seconds;
    };
    const Trial read = [&] {
        CCheckResultModel file(project.resultPath);
        CheckResultItemMap items;
        const double seconds = Seconds([&] { Require(file.Load() && file.GetAllErrorItems(items), "the file loads"); });
        Require(std::ssize(items) == kErrors, "all errors are read");
        return seconds;
    };
    return MedianRatio(open, read);
});

using Operation = std::function<void(OpenWindow& window, Project& project)>;

// Starting from -1 makes sure of a first round. It ends with the round that adds no row, so one
// step more is taken than there are levels to open.
void ExpandFully(OpenWindow& window, Project&) {
    for (int before = -1; window.Grid().GetRowCount() != before;) {
        before = window.Grid().GetRowCount();
        window.Grid().ExpandOneLevel();
    }
    window.Paint();
}

void SearchAndStep(OpenWindow& window, Project&) {
    // More matches than steps, so that each of the 20 calls of Next has another one to go to, and
    // Prev as many to go back to.
    Require(window.Window().Search("轴1") > kMatchSteps, "the search finds");
    for (int step = 0; step < kMatchSteps; ++step)
        Require(window.Window().Next(), "a next match");
    for (int step = 0; step < kMatchSteps; ++step)
        Require(window.Window().Prev(), "a previous match");
    // The next trial uses the same window, so the search must not be left standing.
    window.Window().Reset();
    window.Paint();
}

// Reads the file anew, and as the whole function is timed, the reading counts as part of the
// re-sort.
void Resort(OpenWindow& window, Project& project) {
    CheckResultItemMap items;
    CCheckResultModel file(project.resultPath);
    Require(file.Load() && file.GetAllErrorItems(items), "the file loads");
    window.Grid().BuildTree(items, {kLevelFloor, kLevelSubComponent, kLevelBigCategory, kLevelSubCategory}, false,
                            false);
    // The tree makes its errors from the items when it needs them; the last tree's go with the last items.
    std::swap(project.sortedItems, items);
    window.Paint();
}

// The trust cell of the first top-level group, looked up again at each call instead of being kept.
// There must be at least one group.
CTrustErrorItem& TopToggle(OpenWindow& window) {
    return *window.Grid().GetRootNode().GetChildren().front()->GetItem<CTrustErrorItem>(kTrustColumn);
}

void TrustTopGroup(OpenWindow& window, Project&) {
    TopToggle(window).TrustError();
    window.Paint();
}

void HideAndShowIgnored(OpenWindow& window, Project&) {
    window.Window().HideIgnoredItems(TRUE);
    window.Paint();
    window.Window().HideIgnoredItems(FALSE);
    window.Paint();
}

void BatchFixAll(OpenWindow& window, Project&) {
    for (const TreeNodePtr& group : window.Grid().GetRootNode().GetChildren()) {
        CGridFixItem& cell = *group->GetItem<CGridFixItem>(kFixColumn);
        cell.FixOrBatchFix();
        // The fixing may go on after the call has returned. The next group has to wait until this
        // one is marked and the window takes input again.
        Require(WaitUntil([&] { return cell.IsFixed() && window.Window().IsWindowEnabled(); }), "a fixed group");
    }
    window.Paint();
}

// Runs the operation on a window of each size, which `prepare` readies, and answers the ratio of their times.
double Growth(const Operation& operation, const Operation& prepare, bool freshWindow) {
    Project large(kErrors), small(kFewerErrors);
    // Declared after the projects, so that the windows are destroyed first: their trees still use
    // the items, files and host of the projects.
    std::unique_ptr<OpenWindow> largeWindow, smallWindow;
    const auto trial = [&](Project& project, std::unique_ptr<OpenWindow>& window) -> Trial {
        // Holds references to the project and window of Growth, which outlive the trials, but
        // copies of the operation and its preparation.
        return [&, operation, prepare, freshWindow] {
            if (!window || freshWindow) {
                // Closes the old window before its file is written anew.
                window.reset();
                if (freshWindow)  // without the marks of the last trial
                    WriteLargeResultFile(project.resultPath, project.errorCount);
                window = std::make_unique<OpenWindow>(project);
            }
            // An operation given as {} is an empty function, which tests false, so nothing is
            // prepared.
            if (prepare)
                prepare(*window, project);
            return Seconds([&] { operation(*window, project); });
        };
    };
    return MedianRatio(trial(large, largeWindow), trial(small, smallWindow), 7);
}

const Figure opsGrowth("window.ops_growth", 15, [] {
    // Closes levels until only the top groups are left, so that each expansion starts from the
    // same rows.
    const auto collapse = [](OpenWindow& window, Project&) {
        while (window.Grid().GetRowCount() > static_cast<int>(window.Grid().GetRootNode().GetChildren().size()))
            window.Grid().CollapseOneLevel();
    };
    // Trusting the top group has work to do only if it is not yet trusted, which it is after the
    // first trial. The test keeps the very first one, on an untouched group, from undoing nothing.
    const auto untrust = [](OpenWindow& window, Project&) {
        if (TopToggle(window).IsTrusted())
            TopToggle(window).UntrustError();
    };
    // Hiding needs something trusted to hide. The trust stays from trial to trial, so this acts
    // only when it is missing.
    const auto trust = [](OpenWindow& window, Project&) {
        if (!TopToggle(window).IsTrusted())
            TopToggle(window).TrustError();
    };
    const struct {
        const char* name;
        Operation operation, prepare;
        bool freshWindow;
    } operations[] = {
        {"expand", ExpandFully, collapse, false},
        {"search", SearchAndStep, {}, false},
        {"re-sort", Resort, {}, false},
        {"trust", TrustTopGroup, untrust, false},
        {"hide", HideAndShowIgnored, trust, false},
        {"batch fix", BatchFixAll, {}, true},
    };
    double worst = 0;
    for (const auto& [name, operation, prepare, freshWindow] : operations) {
        // Ten times the errors may take 15 times as long in each operation. The largest of the
        // ratios is the figure; the lines printed here tell which operation it came from.
        const double growth = Growth(operation, prepare, freshWindow);
        std::printf("  %s %.1f\n", name, growth);
        worst = std::max(worst, growth);
    }
    return worst;
});

// Ticking and unticking "隐藏忽略" in a window fully opened on errors of which every tenth is trusted, a click each,
// over saving the file alone as often: the window saves the file at each click.
const Figure hideVsSave("window.hide_vs_save", 1.5, [] {
    constexpr int kTrustedEvery = 10;
    Project project(kErrors);
    // Stays loaded to the end, as the trial that only saves uses it again.
    CCheckResultModel file(project.resultPath);
    CheckResultItemMap items;
    Require(file.Load() && file.GetAllErrorItems(items), "the file loads");
    {
        // The list must be saved before the window opens, so that the window finds the trusted
        // errors from the start. The block gives up its share of the set by then.
        const std::shared_ptr<CTrustErrorSet> trusted = GetTrustErrorSet(project.model->GetTrustListPath());
        int index = 0;
        for (const auto& [key, item] : items) {
            // Takes the items at 0, 10, 20 and so on, 10,000 of the 100,000.
            if (index++ % kTrustedEvery == 0)
                trusted->AddError(item);
        }
        Require(trusted->Commit(), "the trust list saves");
    }
    OpenWindow window(project);
    ExpandFully(window, project);
    const int rows = window.Grid().GetRowCount();
    // The time of the last write, whose two halves compare as a pair. If it differs after the
    // clicks, the file was written.
    const auto written = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        Require(GetFileAttributesExA(project.resultPath, GetFileExInfoStandard, &data), "the file is there");
        return std::pair(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    };
    const Trial click = [&] {
        const auto before = written();
        const double seconds = Seconds([&] {
            window.Window().HideIgnoredItems(TRUE);
            window.Paint();
            // More than 5000 rows must go, half the number of trusted errors, which leaves a wide
            // margin. The check stands between the two clicks because the second brings the rows
            // back.
            Require(window.Grid().GetRowCount() < rows - kErrors / kTrustedEvery / 2, "the trusted rows go");
            window.Window().HideIgnoredItems(FALSE);
            window.Paint();
        });
        Require(window.Grid().GetRowCount() == rows, "the trusted rows come back");
        Require(written() != before, "the window saves the file");
        return seconds;
    };
    // Saves twice, since the click trial both hides and shows and the window saves at each.
    // Comparing with one save would double the ratio.
    const Trial save = [&] { return Seconds([&] { Require(file.Save() && file.Save(), "the file saves"); }); };
    return MedianRatio(click, save);
});

const Figure bytesPerError("window.bytes_per_error", 4000, [] {
    // Made before the measuring starts, so that writing the file and setting up the host belong to
    // the level from which the growth is counted.
    Project project(kErrors);
    const double bytes = PeakMemoryOf([&] {
        // The window closes before the work ends, so the peak rests on the samples taken while it
        // was open. 4000 bytes an error allow 400 million in all.
        OpenWindow window(project);
        ExpandFully(window, project);
    });
    return bytes / kErrors;
});

}  // namespace
