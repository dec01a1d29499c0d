#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "check_windows/lists/kelvora_sort_set_list.h"
#include "result_tree/result_tree_grid.h"
#include "skin/buttons.h"
#include "skin/skin_dialog.h"

// The dialog in which the user picks one of four orders of the result tree's levels, and sees it as an indented list.
// Each run starts from the order handed in: the preset equal to it is chosen, or none.
class CDlgSetsortV2 : public CSkinDlgBase {
    DECLARE_DYNAMIC(CDlgSetsortV2)

public:
    struct Preset {
        UINT id;
        const char* caption;
        std::array<const char*, 5> levels;
    };
    static const std::array<Preset, 4> kPresets;
    // The preset with exactly these levels; 0 when there is none.
    static UINT FindPreset(const GroupingLevels& levels);
    static GroupingLevels LevelsOf(UINT preset);

    explicit CDlgSetsortV2(CWnd* parent);
    ~CDlgSetsortV2() override;

    void SetLevels(const GroupingLevels& levels) { m_levels = levels; }
    // The chosen preset's levels replace the content; without one it stays.
    void GetLevels(GroupingLevels& levels) const;
    UINT GetChosenPreset() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override;

    DECLARE_MESSAGE_MAP()

private:
    void CreatePreview();
    void SelectPreset(UINT id);
    void ShowPreview(const GroupingLevels& levels);
    void OnOk() { EndDialog(IDOK); }
    void OnCancelButton() { EndDialog(IDCANCEL); }

    std::unique_ptr<KelvoraSortSetList> m_preview;
    CRichButton m_ok;
    CRichButton m_cancel;
    std::array<CQvCheckBox, 4> m_presetBoxes;
    UINT m_chosen = 0;
    GroupingLevels m_levels;
};
