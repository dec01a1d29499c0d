// What changes templates or ends the template manager: the save prompt, save, save as, new, apply, rename, delete and
// close.

#include "models/templates/template_model.h"
#include "resources/module.h"
#include "side_windows/templates/templet_dialog.h"
#include "skin/message_box.h"

namespace {

constexpr char kCaption[] = "Varekio";
// In a save as this name is listed under id 0, in a new template under kBuiltInTemplate.
constexpr char kBuiltInName[] = "VarekKelvora模板";

// The buttons of the boxes, by their answers.
constexpr int kAnswerSave = 102;
constexpr int kAnswerSaveAs = 100;
constexpr int kAnswerDiscard = 103;
constexpr int kAnswerCancel = IDCANCEL;
constexpr int kAnswerConfirm = IDOK;

}  // namespace

// Closing, applying, making a new template and moving to another row all ask this first. A
// built-in template never counts as changed, whatever the tree answers.
bool CDlgZQTTemplet::PromptCondition() {
    return m_shown.info.key.templateCategory == kUserTemplate && m_tree->IsModified();
}

// Save as is offered only where the caller has a case for it: OnNewTemplet passes false and its
// switch handles only save, discard and cancel.
int CDlgZQTTemplet::AskToSave(bool offerSaveAs) {
    std::vector<MSG_BOX_BTN> buttons{{"保存", kAnswerSave}};
    if (offerSaveAs)
        buttons.push_back({"另存为", kAnswerSaveAs});
    buttons.push_back({"不保存", kAnswerDiscard});
    buttons.push_back({"取消", kAnswerCancel});
    return QVMulBtnMessageBox(this, CString::Formatted("%s 发生变化！", m_shown.info.name), kCaption, buttons,
                              kAnswerSave, kAnswerCancel);
}

// Answers TRUE only once the model has taken the changes. FALSE also covers invalid values and a
// tree with no changes, so callers that stop on FALSE test PromptCondition first.
BOOL CDlgZQTTemplet::SaveCurrentTemplet() {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!model || m_shown.info.key.templateCategory != kUserTemplate || !m_tree->ValidateValues())
        return FALSE;
    // The request carries the bare id without its category. Built-in and personal ids may
    // coincide, so the category test above must stay ahead of this line.
    UpdateTemplParam request{m_shown.info.key.templateId, {}};
    m_tree->GetChanges(request.ruleChanges);
    if (request.ruleChanges.empty())
        return FALSE;
    if (model->UpdateTemplateRules(request) != OperateZQTTemplStatus::Done)
        return FALSE;
    // Committed only after the model has answered Done. After a refused save the tree keeps its
    // edits as uncommitted, and the user can try again or discard them.
    m_tree->CommitChanges(request.ruleChanges);
    return TRUE;
}

// Describes the shown template as the only choice: one entry in each list, and itself as the base.
// Rule changes are collected only from a personal template, after its values pass validation; for
// a built-in one data.ruleChanges is left as it came.
BOOL CDlgZQTTemplet::PrepareSaveAsData(NewTempletData& data) {
    const TemplOverviewItem& info = m_shown.info;
    if (info.key.templateCategory == kUserTemplate) {
        if (!m_tree->ValidateValues())
            return FALSE;
        m_tree->GetChanges(data.ruleChanges);
    }
    // The entry and the selected id are both 0, so the single name is also the chosen one. These
    // ids are placeholders for display and are not the model's own tags.
    const auto single = [](const CString& name) { return TemplTagList{{{0, name}}, 0}; };
    data.categories = single(info.key.templateCategory == kUserTemplate ? kUserTemplateName : kBuiltInName);
    data.provinces = single(info.province);
    data.cities = single(info.city);
    data.structTypes = single(info.structType);
    data.templates = {info};
    data.baseTemplate = info.key;
    return TRUE;
}

