#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afx/image_list.h"
#include "check_windows/lists/kelvora_sel_floor_list.h"
#include "kelvora/records.h"
#include "skin/buttons.h"
#include "skin/muti_tree_ctrl.h"
#include "skin/scroll_wnd.h"
#include "skin/skin_dialog.h"
#include "skin/statics.h"

// The scope of a custom check: the floors, and the component subclasses, that the host is to check. Modal, on the
// library's UI thread; it never talks to the host. On entry only the current floor and every subclass are chosen;
// after IDOK GetSelection gives the chosen ones in the order of the list and the tree.
class CDlgCheckRang : public CSkinDlgBase, public IMutiTreeCtrlNotify, public IRichListBoxNotify {
    DECLARE_DYNAMIC(CDlgCheckRang)

public:
    explicit CDlgCheckRang(CWnd* parent);
    ~CDlgCheckRang() override;

    void SetScope(const std::string& currentFloor, const std::vector<std::string>& floors,
                  const std::vector<NamedStringList>& components);
    void GetSelection(std::vector<std::string>& floors, std::vector<NamedStringList>& components) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;
    void OnItemStateClicked(CMutiTreeCtrl* tree) override;
    void OnClick(int item, int subItem, CRichListBox* list) override;

    DECLARE_MESSAGE_MAP()

private:
    void FillFloorList();
    void FillComponentTree();
    bool CanStart() const;
    void UpdateStartButton() { m_start.EnableWindow(CanStart()); }
    void OnSelectAllFloors();
    void OnStart();

    CRichStatic m_floorCaption, m_componentCaption;
    CRichButton m_selectAll, m_start, m_cancel;
    std::unique_ptr<KelvoraSelFloorList> m_floorList;
    CSkinScrollWnd m_floorFrame;
    CImageList m_stateImages;
    CMutiTreeCtrl m_tree;
    CSkinScrollWnd m_treeFrame;
    std::string m_currentFloor;
    std::vector<std::string> m_floors;
    std::vector<NamedStringList> m_components;
};
