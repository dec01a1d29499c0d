#pragma once

#include <windows.h>

#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>
#include <vector>

#include "kelvora/host.h"
#include "result_tree/directors.h"

class CTreeGridRow;

// To the window that owns a result tree: wParam is TRUE when a request to the host begins, FALSE when it is over.
constexpr UINT WM_FIX_BUSY = WM_USER + 500;
// From the dispatcher thread to the grid: wParam lends it the FixJobContext of a finished request.
constexpr UINT WM_FIX_JOB_DONE = WM_USER + 500;

// Where a request came from, and the host's answer.
struct FixJobContext {
    std::string action;
    boost::weak_ptr<CTreeGridRow> row;  // only for the grid's thread
    HWND ownerWindow = nullptr;
    HWND gridWindow = nullptr;
    bool succeeded = false;
    ErrorKeys keys;  // of the errors that the host fixed
};

// One request to locate or fix errors.
struct FixJob {
    IKelvoraHost* host = nullptr;
    CDataArray<ErrorLocatorItem> targets;
    FixJobContext context;
};

// Makes the owner busy and has the dispatcher thread ask the host, which may take long. The answer goes to the grid, if
// that is still there. When the job cannot be posted, the owner is idle again at once.
void PostFixJob(FixJob job);
