/*
 * Opens the result window from the main window, either for a filter on a known result or for a
 * result file given by its path. Both routes meet in OpenResultWindow, which reports whether the
 * window came up. The file route tries the file beforehand and uses that report to decide whether
 * the main window must be shown again.
 */
#include "afx/app.h"
#include "check/check_state.h"
#include "check_windows/main/dlg_kelvora_main.h"
#include "foundation/log.h"
#include "foundation/window_util.h"
#include "models/results/result_model.h"
#include "net/guide_mgr.h"
#include "resources/module.h"
#include "resources/result_window.h"

// The result window, made here and created on the host's thread.

bool CDlgKelvoraMain::OpenResultWindow(const std::set<CString>& bigCategories, const CString& resultFile,
                                       ResultFilter filter) {
    if (m_busy)
        return false;
    // The old window goes before the new one is built; the reset below alone would construct the
    // second while the first still existed.
    m_resultWindow.reset();
    {
        const CAutoSetResHandle resources;
        m_resultWindow.reset(new CDlgCheckResult(this));
    }
    CDlgCheckResult& window = *m_resultWindow;
    window.SetDlgResHandle(GetOwnModuleHandle());
    // The filter, file and notify target are set before Create, since the file is read within it:
    // a load that is given up leaves Create as an exception.
    window.SetResultFilter(filter);
    window.SetResultFile(resultFile, bigCategories);
    window.SetHost(&m_host);
    window.SetNotify(this);

    bool opened = false;
    // The lambda works on locals by reference and sets the return value, so it has to have run by
    // the time this call returns.
    CreateOnHostThread([&] {
        try {
            const CAutoSetResHandle resources;
            window.Create(IDD_CHECK_RESULT, GetHostMainWindow());
        } catch (const CResultLoadCancelled&) {
            CLog4C::LogInfo("[INFO]: The result window was given up while it read %s.", resultFile);
            return;
        }
        const CRect around = GetWindowRect();
        window.PlaceWindow(&around);
        window.ShowWindow(SW_SHOW);
        HideForChild();
        // Reached only when Create has not thrown, so a load given up returns false and
        // HideForChild has not run.
        opened = true;
    });
    return opened;
}

void CDlgKelvoraMain::ShowResultWindow(const std::set<CString>& bigCategories, const CString& resultFile,
                                       ResultFilter filter) {
    OpenResultWindow(bigCategories, resultFile, filter);
}

void CDlgKelvoraMain::ShowResultFile(const CString& path, const CString& firstText, const CString& secondText) {
    // A temporary model tries the file first, so one that does not load ends in a message and a
    // close, with no result window made.
    if (!CCheckResultModel(path).Load()) {
        MessageBox("结果文件被非法删除");
        return Close();
    }
    OpenResultFile(path);
    // Watched from before the opening, because members may be read afterwards only while this
    // object exists. For that reason expired() is tested ahead of m_tearingDown.
    const auto lifetime = WatchLifetime();
    // Given up: this window, made hidden for the tip, is all that the user can go on with, unless it has gone too.
    if (!OpenResultWindow({}, path, ResultFilter::All)) {
        if (!lifetime.expired() && !m_tearingDown)
            ShowAgain();
        return;
    }
    m_resultWindow->SelectError(firstText, secondText);
    NS_TAVRUN_GUIDE::CTavrunGuideMgrCreator::GetTavrunGuideMgr()->CloseTip(kGuideTipFindings);
}
