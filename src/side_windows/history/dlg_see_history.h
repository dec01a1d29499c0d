#pragma once

#include <memory>
#include <vector>

#include "kelvora/records.h"
#include "side_windows/history/history_list.h"
#include "skin/buttons.h"
#include "skin/scroll_wnd.h"
#include "skin/skin_dialog.h"

class CKelvoraModel;

// The current user's earlier results of the project, the newest first: the user opens one, or deletes some. A modal
// dialog of the library's UI thread, which the start page opens while there is a history.
class CDlgSeeHistory : public CSkinDlgBase, public IHistoryListNotify {
    DECLARE_DYNAMIC(CDlgSeeHistory)

public:
    // The model is not owned, and outlives the dialog.
    CDlgSeeHistory(CKelvoraModel* model, CWnd* parent);

    // The result file to open, once DoModal has answered IDOK.
    CString GetSelectedFile() const { return m_selectedFile; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnRowDblClk(int row) override;
    void OnOpenClicked();
    void OnDeleteClicked();
    void OnCancelClicked() { EndDialog(IDCANCEL); }

    void CreateHistoryList();
    void FillHistoryList(const std::vector<CheckingParamInfo>& history);
    int GetCheckedCount() const;
    bool IsChecked(int row) const;
    // Open takes exactly one result, and Delete at least one.
    void UpdateButtons();

    CSkinScrollWnd m_scrollWnd;  // the list's parent
    std::unique_ptr<CHistoryList> m_historyList;
    CRichButton m_btnDelete, m_btnOpen, m_btnCancel;
    CKelvoraModel* const m_model;
    std::vector<CheckingParamInfo> m_history;  // entry i is shown in row i
    CString m_selectedFile;
};