// Fills `created`, and `changes` when given, only on TRUE. Callers that go on showing the new
// template usually want the changes for the tree; the closing path passes null.
BOOL CDlgZQTTemplet::SaveAsTemplet(TemplDetail& created, std::vector<TemplRuleChange>* changes) {
    NewTempletData data;
    if (!PrepareSaveAsData(data))
        return FALSE;
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    const CAutoSetResHandle resources;
    CDlgZQTNewTemplet dialog(this);
    dialog.SetData(data, CDlgZQTNewTemplet::kSaveAs);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetCreatedTemplet(created);
    if (changes)
        *changes = data.ruleChanges;
    return TRUE;
}

// Moves the whole window to the personal category and shows the new template there. `fresh` and
// `changes` go on to ShowTemplet: a fresh one loads the tree anew, otherwise the tree is updated
// with the changes.
void CDlgZQTTemplet::SelectCreatedTemplet(const TemplDetail& created, bool fresh,
                                          const std::vector<TemplRuleChange>* changes) {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!model)
        return;
    // The user's first personal template brings its category into the filter.
    const auto personal = [&] {
        // Looks the category up by its item data, not its text or position, and answers -1 when
        // the combo box lacks it.
        for (int index = 0; index < m_category.GetCount(); ++index) {
            if (static_cast<int>(m_category.GetItemData(index)) == kUserTemplate)
                return index;
        }
        return -1;
    };
    if (personal() < 0)
        m_category.SetItemData(m_category.AddString(kUserTemplateName), kUserTemplate);
    m_category.SetCurSel(personal());

    // Each list depends on the choices above it, so the order is fixed: a combo box must be filled
    // before ComboValue reads it for the next query.
    const int category = ComboValue(m_category);
    TagListToCombo(model->GetProvinceTags(category), m_province);
    TagListToCombo(model->GetCityTags(category, ComboValue(m_province)), m_city);
    const TemplTagList structTypes = model->GetStructTypeTags(category, ComboValue(m_province), ComboValue(m_city));
    TagListToCombo(structTypes, m_structType);
    EnableEditButtons(category);
    EnableSaveAsAndApply(TRUE);

    std::vector<TemplOverviewItem> found;
    // The structure type comes from the tag list just fetched, the other levels from their combo
    // boxes.
    const TemplFitToParam filter{category, ComboValue(m_province), ComboValue(m_city), structTypes.selectedId, {}};
    // No first template is asked for, since the one to show is already in `created`.
    if (!model->SearchTemplate(filter, found, nullptr))
        return;
    FillTempletList(found, created.info.key);
    ShowTemplet(created, fresh, changes);
}

// Chooses what the new template dialog starts from. If the user has personal templates, it gets
// the window's present filters and list; with none, it gets the built-in category with the model's
// own default selections.
BOOL CDlgZQTTemplet::PrepareNewTempletData(NewTempletData& data) {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!model)
        return FALSE;
    if (model->GetTemplateCount(kUserTemplate) != 0) {
        ComboToTagList(m_category, data.categories);
        ComboToTagList(m_province, data.provinces);
        ComboToTagList(m_city, data.cities);
        ComboToTagList(m_structType, data.structTypes);
        // The base is the selected row's template, or an empty key when no row is selected.
        CollectListedTemplets(data.templates, data.baseTemplate);
        return TRUE;
    }
    data.categories = {{{kBuiltInTemplate, kBuiltInName}}, kBuiltInTemplate};
    data.provinces = model->GetProvinceTags(kBuiltInTemplate);
    // Every level is asked for with the selected ids of the levels before it, so province, city
    // and structure type must be fetched in this order.
    data.cities = model->GetCityTags(kBuiltInTemplate, data.provinces.selectedId);
    data.structTypes = model->GetStructTypeTags(kBuiltInTemplate, data.provinces.selectedId, data.cities.selectedId);
    const TemplFitToParam filter{
        kBuiltInTemplate, data.provinces.selectedId, data.cities.selectedId, data.structTypes.selectedId, {}};
    // An empty result must stop here, because the first template found becomes the base below.
    // OnNewTemplet then opens no dialog.
    if (!model->SearchTemplate(filter, data.templates, nullptr) || data.templates.empty())
        return FALSE;
    data.baseTemplate = data.templates.front().key;
    return TRUE;
}

