/*
 * Moves tag lists between the template model and combo boxes, with the id of each entry kept as
 * its item data. A window turns the control that changed into a level with LevelOf, lets Cascade
 * refill the combos after it, and reads the ids of all four with Filter. The combos themselves
 * hold the state; nothing is cached here.
 */
#include "side_windows/templates/templet_filters.h"

#include "models/templates/template_model.h"
#include "resources/templates.h"

void TagListToCombo(const TemplTagList& tags, CQvComboBox& combo) {
    combo.ResetContent();
    for (const TemplIdName& tag : tags.items) {
        const int index = combo.AddString(tag.name);
        combo.SetItemData(index, static_cast<DWORD_PTR>(tag.id));
        if (tag.id == tags.selectedId)
            combo.SetCurSel(index);
    }
}

void ComboToTagList(const CQvComboBox& combo, TemplTagList& tags) {
    // Reset first, so that a combo without a selection gives kAnyId.
    tags.selectedId = kAnyId;
    tags.items.clear();
    for (int index = 0; index < combo.GetCount(); ++index)
        tags.items.push_back({static_cast<int>(combo.GetItemData(index)), combo.GetLBText(index)});
    if (combo.GetCurSel() >= 0)
        tags.selectedId = ComboValue(combo);
}

int ComboValue(const CQvComboBox& combo) {
    const int selected = combo.GetCurSel();
    return selected < 0 ? kAnyId : static_cast<int>(combo.GetItemData(selected));
}

TempletFilters::Level TempletFilters::LevelOf(UINT id) {
    switch (id) {
    case IDC_TEMPLATE_PROVINCE:
        return kProvince;
    case IDC_TEMPLATE_CITY:
        return kCity;
    case IDC_TEMPLATE_STRUCT_TYPE:
        return kStructType;
    default:
        return kCategory;
    }
}

void TempletFilters::Cascade(Level changed) const {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!model)
        return;
    // The order matters, as each request uses the selections just made: after a province change
    // the cities are read for that province, then the structure types for the new city.
    if (changed < kProvince)
        TagListToCombo(model->GetProvinceTags(ComboValue(category)), province);
    if (changed < kCity)
        TagListToCombo(model->GetCityTags(ComboValue(category), ComboValue(province)), city);
    if (changed < kStructType)
        TagListToCombo(model->GetStructTypeTags(ComboValue(category), ComboValue(province), ComboValue(city)),
                       structType);
}

TemplFitToParam TempletFilters::Filter() const {
    return {ComboValue(category), ComboValue(province), ComboValue(city), ComboValue(structType), {}};
}
