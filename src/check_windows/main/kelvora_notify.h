#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "afx/cstring.h"
#include "check_windows/result/result_loader.h"
#include "kelvora/records.h"
#include "records/rule_records.h"

// One check category as the user left it on the start page.
struct CategoryChoice {
    KelvoraBigCategoryInfo category;
    BOOL ticked = FALSE;
};

// What a check starts with: the template, the categories, the host's modules and the scope.
struct CheckStartData {
    int templateId = 0;
    std::vector<CategoryChoice> choices;
    std::vector<DllFileInfo> modules;
    std::vector<std::string> floors;
    std::vector<NamedStringList> components;
};

// What the pages of the main window, and the windows that it opens, ask of it. All on the library's UI thread.
class IDlgKelvoraNotify {
public:
    virtual void OnStartCheck() = 0;
    virtual void GetStartData(CheckStartData& data) = 0;
    virtual void OnBackToStart() = 0;
    // An empty set of big categories stands for all of them.
    virtual void ShowResultWindow(const std::set<CString>& bigCategories, const CString& resultFile,
                                  ResultFilter filter) = 0;
    virtual void OpenResultFile(const CString& path) = 0;
    virtual void OnResultWindowBack() = 0;
    virtual void Close() = 0;
    // Escape, which a page hands on.
    virtual void PostToMainWindow(const MSG* message) = 0;
    virtual void OnRecheck() = 0;
    virtual void OnCheckFinished() = 0;

protected:
    ~IDlgKelvoraNotify() = default;
};

// What the tool bars of the run page ask of it.
class IDlgKelvoraRunNotify {
public:
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    // `keep`: the check is over or has failed, and is neither cancelled nor saved.
    virtual void OnStop(BOOL keep) = 0;
    virtual void OnViewResult() = 0;
    virtual void OnRecheck() = 0;
    virtual void OnForwardMessage(const MSG* message) = 0;
    virtual void OnViewResultFiltered(ResultFilter filter) = 0;

protected:
    ~IDlgKelvoraRunNotify() = default;
};

// Enter goes nowhere, and Escape to `escape`, which hands it to the main window, from every page and tool bar. True
// when the message was taken.
bool TakePageKeys(const MSG* message, const std::function<void(const MSG*)>& escape);
