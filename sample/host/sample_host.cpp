/*
 * Runs the checks of a project's floors on one checking thread and answers the library's calls
 * from other threads, with one mutex over the shared state and one condition variable for its
 * changes. StartCheck puts a new Run in place; CheckLoop then fetches its rules, works through
 * them floor by floor and writes the result file. Pausing, cancelling, starting anew or taking the
 * service away changes that state and notifies, and a rule check that had given up the lock looks
 * at the run again before it counts its outcome. Values given to the library through HandOut stay
 * registered until they are released.
 */
#include "host/sample_host.h"

#include <algorithm>
#include <chrono>

#include "afx/app.h"
#include "afx/date_time.h"
#include "data/sample_data.h"

namespace fs = std::filesystem;
using namespace sample;

namespace {

constexpr char kProjectFile[] = "project.xml";
constexpr char kResultFolder[] = "results";
constexpr char kResultPrefix[] = "check_";
constexpr int kPollMs = 20;

// make_preferred changes a path in place, hence the copy.
std::string ToAnsi(const fs::path& path) {
    return CString(fs::path(path).make_preferred().wstring()).ToStd();
}

// Only picks a name and creates nothing. The number rises from 1 until no such file exists, so a
// second check within the same second gets _2 once the file ending in _1 has been written.
fs::path NewResultPath(const fs::path& projectFolder) {
    const CString stamp = COleDateTime::GetCurrentTime().Format("%Y%m%d_%H%M%S");
    for (int number = 1;; ++number) {
        fs::path path =
            projectFolder / kResultFolder / CString::Formatted("%s%s_%d.xml", kResultPrefix, stamp, number).GetString();
        if (!fs::exists(path))
            return path;
    }
}

CDataArray<DllFileInfo> Modules() {
    return CDataArray<DllFileInfo>({{"SampleHost.exe", "", "1.0.0"}});
}

// Lists each rule key once, in the order of its first finding: findings with the keys A, B, A give
// A with count 2 and B with count 1, while the total stays 3.
GuideCheckResult Summarise(const CheckTally& tally, int uncheckedRules, const fs::path& resultPath) {
    GuideCheckResult result{uncheckedRules > 0, static_cast<unsigned>(tally.ruleCount),
                            uncheckedRules,     static_cast<unsigned>(tally.findings.size()),
                            ToAnsi(resultPath), {}};
    for (const Finding& finding : tally.findings) {
        using NS_KELVORA::RuleErrorInfo;
        if (std::ranges::count(result.findings, finding.rule.ruleKey, &RuleErrorInfo::key) > 0)
            continue;
        RuleErrorInfo info;
        info.key = finding.rule.ruleKey;
        info.name = finding.rule.subCategoryName;
        info.count = std::ranges::count(tally.findings, info.key, [](const Finding& one) { return one.rule.ruleKey; });
        result.findings.Add(info);
    }
    return result;
}

}  // namespace

// The thread is the last member, so it starts when all that CheckLoop uses has been built, and not
// at all when loading throws. The project must have at least one floor.
CSampleHost::CSampleHost(fs::path projectFolder)
    : m_folder(std::move(projectFolder)),
      m_project(Project::Load(m_folder / kProjectFile)),
      m_currentFloor(m_project.floors.front().name),
      m_thread([this] { AfxCallGuarded([this] { CheckLoop(); }); }) {}

CSampleHost::~CSampleHost() {
    {
        // The lock must be given up before the join, because the checking thread needs it to leave
        // its wait. Clearing the service also ends a sleep or a hold that the thread is in.
        const Lock lock(m_lock);
        m_ending = true;
        m_service = nullptr;
        m_changed.notify_all();
    }
    m_thread.join();
}

void CSampleHost::CopySampleProject(const fs::path& folder) {
    fs::create_directories(folder);
    // Throws when the folder already holds a project file, as copy_file does not overwrite by
    // default.
    fs::copy_file(GetSampleDataFolder() / kProjectFile, folder / kProjectFile);
}

// The application's side

void CSampleHost::SetService(IKelvoraService* service) {
    constexpr DWORD kPatienceMs = 2000;
    Lock lock(m_lock);
    m_service = service;
    m_changed.notify_all();
    // Only taking the service away waits, and for two seconds at most. The unsigned subtraction
    // stays right when the tick count wraps round to 0.
    for (const DWORD start = GetTickCount(); !service && m_stepping && GetTickCount() - start < kPatienceMs;) {
        // The step under way needs the lock to finish.
        lock.unlock();
        MSG message;
        // Peeking delivers messages sent from other threads and leaves posted ones in the queue.
        // Without it, a step that sends a message to a window of this thread would wait for this
        // thread, and this thread for the step.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_SENDMESSAGE);
        lock.lock();
    }
    // The step has outlasted the wait, and the caller may now delete the service. SwitchFloor
    // reads this flag before it uses its pointer again.
    if (!service)
        m_switchAbandoned = m_stepping;
}