void CDlgZQTTemplet::OnSaveAsTemplet() {
    TemplDetail created;
    std::vector<TemplRuleChange> changes;
    if (SaveAsTemplet(created, &changes))
        SelectCreatedTemplet(created, false, &changes);
}

// Unsaved edits are saved without a prompt, because the model applies a template by its key and is
// not handed the tree's edits. A failed save leaves the window open and nothing applied.
void CDlgZQTTemplet::OnApplyTemplet() {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!model || m_shown.info.key.templateId == kNoId)
        return;
    if (PromptCondition() && !SaveCurrentTemplet())
        return;
    std::vector<KelvoraBigCategoryInfo> categories;
    if (!model->ApplyTemplate(m_shown.info.key, categories))
        return;
    const TemplOverviewItem& info = m_shown.info;
    // The owner is optional. It is told after the model has applied the template and before the
    // dialog ends with IDOK.
    if (m_owner)
        m_owner->OnTemplateApplied({info.key.templateId, info.name, info.key.templateCategory}, categories);
    EndDialog(IDOK);
}

// Every early return keeps the window open: a cancelled prompt, a failed save, or a save as that
// was not completed.
void CDlgZQTTemplet::OnCancelTemplet() {
    if (PromptCondition()) {
        TemplDetail created;
        switch (AskToSave(true)) {
        case kAnswerSave:
            if (!SaveCurrentTemplet())
                return;
            break;
        case kAnswerSaveAs:
            // The window closes next, so the created template is not selected and its changes are
            // not asked for.
            if (!SaveAsTemplet(created, nullptr))
                return;
            break;
        case kAnswerCancel:
            return;
        // Discard ends up here. Nothing is reverted, since the dialog is about to end.
        default:
            break;
        }
    }
    CDialog::OnCancel();
}

void CDlgZQTTemplet::OnNewTemplet() {
    if (PromptCondition()) {
        switch (AskToSave(false)) {
        case kAnswerSave:
            if (!SaveCurrentTemplet())
                return;
            break;
        case kAnswerDiscard:
            // The window stays open and the next dialog can still be cancelled, so the discarded
            // edits are taken out of the tree here.
            m_tree->RevertChanges();
            break;
        case kAnswerCancel:
            return;
        default:
            break;
        }
    }
    // Gathered after the prompt, so that the data is read once the user's answer has been carried
    // out.
    NewTempletData data;
    if (!PrepareNewTempletData(data))
        return;
    const CAutoSetResHandle resources;
    CDlgZQTNewTemplet dialog(this);
    dialog.SetData(data, CDlgZQTNewTemplet::kNew);
    if (dialog.DoModal() != IDOK)
        return;
    TemplDetail created;
    dialog.GetCreatedTemplet(created);
    SelectCreatedTemplet(created, true, nullptr);
}

// Answers 0 to let the selection move and 1 to hold it: a discard or a successful save gives 0, a
// cancel or a failed save gives 1.
LRESULT CDlgZQTTemplet::OnListSelChanging(WPARAM, LPARAM) {
    if (!PromptCondition())
        return 0;
    switch (AskToSave(true)) {
    case kAnswerSave:
        return SaveCurrentTemplet() ? 0 : 1;
    case kAnswerSaveAs: {
        TemplDetail created;
        std::vector<TemplRuleChange> changes;
        if (SaveAsTemplet(created, &changes))
            SelectCreatedTemplet(created, false, &changes);
        // Held in both cases. After a completed save as, the list has been refilled and the new
        // template selected, so the row the user was heading for no longer applies.
        return 1;
    }
    case kAnswerDiscard:
        // No revert is needed for the move: OnSelChanged loads the tree afresh with the next
        // template.
        return 0;
    case kAnswerCancel:
        return 1;
    default:
        return 0;
    }
}

