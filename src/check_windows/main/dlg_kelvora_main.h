#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "afx/handle.h"
#include "check/kelvora_model.h"
#include "check_windows/main/dlg_kelvora_pre.h"
#include "check_windows/main/dlg_kelvora_run.h"
#include "check_windows/main/kelvora_notify.h"
#include "check_windows/result/dlg_check_result.h"
#include "foundation/lock.h"
#include "side_windows/templates/templet_dialog.h"
#include "side_windows/trust_list/trust_list_close_adapter.h"
#include "skin/buttons.h"
#include "skin/hyper_link.h"
#include "skin/skin_dialog.h"
#include "skin/statics.h"

// The window of one check: the start page and the run page in one place, the template button, the trust link, and
// the close and floor-switch protocol of the check.
//
// The service makes it on the host's thread, and the library's UI thread creates, shows and serves it. The host's
// thread calls only OnPreSwitchFloor, OnEndSwitchFloor and CloseAllWindows, which touch the window only through its
// handle. The object is deleted by its owner, never by itself: Close ends by telling the owner, who may let go of it
// once the handlers on the stack have returned.
class CDlgKelvoraMain : public CSkinDlgBase, public IDlgKelvoraNotify, public IZQTTempletNotify {
    DECLARE_DYNAMIC(CDlgKelvoraMain)

public:
    static constexpr CSize kDefaultSize{615, 552};

    CDlgKelvoraMain(IKelvoraHost& host, std::shared_ptr<CKelvoraModel> model, CWnd* parent);
    ~CDlgKelvoraMain() override;

    // Told, on the UI thread, once Close has ended the check.
    void SetOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }

    // Before the window exists, and again for a re-check of another project.
    void InitCheck(const std::string& projectKey, const std::vector<DllFileInfo>& modules,
                   const Get_TemplateAndBigCategory_Res& recommended);

    // From any thread: true from the moment the window begins to end until ShowAgain makes it again. An ending window
    // still exists, and stays in the WindowStack, until its thread has destroyed it.
    bool IsEnding();

    // On the host's thread, around its floor switches. False when the window no longer exists.
    bool OnPreSwitchFloor();
    bool OnEndSwitchFloor();
    // On the host's thread, for the service's teardown: closes every window of the library, this one last, without
    // asking the user anything.
    void CloseAllWindows();

    // For a tip of the host's assistant panel: the file's outcome, and over it the result window on the tip's error.
    // A file that is gone closes the window.
    void ShowResultFile(const CString& path, const CString& firstText, const CString& secondText);

    // Around the side windows (result window, trust list), which live on the host's thread.
    void HideForChild();
    void ShowAgain();
    void OnTrustListClosed();
    // From the template manager.
    void OnTemplateApplied(const RecommendTemplInfo& applied,
                           const std::vector<KelvoraBigCategoryInfo>& categories) override;
    void OnAppliedTemplateNameChanged(const CString& name) override;

    CDlgKelvoraPre& GetStartPage() { return *m_startPage; }
    CDlgKelvoraRun& GetRunPage() { return *m_runPage; }

    // IDlgKelvoraNotify
    void OnStartCheck() override;
    void GetStartData(CheckStartData& data) override { m_startPage->GetStartData(data); }
    void OnBackToStart() override;
    void ShowResultWindow(const std::set<CString>& bigCategories, const CString& resultFile,
                          ResultFilter filter) override;
    void OpenResultFile(const CString& path) override;
    void OnResultWindowBack() override;
    void Close() override;
    void PostToMainWindow(const MSG* message) override;
    void OnRecheck() override;
    void OnCheckFinished() override { EnableSideLinks(TRUE); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void PostNcDestroy() override;
    void CloseWindow() override;
    void DoHelp() override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    // The messages of the close and floor-switch protocol, and of the rule download.
    static constexpr UINT WM_REENTER_MODAL = WM_USER + 100;
    static constexpr UINT WM_STOP_FOR_EXIT = WM_USER + 101;
    static constexpr UINT WM_END_MAIN_WINDOW = WM_USER + 102;
    static constexpr UINT WM_DOWNLOAD_FAILED = WM_USER + 1627;
    static constexpr UINT WM_ANSWER_QUERY = WM_USER + 27905;

    static void ConfirmExit(HWND window);

    void EnableSideLinks(BOOL enable);
    void UpdateTrustCount();
    void UpdateVersionTexts();
    void ResizeToDefault();
    void EndMainWindow();
    void SetTemplateName(const CString& name);
    void ShowPage(CDialog& shown, CDialog& hidden);
    void EnableHostWindows(BOOL enable);
    // A side window that the host's thread makes for this one, which waits for it. A teardown may destroy this window
    // during the wait, before the host's thread comes to the call: the call then makes nothing.
    struct HostThreadCall {
        std::function<void()> create;
        const CEvent done;
        std::atomic<bool> abandoned = false;
    };

    // Has the host's thread run `create`, which makes and shows a side window and then calls HideForChild, and serves
    // this thread's messages until it has. FALSE, and nothing runs, while another is being made; FALSE too when this
    // window was destroyed meanwhile, and then the caller touches nothing of it but what its lifetime watch allows.
    BOOL CreateOnHostThread(std::function<void()> create);
    void AbandonHostCall();
    // False when the user gave up waiting for the file, or another side window was being made.
    bool OpenResultWindow(const std::set<CString>& bigCategories, const CString& resultFile, ResultFilter filter);

    void OnSize(UINT type, int width, int height);
    void OnTimer(UINT_PTR id);
    bool HasOwnedWindowUp() const;
    void OnTemplateButton();
    void OnTrustLinkClicked(NMHDR* header, LRESULT* result);
    LRESULT OnReenterModal(WPARAM, LPARAM);
    LRESULT StopForExit(WPARAM, LPARAM);
    LRESULT OnEndMainWindow(WPARAM, LPARAM);
    LRESULT OnDownloadFailed(WPARAM, LPARAM);
    LRESULT OnAnswerQuery(WPARAM, LPARAM) { return 1; }

    IKelvoraHost& m_host;
    const std::shared_ptr<CKelvoraModel> m_model;
    std::function<void()> m_onClosed;
    std::unique_ptr<CDlgKelvoraPre> m_startPage;
    std::unique_ptr<CDlgKelvoraRun> m_runPage;
    CRichStatic m_versionText, m_ruleDateText;
    CHyperLink m_trustLink;
    CSkinButton m_templateButton;
    std::string m_projectKey;
    CString m_templateName;
    bool m_modal = false;  // ShowAgain had to create the window and run its own loop
    std::atomic<HWND> m_dialogParent;
    const HWND m_hostMainWindow;
    bool m_stopping = false;
    bool m_closed = false;
    // The host's checking thread disables the host at the end of a floor switch, and the window's end enables it from
    // the window's thread: the lock puts them in order, so that the end has the last word.
    CSLock m_hostEnableLock;
    bool m_ended = false;  // under m_hostEnableLock, until ShowAgain makes the window again
    std::atomic<bool> m_fullTeardown = true;
    std::atomic<bool> m_tearingDown = false;
    ResultWindowPtr m_resultWindow;  // lives on the host's thread
    std::shared_ptr<HostThreadCall> m_hostCall;
    bool m_busy = false;  // a side window is being created on the host's thread
    CTrustListCloseAdapter m_trustListClosed{[this](bool) { OnTrustListClosed(); }};
};
