#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "afx/image_list.h"
#include "records/template_records.h"
#include "side_windows/templates/rule_tree/rule_baseline.h"
#include "side_windows/templates/rule_tree/rule_table_items.h"
#include "side_windows/templates/rule_tree/rule_tree_editors.h"
#include "skin/inner_list_box.h"
#include "skin/muti_tree_ctrl.h"
#include "skin/picture_tip_wnd.h"
#include "skin/qv_tree_ctrl.h"

// Posted to the owner when the user tries to change a template that is read-only.
constexpr UINT WM_RULE_TREE_READ_ONLY = WM_USER + 5200;

// The editable rule tree of the template manager: a row per big category with a three-state box, a row per rule, and
// under a rule with parameters or a component scope its table, in which parameters are ticked and their values edited
// and the subclasses chosen. Categories are filled and tables built when first opened.
//
// It keeps the rules as loaded (the baseline), tells the owner what the user changed, and takes or reverts those
// changes. Lives on the UI thread of its template manager.
class CQvComplexTree : public CQvTreeCtrl, private IInnerListBoxNotify, private IMutiTreeCtrlNotify {
public:
    CQvComplexTree();
    ~CQvComplexTree() override;

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    void SetOwnerWnd(HWND owner) { m_owner = owner; }
    void SetEditable(BOOL editable) { m_editable = editable; }
    BOOL IsEditable() const { return m_editable; }

    // Replaces the tree and the baseline.
    void LoadCategories(const std::vector<TemplBigCategoryItem>& categories);
    // Replaces the categories that rows are filled from, leaving the rows; with changes, the baseline takes them.
    void UpdateCategories(const std::vector<TemplBigCategoryItem>& categories,
                          const std::vector<TemplRuleChange>* changes);

    BOOL IsModified();
    // FALSE after showing the first value that was emptied, with the edit open on it.
    BOOL ValidateValues();
    void GetChanges(std::vector<TemplRuleChange>& changes);
    void CommitChanges(const std::vector<TemplRuleChange>& changes);
    void RevertChanges();
    BOOL DeleteAllItems() override;

    // For the rows.
    BOOL CheckEditable();
    BOOL LoadCategoryRules(HTREEITEM category, const CString& name);
    BOOL BuildTable(QvCTTableOwnerItem& owner, const TemplRuleItem& rule);
    void ShowInnerEdit(const CRect& rect, const CString& text, QvCTListRowItem& row);
    void ShowDropList(const CRect& cell, const std::vector<CString>& choices, const CString& text,
                      QvCTListRowItem& row);
    void CloseInnerEditor();
    void PlaceEmbeddedWnd(CWnd& window, const CRect& rect);
    void ShowPicturePreview(CPoint point, const TemplRulePicture& picture);
    void HidePicturePreview();
    BOOL OpenPictureFullScreen(const TemplRulePicture& picture);
    void DrawStateImage(CDC& dc, CPoint at, CheckImage image) const;

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DrawVisibleItem(CDC& dc, const CRect& client) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnListItemChosen(int index, const CString& text) override;
    void OnListClosed() override { CloseInnerEditor(); }
    void OnItemStateClicked(CMutiTreeCtrl* tree) override;

    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnEditColor(WPARAM dc, LPARAM edit);

    // Calls `visit` with each loaded rule row under each category row, in tree order.
    template <class Visit>
    void ForEachRule(Visit visit);
    std::vector<TemplRuleState> CollectRuleStates();
    TemplRuleState StateOf(QvCTLeafItem& rule);
    std::vector<QvCTListRowItem*> RowsOf(const QvCTBaseItem& rule) const;
    void BuildConditionTable(QvCTTableOwnerItem& owner, const TemplRuleItem& rule);
    void BuildScopeTable(QvCTTableOwnerItem& owner, const TemplRuleItem& rule);
    std::unique_ptr<QVCTInnerTree> CreateScopeTree(const TemplRuleItem& rule);
    void InsertListHeader(const std::vector<CString>& captions, HTREEITEM parent);
    void InsertListRow(std::vector<CTCellInfo> cells, int rowIndex, HTREEITEM parent);
    void LayOutEmbeddedWindows();
    void RevertRule(QvCTLeafItem& row, const TemplRuleItem& rule, bool& checkChanged);

    BOOL m_editable = TRUE;
    HWND m_owner = nullptr;
    std::unique_ptr<QvCTInnerEdit> m_edit;
    std::unique_ptr<QVCTInnerList> m_list;
    CListOnwer m_listOwner;
    QvCTListRowItem* m_editingRow = nullptr;
    enum class Editing { None = 0, Value = 1, Choice = 2 } m_editing = Editing::None;
    CPictureTipWnd m_pictureTip;
    CPoint m_tipPoint;
    CImageList m_stateImages;
    std::map<CWnd*, CRect> m_embeddedNow;
    std::map<CWnd*, CRect> m_embeddedBefore;
    std::vector<TemplBigCategoryItem> m_categories;
    CRuleBaseline m_baseline;
};
