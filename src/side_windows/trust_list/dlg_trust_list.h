#pragma once

#include <memory>

#include "afx/combo_box.h"
#include "grid/tab_bar.h"
#include "models/trust/trust_rule_data.h"
#include "result_tree/result_tree_grid.h"
#include "side_windows/trust_list/trust_list_notify.h"
#include "side_windows/trust_list/trust_tree_grid.h"
#include "skin/buttons.h"
#include "skin/scroll_wnd.h"
#include "skin/skin_dialog.h"
#include "skin/statics.h"

class CTrustErrorSet;

// The project's trust list, for the user to review and change: the trusted errors, and the rules of the newest result
// with what of them is trusted. Changes are kept apart until OK, and dropped on cancel.
//
// A modeless window of the host's main thread. Make it with new, call the setters, then Create and show it; from the
// moment its window exists it deletes itself when that has gone, once it has told its close notify. While it is open
// the host's trust queries still answer from what was saved before.
class CDlgTrustList : public CSkinDlgBase,
                      public ITabBarNotify,
                      public ITrustRuleDirector,
                      public IResultFileManageDirector,
                      public IRestoreWindowDirector {
    DECLARE_DYNAMIC(CDlgTrustList)

public:
    enum Tab : int { kErrorTab, kRuleTab };

    explicit CDlgTrustList(CWnd* parent);

    // The newest result file of the project, whose rules the rules tab shows.
    void SetResultFilePath(const CString& path) { m_ruleData.SetResultFilePath(path); }
    void SetTrustListPath(const CString& path);
    void SetTrustListVersion(const CString& version);
    // Not owned. The host sorts the trees and carries out the locate requests of the errors tab.
    void SetCallback(IKelvoraHost* host) { m_host = host; }
    // Not owned; it must outlive the window.
    void SetCloseNotify(ITrustListCloseNotify* notify) { m_closeNotify = notify; }

    // Whether some error was trusted or taken off the list.
    BOOL IsListChanged() const { return m_listChanged; }

    // The directors' calls, from the grids.
    void OnTabChanged(int index) override;
    BOOL TrustRules(const TrustRulePath& path, BOOL trust) override;
    void FixErrors(const ErrorKeys&) override {}
    void TrustErrors(const ErrorKeys& keys, BOOL trust) override;
    BOOL IsZoomed() const override { return CSkinDlgBase::IsZoomed(); }
    void OnMaxWnd() override { CSkinDlgBase::OnMaxWnd(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnSize(UINT type, int width, int height);
    void OnOK() override;
    void OnCancel() override;
    void OnClose();
    void OnFilterChanged();

    void CreateTabBar();
    void CreateErrorGrid();
    void CreateRuleGrid();
    void InitErrorTab();
    void InitRuleTab();
    void ShowTab();
    void LayOut(const CRect& client);
    // Saves the changes of both tabs, and ends the edit.
    void SaveChanges();
    void DropChanges();

    std::unique_ptr<CTabBar> m_tabBar;
    CRichButton m_btnOK, m_btnCancel;
    CRichStatic m_infoText;
    int m_currentTab = kErrorTab;
    // The frames go before the grids, which are their children.
    CSkinScrollWnd m_errorScrollWnd, m_ruleScrollWnd;
    std::unique_ptr<CResultTreeGrid> m_errorGrid;
    std::unique_ptr<CTrustTreeGrid> m_ruleGrid;
    CComboBox m_filter;
    CString m_trustListPath;
    CString m_trustListVersion = kTrustListVersion;
    std::shared_ptr<CTrustErrorSet> m_errorSet;
    CTrustRuleData m_ruleData;
    bool m_rulesLoaded = false;  // without a result there is nothing to save, and the stored rules stay
    IKelvoraHost* m_host = nullptr;
    TrustedErrorMap m_errorSnapshot;  // the trusted errors when the window opened
    ITrustListCloseNotify* m_closeNotify = nullptr;
    HWND m_stackedWindow = nullptr;  // as the stack of open windows knows it
    // By the teardown of the check, from the opener's thread, which cannot be told any more.
    bool m_closedFromOtherThread = false;
    bool m_modified = false;
    bool m_listChanged = false;
};

// Creates the window from its template over `parent`; from then on the window owns the object. Null, with the object
// gone, when the window could not be made.
CDlgTrustList* CreateTrustListWindow(std::unique_ptr<CDlgTrustList> window, CWnd* parent);
