#pragma once

#include "records/template_requests.h"
#include "skin/combo_box.h"

// The four cascaded filters of the template windows, as combo boxes whose entries carry the ids of their tags.

// Fills the combo in list order and selects the entry of the list's selected id; without one, nothing is selected.
void TagListToCombo(const TemplTagList& tags, CQvComboBox& combo);
// The entries, and the value of the selection as the selected id.
void ComboToTagList(const CQvComboBox& combo, TemplTagList& tags);
// The id of the selected entry; kAnyId, which stands for all, without a selection.
int ComboValue(const CQvComboBox& combo);

// The four filters of a window, from the first to the last.
struct TempletFilters {
    CQvComboBox& category;
    CQvComboBox& province;
    CQvComboBox& city;
    CQvComboBox& structType;

    enum Level { kCategory, kProvince, kCity, kStructType };

    // The level of a filter's control id, from IDC_TEMPLATE_CATEGORY to IDC_TEMPLATE_CITY.
    static Level LevelOf(UINT id);
    // Refills the filters after `changed` from the template model, each read after the one before was refilled.
    void Cascade(Level changed) const;
    TemplFitToParam Filter() const;
};
