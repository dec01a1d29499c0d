#pragma once

#include <memory>
#include <string>
#include <vector>

#include "check/kelvora_model.h"
#include "check_windows/lists/kelvora_type_list.h"
#include "check_windows/main/kelvora_notify.h"
#include "skin/buttons.h"
#include "skin/dialog_base.h"
#include "skin/scroll_wnd.h"

// The start page of the main window: the check categories of the applied template, each with a box, and the three
// ways to start a check. Lives on the library's UI thread, as a child of the main window.
class CDlgKelvoraPre : public CQvDlgBase, public IRichListBoxNotify {
    DECLARE_DYNAMIC(CDlgKelvoraPre)

public:
    CDlgKelvoraPre(IKelvoraHost& host, CKelvoraModel& model, IDlgKelvoraNotify& notify, CWnd* parent);
    ~CDlgKelvoraPre() override;

    void InitCheck(const std::string& projectKey, const std::vector<DllFileInfo>& modules,
                   const Get_TemplateAndBigCategory_Res& recommended);
    void GetStartData(CheckStartData& data) const;
    void RefreshHistoryButton();
    void RefillTypeList() { FillTypeList(); }
    void SetTemplate(const RecommendTemplInfo& applied, const std::vector<KelvoraBigCategoryInfo>& categories);
    void UpdateStartButtons();
    void CheckCurrentFloor();
    bool HasCategories() const { return !m_recommended.bigCategories.empty(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnClick(int item, int subItem, CRichListBox* list) override;

    DECLARE_MESSAGE_MAP()

private:
    enum class Ticked { None = 0, All = 1, Some = 2 };

    void FillTypeList();
    void EnableStartButtons(bool enable);
    Ticked GetCheckState() const;
    std::vector<CategoryChoice> CollectChoices() const;
    std::vector<CheckingParamInfo> PruneHistory();
    std::string AskCurrentFloor();
    void StartWithScope(std::vector<std::string> floors, std::vector<NamedStringList> components);

    void OnWholeProject();
    void OnCustom();
    void OnHistory();
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC* dc);

    std::unique_ptr<KelvoraTypeList> m_typeList;
    CSkinScrollWnd m_listFrame;
    CSkinButton m_wholeProject, m_currentFloor, m_custom, m_history;
    std::string m_currentFloorName;
    std::string m_projectKey;
    std::vector<DllFileInfo> m_modules;
    Get_TemplateAndBigCategory_Res m_recommended;
    IKelvoraHost& m_host;
    CKelvoraModel& m_model;
    IDlgKelvoraNotify& m_notify;
    Ticked m_lastCheckState = Ticked::All;
    std::vector<CategoryChoice> m_choices;
    std::vector<std::string> m_floors;
    std::vector<NamedStringList> m_components;
};