bool CSampleHost::OpenCheckWindow() {
    // Everything is copied under the lock and the service is called without it: the mutex is not
    // recursive, so a call back into the host would otherwise deadlock.
    Lock lock(m_lock);
    IKelvoraService* const service = m_service;
    const std::string major = m_project.major;
    const CDataArray<DllFileInfo> modules = Modules();
    const CDataArray<std::string> resultFiles(ResultFiles());
    lock.unlock();
    return service && service->StartKelvora(&major, &modules, &resultFiles);
}

void CSampleHost::SetViewObserver(std::function<void()> observer) {
    const Lock lock(m_lock);
    m_viewObserver = std::move(observer);
}

CSampleHost::View CSampleHost::GetView() const {
    const Lock lock(m_lock);
    // The current floor may be missing from the project, since ShowFloor takes any name and an
    // edit can remove floors. The view then gets an empty floor.
    const auto floor = std::ranges::find(m_project.floors, m_currentFloor, &Floor::name);
    return {m_project.info.projectName, FloorNames(), floor != m_project.floors.end() ? *floor : Floor(), m_selectedId};
}

void CSampleHost::ShowFloor(const std::string& name) {
    const Lock lock(m_lock);
    m_currentFloor = name;
    NotifyView();
}

// Scripting and looking on

void CSampleHost::SetOptions(const HostOptions& options) {
    const Lock lock(m_lock);
    m_options = options;
}

void CSampleHost::EditProject(const std::function<void(Project&)>& edit) {
    const Lock lock(m_lock);
    // The edit runs under the lock, so it must not call the host's own methods. A rule being
    // checked works on a copy of its floor and does not see the change.
    edit(m_project);
    NotifyView();
}

void CSampleHost::Hold(HostPoint point) {
    // Takes effect when the host next reaches the point; a thread already past it goes on.
    const Lock lock(m_lock);
    m_holds.insert(point);
}

bool CSampleHost::IsHeldAt(HostPoint point) const {
    const Lock lock(m_lock);
    return m_heldAt.contains(point);
}

void CSampleHost::Release(HostPoint point) {
    const Lock lock(m_lock);
    m_holds.erase(point);
    m_changed.notify_all();
}

ProjectCheckInfo CSampleHost::GetCheckInfo() const {
    const Lock lock(m_lock);
    return m_project.info;
}

HostCheckState CSampleHost::GetCheckState() const {
    const Lock lock(m_lock);
    return m_run->state;
}

std::vector<Finding> CSampleHost::GetFindings() const {
    const Lock lock(m_lock);
    return m_run->tally.findings;
}

std::vector<KelvoraRuleData> CSampleHost::GetRules() const {
    const Lock lock(m_lock);
    return m_run->rules;
}

std::string CSampleHost::GetResultPath() const {
    const Lock lock(m_lock);
    return ToAnsi(m_run->resultPath);
}

std::vector<std::string> CSampleHost::GetCalls() const {
    const Lock lock(m_lock);
    return m_calls;
}

int CSampleHost::GetUnreleasedCount() const {
    const Lock lock(m_lock);
    // TakeBack also counts a null pointer as a wrong release, so releasing the same variable twice
    // shows up here.
    return static_cast<int>(m_handedOut.size()) + m_wrongReleases;
}

// The library's side

void CSampleHost::StartCheck(const CDataArray<std::string>* floors, const CDataArray<NamedStringList>* components,
                             bool* resume) {
    const Lock lock(m_lock);
    m_calls.emplace_back(*resume ? "Continue" : "Start");
    if (!*resume) {
        // A step may still hold the old run. Ending that run makes the step drop its outcome, and
        // a new object keeps it from touching the new check.
        EndRun();
        m_run = std::make_shared<Run>(kHostCheckRunning);
        // Names that the project does not know are left out. If none remains, the check finishes
        // as soon as its rules are there.
        std::ranges::copy_if(*floors, std::back_inserter(m_run->floors),
                             [this](const std::string& name) { return m_project.FindFloor(name); });
        ArrayToVector(*components, m_run->scope);
        m_run->resultPath = NewResultPath(m_folder);
    }
    // A resumed run keeps its step and tally, so it goes on with the first rule whose outcome was
    // not counted.
    m_run->paused = false;
    m_changed.notify_all();
}