// The tree reports an attempt to edit a built-in template, and the user is offered a personal copy
// instead. No changes are passed on, as PrepareSaveAsData collects none from a built-in template.
LRESULT CDlgZQTTemplet::OnReadOnlyEdit(WPARAM, LPARAM) {
    const int answer =
        QVMulBtnMessageBox(this, "VarekKelvora模板不支持用户修改，请另存为个人模板进行修改。", kCaption,
                           {{"另存为", kAnswerSaveAs}, {"取消", kAnswerCancel}}, kAnswerSaveAs, kAnswerCancel);
    TemplDetail created;
    if (answer == kAnswerSaveAs && SaveAsTemplet(created, nullptr))
        SelectCreatedTemplet(created, false, nullptr);
    return 0;
}

// The new name goes to as many as three places: the list row, the heading above the tree, and, for
// the applied template, the window title and the owner.
void CDlgZQTTemplet::OnRenameTemplet() {
    CQVTempletItem* const item = GetSelectedTempletItem();
    if (!item)
        return;
    // Copied rather than referred to, because the item may not outlive the dialog's message loop.
    const TemplKey key = item->GetSummary().key;
    const bool applied = key == m_initData.currentDetail.info.key;
    CString name;
    {
        const CAutoSetResHandle resources;
        CDlgZQTReNameTemplet dialog(this);
        dialog.SetData(key.templateId, item->GetSummary().name);
        if (dialog.DoModal() != IDOK)
            return;
        // Taken while the dialog still exists; it is destroyed at the end of this block.
        name = dialog.GetNewName();
    }
    // The dialog ran a loop: the row may have gone meanwhile.
    if (CQVTempletItem* const renamed = GetSelectedTempletItem(); renamed && renamed->GetSummary().key == key) {
        renamed->SetName(name);
        m_list->RedarwItem(m_list->GetCurSel());
    }
    if (m_shown.info.key == key) {
        m_shown.info.name = name;
        m_title.SetWindowText(name);
    }
    if (applied) {
        // Set before SetTitleText, which builds the window title from this field.
        m_initData.currentDetail.info.name = name;
        SetTitleText();
        Invalidate();
        UpdateWindow();
        if (m_owner)
            m_owner->OnAppliedTemplateNameChanged(name);
    }
}

// The applied template is refused outright; any other is deleted after a confirmation. The row
// leaves the list only when the model has answered Done.
void CDlgZQTTemplet::OnDeleteTemplet() {
    const CQVTempletItem* const item = GetSelectedTempletItem();
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!item || !model)
        return;
    const TemplKey key = item->GetSummary().key;
    // Remembered because it serves twice: to remove the row, and to find its successor.
    const int row = m_list->GetCurSel();
    if (key == m_initData.currentDetail.info.key) {
        QVMulBtnMessageBox(this,
                           CString::Formatted("%s模板正在使用，不能覆盖或删除！", m_initData.currentDetail.info.name),
                           kCaption, {{"确定", kAnswerConfirm}}, kAnswerConfirm, kAnswerCancel);
        return;
    }
    if (QVMulBtnMessageBox(this, "确定删除选中模板？", kCaption, {{"删除", kAnswerConfirm}, {"取消", kAnswerCancel}},
                           kAnswerConfirm, kAnswerCancel) != kAnswerConfirm)
        return;
    if (model->DeleteTemplate(key.templateId) != OperateZQTTemplStatus::Done)
        return;
    m_list->DeleteItem(row);
    if (m_list->GetCount() == 0)
        return ClearTemplet();
    // The row that took the deleted one's place; after the last row, the list starts again at the top.
    const int next = row < m_list->GetCount() ? row : 0;
    // With five rows, deleting row 2 selects the new row 2. Deleting row 4 leaves four rows, and
    // as 4 is not below 4, row 0 is selected.
    m_list->SelectRow(next);
    m_list->RedarwItem(next);
    // Called directly to show the newly selected template and set the edit buttons. The argument
    // is ignored; the handler reads the selection itself.
    OnSelChanged(m_list.get());
    // When the next template could not be shown, the deleted one is not left shown or appliable.
    if (m_shown.info.key == key) {
        m_title.SetWindowText("");
        m_info.SetWindowText("");
        m_tree->DeleteAllItems();
        m_shown = {};
        m_save.EnableWindow(FALSE);
        EnableSaveAsAndApply(FALSE);
    }
}
