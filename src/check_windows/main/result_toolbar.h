#pragma once

#include <map>
#include <vector>

#include "check_windows/main/kelvora_notify.h"
#include "skin/buttons.h"
#include "skin/dialog_base.h"
#include "skin/statics.h"

// The split button that opens the result window with an error filter. Its picture names the filter it repeats.
class CLookErrorMenuBtn : public CQvMenuButton {
public:
    // The menu's command for a filter, and back.
    static UINT CommandOf(ResultFilter filter);
    static ResultFilter FilterOf(UINT command);

    void SetPicture(UINT command);
};

// The strip along the top of the run page once a check has ended: its summary, the error filter and a re-check.
// Lives on the library's UI thread.
class CDlgCheckResultToolbar : public CQvDlgBase {
    DECLARE_DYNAMIC(CDlgCheckResultToolbar)

public:
    CDlgCheckResultToolbar(IDlgKelvoraRunNotify& notify, CWnd* parent);

    // The sub-category and ignored counts are not shown.
    void SetSummary(int subCategories, int errors, int ignored, int floors, int items);
    void SetFilterMenu(int errors, int suspected, int reminders);
    UINT GetFilterCommand() const { return m_filterCommand; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL PreTranslateMessage(MSG* message) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnRecheckButton() { m_notify.OnRecheck(); }
    void OnViewDetails();
    void OnFilterCommand(UINT command);
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC* dc);

    IDlgKelvoraRunNotify& m_notify;
    CRichStatic m_firstLine, m_secondLine;
    CLookErrorMenuBtn m_viewErrors;
    CSkinButton m_recheck;
    UINT m_filterCommand;
};