// The library completes the result file as soon as this returns, so it is written here and not by the checking thread,
// which may be waiting for the library.
void CSampleHost::StopCheck(bool* cancel) {
    const Lock lock(m_lock);
    m_calls.emplace_back(*cancel ? "Cancel" : "Pause");
    // A paused or finished run has its file already, so cancelling after a pause does not write it
    // again.
    if (m_run->IsActive())
        WriteResult(*m_run);
    m_run->paused = true;
    if (*cancel)
        EndRun();
    m_changed.notify_all();
}

void CSampleHost::QuitCheck() {
    const Lock lock(m_lock);
    m_calls.emplace_back("Quit");
    // Unlike StopCheck, this writes no result.
    EndRun();
}

int CSampleHost::GetCheckProgress(int* percent, std::string** floorName, CDataArray<CategoryProgress>** categories) {
    // With 2 floors, 5 rules and 3 steps done, the progress is 100 * 3 / 10 = 30 percent. The
    // lower bound of 1 avoids a division by zero before the rules have arrived.
    const Lock lock(m_lock);
    *percent = static_cast<int>(100 * m_run->step / std::max<size_t>(m_run->StepCount(), 1));
    *floorName = HandOut(m_run->floorName);
    *categories = HandOut(CDataArray(m_run->tally.categories));
    return m_run->state;
}

void CSampleHost::GetCheckCounts(int* subCategories, int* checkedItems) {
    const Lock lock(m_lock);
    *subCategories = m_run->tally.ruleCount;
    *checkedItems = m_run->tally.checkedItems;
}

bool CSampleHost::DoErrorAction(const std::string* action, const CDataArray<ErrorLocatorItem>* targets,
                                CDataArray<std::string>** messages) {
    Lock lock(m_lock);
    m_calls.push_back(*action);
    // The wait gives up the lock, so options and model are read only after it. A failed action
    // leaves the messages pointer as it was.
    WaitWhileHeld(lock, HostPoint::ErrorAction);
    if (m_options.failErrorActions)
        return false;

    // Tells whether a target's component is on some floor, not whether anything was repaired; the
    // keys of repaired targets go into the messages. With several targets the last one found
    // decides the floor and the selection.
    bool found = false;
    std::vector<std::string> fixed;
    for (const ErrorLocatorItem& target : *targets) {
        const auto& [key, type, argument] = target.locator;
        if (const Floor* const floor = m_project.FloorOf(ComponentIdOf(argument))) {
            found = true;
            m_currentFloor = floor->name;
            m_selectedId = ComponentIdOf(argument);
        }
        if (*action != kActionLocate && Repair(m_project, type, argument))
            fixed.push_back(key);
    }
    NotifyView();
    *messages = HandOut(CDataArray(std::move(fixed)));
    return found;
}

void CSampleHost::GetResultFilePath(std::string** path) {
    const Lock lock(m_lock);
    *path = HandOut(ToAnsi(m_run->resultPath));
}

void CSampleHost::GetCheckScope(const std::string* major, CDataArray<std::string>** floors,
                                CDataArray<NamedStringList>** components) {
    const Lock lock(m_lock);
    // For another major both pointers are left untouched.
    if (*major != m_project.major)
        return;
    *floors = HandOut(CDataArray(FloorNames()));
    *components = HandOut(CDataArray(m_project.ComponentClasses()));
}

bool CSampleHost::CompareSortText(int sortKey, const std::string* a, const std::string* b) {
    // Floors compare by their leading number and then by text, so "2F" comes before "10F"; with
    // another sort key both numbers are 0 and "10F" comes first. Text without a number counts as
    // 0.
    const auto rank = [sortKey](const std::string& text) {
        return std::pair(sortKey == kSortByFloor ? std::atoi(text.c_str()) : 0, std::string_view(text));
    };
    return rank(*a) < rank(*b);
}

void CSampleHost::GetCurrentFloor(std::string** floorName) {
    const Lock lock(m_lock);
    *floorName = HandOut(m_currentFloor);
}

void CSampleHost::WaitCheckingThreadStop() {
    Lock lock(m_lock);
    // A step may still be inside the library when this returns, but the run is no longer active.
    m_changed.wait(lock, [this] { return !m_run->IsActive(); });
}

void CSampleHost::GetProjectKey(std::string** major) {
    const Lock lock(m_lock);
    *major = HandOut(m_project.major);
}

