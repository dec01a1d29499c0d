#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "records/template_requests.h"
#include "side_windows/templates/name_dialogs.h"
#include "side_windows/templates/rule_tree/complex_tree.h"
#include "side_windows/templates/templet_filters.h"
#include "side_windows/templates/templet_list.h"
#include "side_windows/templates/templet_panes.h"
#include "skin/colour_button.h"
#include "skin/combo_box.h"
#include "skin/hyper_link.h"
#include "skin/scroll_wnd.h"
#include "skin/skin_dialog.h"
#include "skin/transparent_static.h"

// The owner of a template manager: told when a template was applied, and when the applied one got a new name.
class IZQTTempletNotify {
public:
    virtual void OnTemplateApplied(const RecommendTemplInfo& applied,
                                   const std::vector<KelvoraBigCategoryInfo>& categories) = 0;
    virtual void OnAppliedTemplateNameChanged(const CString& name) = 0;

protected:
    ~IZQTTempletNotify() = default;
};

// The modal template manager. The user filters the templates of the web service by category, province, city and
// structure type, sees the chosen one's rules in the rule tree, and saves, saves as, creates, renames, deletes and
// applies templates. Only personal templates are changed; a built-in one is viewed, saved as a personal copy and
// applied. Every service operation goes through the template model, which shows its own wait and failures.
//
// DoModal answers IDOK after an apply, IDCANCEL otherwise. The caller switches the resource handle to the library
// around construction and DoModal. Lives on the thread that runs it.
class CDlgZQTTemplet : public CSkinDlgBase, private IRichListBoxNotify, private ITempletSetBodyNotify {
public:
    CDlgZQTTemplet(const ZQTTemplUIInitData& initData, IZQTTempletNotify* owner, CWnd* parent);
    ~CDlgZQTTemplet() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    // The title bar's close button, and Escape.
    void CloseWindow() override { OnCancelTemplet(); }
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    // The window, its filters and the display of a template.
    void OnSize(UINT type, int width, int height);
    void CreateControls();
    void InitFilters();
    void OnFilterChanged(TempletFilters::Level level);
    void SearchTemplets();
    void FillTempletList(const std::vector<TemplOverviewItem>& summaries, const TemplKey& selected);
    void ShowTemplet(const TemplDetail& detail, bool fresh, const std::vector<TemplRuleChange>* changes = nullptr);
    void EnableEditButtons(int category);
    void EnableSaveAsAndApply(BOOL enable);
    void ClearTemplet();
    CQVTempletItem* GetSelectedTempletItem() const;
    void CollectListedTemplets(std::vector<TemplOverviewItem>& summaries, TemplKey& selected) const;
    void OnSelChanged(CRichListBox* list) override;
    void SetTitleText();

    // The actions.
    bool PromptCondition();
    int AskToSave(bool offerSaveAs);
    BOOL SaveCurrentTemplet();
    BOOL PrepareSaveAsData(NewTempletData& data);
    BOOL SaveAsTemplet(TemplDetail& created, std::vector<TemplRuleChange>* changes);
    void SelectCreatedTemplet(const TemplDetail& created, bool fresh, const std::vector<TemplRuleChange>* changes);
    BOOL PrepareNewTempletData(NewTempletData& data);
    void OnSaveTemplet() { SaveCurrentTemplet(); }
    void OnSaveAsTemplet();
    void OnApplyTemplet();
    void OnCancelTemplet();
    void OnNewTemplet();
    LRESULT OnListSelChanging(WPARAM, LPARAM);
    LRESULT OnReadOnlyEdit(WPARAM, LPARAM);
    void OnRenameTemplet() override;
    void OnDeleteTemplet() override;

    CQvComboBox m_category;
    CQvComboBox m_province;
    CTransparentStatic m_provinceLabel;
    CQvComboBox m_city;
    CTransparentStatic m_cityLabel;
    CTransparentStatic m_structTypeLabel;
    CQvComboBox m_structType;
    CQvColourButton m_new;
    std::unique_ptr<QvTempletSetBodyWnd> m_body;
    std::unique_ptr<QvTempletList> m_list;
    CSkinScrollWnd m_listScroll;
    CQvColourButton m_rename;
    CQvColourButton m_delete;
    CTransparentStatic m_title;
    CTransparentStatic m_info;
    std::unique_ptr<CQvComplexTree> m_tree;
    CSkinScrollWnd m_treeScroll;
    CQvColourButton m_save;
    CQvColourButton m_saveAs;
    CHyperLink m_help;
    CQvColourButton m_apply;
    CQvColourButton m_cancel;
    IZQTTempletNotify* const m_owner;
    ZQTTemplUIInitData m_initData;
    TemplDetail m_shown;
    const TempletFilters m_filters{m_category, m_province, m_city, m_structType};
};
