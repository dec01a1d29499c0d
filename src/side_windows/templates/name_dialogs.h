#pragma once

#include <windows.h>

#include <vector>

#include "records/template_requests.h"
#include "side_windows/templates/templet_filters.h"
#include "skin/colour_button.h"
#include "skin/combo_box.h"
#include "skin/qv_edit.h"
#include "skin/skin_dialog.h"
#include "skin/statics.h"
#include "skin/transparent_static.h"

// What the new, save-as and rename dialogs share: a name box, a red line for what is wrong with the name, and
// confirming by the OK button, by Enter or by WM_QVEDIT_CONFIRM. A confirmation sends at most one request; the dialog
// ends only when the service has accepted the name.
class CTempletNameDialog : public CSkinDlgBase {
public:
    CTempletNameDialog(UINT templateId, CWnd* parent);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // Sends the name; stays open when it was not accepted.
    void OnOK() override = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    // Creates the name box in the place of its hidden static.
    void CreateNameEdit(const CString& text);
    CString GetName() const { return m_nameEdit.GetText(); }
    void ShowError(const CString& text);
    // Empties the error line; false, with an error, when the name is empty.
    bool CheckName();
    // For the answer of a create or rename: a name that is taken is said on the error line.
    void ShowResult(OperateZQTTemplStatus status);

    DECLARE_MESSAGE_MAP()

private:
    void OnNameChanged();

    CTransparentStatic m_error;
    CQvEdit m_nameEdit;
    CQvColourButton m_ok;
    CQvColourButton m_cancel;
    bool m_focusSet = false;
};

// Creates a personal template from a base template: in new mode the base is chosen with the four filters, in save-as
// mode it is the template being saved, and only the name is typed.
class CDlgZQTNewTemplet : public CTempletNameDialog {
public:
    enum Mode { kSaveAs = 0, kNew = 1 };

    explicit CDlgZQTNewTemplet(CWnd* parent);

    void SetData(const NewTempletData& data, int mode);
    // After IDOK.
    void GetCreatedTemplet(TemplDetail& created) const { created = m_created; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    void FillAll();
    void OnFilterChanged(TempletFilters::Level level);
    void RefreshBaseTemplets();
    void FillBaseCombo(int selected);

    CTransparentStatic m_baseCaption, m_structTypeCaption, m_provinceCaption, m_cityCaption, m_nameCaption;
    CQvComboBox m_category, m_structType, m_province, m_city, m_base;
    CRichStatic m_note;
    const TempletFilters m_filters{m_category, m_province, m_city, m_structType};
    NewTempletData m_data;
    int m_mode = kNew;
    std::vector<TemplOverviewItem> m_candidates;
    TemplDetail m_created;
};

// Gives a personal template a new name.
class CDlgZQTReNameTemplet : public CTempletNameDialog {
public:
    explicit CDlgZQTReNameTemplet(CWnd* parent);

    void SetData(int templateId, const CString& currentName);
    // After IDOK.
    CString GetNewName() const { return m_newName; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

private:
    CTransparentStatic m_caption;
    int m_templateId = kNoId;
    CString m_currentName;
    CString m_newName;
};