void CSampleHost::GetProjectFiles(CDataArray<DllFileInfo>** dllInfos, CDataArray<std::string>** resultFiles) {
    const Lock lock(m_lock);
    *dllInfos = HandOut(Modules());
    *resultFiles = HandOut(CDataArray(ResultFiles()));
}

void CSampleHost::GetProjectFolder(std::string** folder) {
    const Lock lock(m_lock);
    *folder = HandOut(ToAnsi(m_folder));
}

void CSampleHost::GetProjectCheckInfo(ProjectCheckInfo** info) {
    const Lock lock(m_lock);
    *info = m_options.withoutCheckInfo ? nullptr : HandOut(m_project.info);
}

void CSampleHost::SetCurrentTemplate(const int* templateCategory, const int* templateId) {
    const Lock lock(m_lock);
    m_calls.emplace_back("Template");
    m_project.info.templateCategory = *templateCategory;
    m_project.info.templateId = *templateId;
}

// The guide checks the current floor, on the calling thread.
int CSampleHost::RunGuideCheck(const std::string*, const CDataArray<KelvoraRuleData>* rules, int,
                               GuideCheckResult** out) {
    Lock lock(m_lock);
    m_calls.emplace_back("Guide");
    IKelvoraService* const service = m_service;
    const Floor* const current = m_project.FindFloor(m_currentFloor);
    // Leaves the result pointer untouched in each of these cases. The answer is 1 only for the
    // option that asks for success without a result, and otherwise 0.
    if (!service || !current || m_options.failGuideCheck || m_options.withoutGuideResult)
        return m_options.withoutGuideResult;

    // Copied because the model may be edited while the lock is given up below.
    const Floor floor = *current;
    // No other thread knows this run until it becomes m_run, so it can be filled without the lock.
    // Being finished from the start, it is never picked up by the checking thread.
    const auto run = std::make_shared<Run>(kHostCheckFinished);
    run->scope = m_project.ComponentClasses();
    // Of 5 rules with a limit of 3, the first 3 are checked.
    run->rules.assign(rules->begin(), rules->begin() + std::min(rules->GetCount(), m_options.guideRuleLimit));
    run->floorName = floor.name;
    run->resultPath = m_folder / kResultFolder / "guide.xml";
    run->tally.Expect(run->rules);
    lock.unlock();
    for (const KelvoraRuleData& rule : run->rules)
        run->tally.Add(rule.rule, CheckRule(*service, rule, floor, run->scope));
    run->tally.Finish();

    lock.lock();
    // The guide's run takes the place of a full check, which ends here if it was still running.
    EndRun();
    m_run = run;
    WriteResult(*run);
    *out = HandOut(Summarise(run->tally, rules->GetCount() - run->tally.ruleCount, run->resultPath));
    return 1;
}

// The checking thread

void CSampleHost::CheckLoop() {
    Lock lock(m_lock);
    for (;;) {
        // SetService sees m_stepping as false only when the wait below gives up the lock, which
        // happens when there is no step to take.
        m_stepping = m_switchAbandoned = false;
        m_changed.wait(lock, [this] { return m_ending || m_run->IsActive(); });
        if (m_ending)
            return;
        m_stepping = true;
        // Keeps the run alive, with the floor name and rules that a step refers to, when another
        // thread replaces m_run meanwhile.
        const std::shared_ptr<Run> run = m_run;
        if (!m_service) {
            EndRun();
        } else if (!run->hasAllRules) {
            FetchRules(lock, *run);
        } else if (run->step == run->StepCount()) {
            // This case comes before the division by the number of rules, so an empty rule list
            // finishes the check here.
            run->tally.Finish();
            WriteResult(*run);
            run->state = kHostCheckFinished;
            m_changed.notify_all();
        } else if (const std::string& floor = run->floors[run->step / run->rules.size()]; floor != m_currentFloor) {
            // With 3 rules, steps 0 to 2 belong to the first floor and 3 to 5 to the second.
            // ShowFloor or an error action can change the current floor between rules, so it is
            // compared before each one. Switching does not advance the step.
            SwitchFloor(lock, floor);
        } else {
            CheckNextRule(lock, *run);
        }
    }
}

void CSampleHost::FetchRules(Lock& lock, Run& run) {
    IKelvoraService& service = *m_service;
    lock.unlock();
    CDataArray<KelvoraRuleData>* list = nullptr;
    const int state = service.GetRuleList(&list);
    // The contents are moved out, but the list itself goes back to the service that supplied it.
    std::vector<KelvoraRuleData> rules(std::move_iterator(list->begin()), std::move_iterator(list->end()));
    service.ReleaseRuleList(&list);
    lock.lock();

    // Lists from several calls add up. They are kept even if the run was paused meanwhile, so that
    // it has them when it resumes.
    std::ranges::move(rules, std::back_inserter(run.rules));
    if (state == kDownloadFinished) {
        run.hasAllRules = true;
        run.tally.Expect(run.rules);
    } else if (state == kDownloadFailed) {
        run.state = kHostCheckIdle;
        m_changed.notify_all();
    } else {
        // The loop then asks again, unless the run has stopped.
        Sleep(lock, run, kPollMs);
    }
}

void CSampleHost::SwitchFloor(Lock& lock, const std::string& name) {
    IKelvoraService* const service = m_service;
    lock.unlock();
    service->PreSwitchFloor();
    lock.lock();

    m_currentFloor = name;
    NotifyView();
    WaitWhileHeld(lock, HostPoint::FloorSwitch);
    // After SetService has given up waiting, the pointer may refer to a deleted service. Otherwise
    // the switch is completed even if the run was paused in between.
    if (!m_switchAbandoned) {
        lock.unlock();
        service->EndSwitchFloor();
        lock.lock();
    }
}

void CSampleHost::CheckNextRule(Lock& lock, Run& run) {
    // Needs a step below StepCount, so there is at least one rule. With 3 rules on 2 floors, step
    // 4 is the second rule of the second floor, which is also the last.
    const size_t floorIndex = run.step / run.rules.size();
    const KelvoraRuleData& rule = run.rules[run.step % run.rules.size()];
    run.floorName = run.floors[floorIndex];
    run.tally.Begin(rule.rule, floorIndex + 1 == run.floors.size());
    if (floorIndex > 0)
        WaitWhileHeld(lock, HostPoint::SecondFloor, &run);
    Sleep(lock, run, m_options.stepDelayMs);
    // The waits above give up the lock. Returning without advancing the step leaves this rule to
    // be checked after a resume.
    if (!run.IsActive() || !m_service)
        return;

    IKelvoraService& service = *m_service;
    const Floor* const found = m_project.FindFloor(run.floorName);
    // A floor that has been removed since the start is checked as an empty one. The rule and the
    // scope need no copy, as they no longer change at this stage.
    const Floor floor = found ? *found : Floor();
    lock.unlock();
    RuleOutcome outcome = CheckRule(service, rule, floor, run.scope);
    lock.lock();
    if (run.IsActive()) {
        run.tally.Add(rule.rule, std::move(outcome));
        ++run.step;
    }
}

void CSampleHost::Sleep(Lock& lock, const Run& run, int milliseconds) {
    // Stopping the run or removing the service cuts the sleep short.
    if (milliseconds > 0)
        m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [&] { return !run.IsActive() || !m_service; });
}

void CSampleHost::WaitWhileHeld(Lock& lock, HostPoint point, const Run* run) {
    // If the point is not held, the lock is never given up between insert and erase, so IsHeldAt
    // reports only a thread that is really waiting.
    m_heldAt.insert(point);
    m_changed.wait(lock, [&] { return !m_holds.contains(point) || !m_service || (run && !run->IsActive()); });
    m_heldAt.erase(point);
}

void CSampleHost::EndRun() {
    // A finished run keeps its state; a paused one counts as running and becomes idle.
    if (m_run->state == kHostCheckRunning)
        m_run->state = kHostCheckIdle;
    m_changed.notify_all();
}

void CSampleHost::WriteResult(const Run& run) const {
    // When this fails the library finds no file, and copes with that.
    WriteResultFile(run.resultPath, m_options.resultVersion, run.tally.findings);
}

void CSampleHost::NotifyView() const {
    if (m_viewObserver)
        m_viewObserver();
}

std::vector<std::string> CSampleHost::FloorNames() const {
    std::vector<std::string> names;
    std::ranges::transform(m_project.floors, std::back_inserter(names), &Floor::name);
    return names;
}

std::vector<std::string> CSampleHost::ResultFiles() const {
    std::vector<std::string> paths;
    std::error_code noFolder;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder / kResultFolder, noFolder)) {
        // The prefix keeps the guide's own result file out of the list.
        if (entry.path().filename().string().starts_with(kResultPrefix) && entry.path().extension() == ".xml")
            paths.push_back(ToAnsi(entry.path()));
    }
    // The newest first: the library keeps this order among results of the same second.
    std::ranges::sort(paths, std::greater());
    return paths;
}
