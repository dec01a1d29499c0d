/*
 * Lets the user choose one of four fixed level orders and previews it as an indented list. The
 * caller hands in the current order before the run; OnInitDialog looks for the preset equal to it
 * and selects that one through the same path as a click. Selecting updates the boxes, the preview
 * and the chosen id together. The caller then reads the levels back, and an order that matches no
 * preset passes through unchanged unless the user picks one.
 */
#include "check_windows/result/dlg_setsort_v2.h"

#include <algorithm>

#include "models/results/result_item.h"
#include "resources/look.h"
#include "resources/module.h"
#include "resources/result_window.h"

namespace {

constexpr int kPresetPictures = 3;
constexpr COLORREF kBodyColor = 0xF1F0EC;
constexpr int kBottomBand = 50;
constexpr int kPreviewRowHeight = 26;
constexpr int kSpacerHeight = 8;
constexpr int kIndentPerLevel = 20;
// The variable owner-draw style allows rows of different heights, which the thin spacer row needs.
constexpr DWORD kPreviewStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE;

}  // namespace

// The position here is also the index into m_presetBoxes. The first and last ids bound the command
// range in the message map, so a new preset needs an id within it and a box of its own.
const std::array<CDlgSetsortV2::Preset, 4> CDlgSetsortV2::kPresets{{
    {IDC_SORT_ERRORS_FIRST,
     "错误-楼层优先",
     {kLevelBigCategory, kLevelSubCategory, kLevelFloor, kLevelSubComponent, kLevelComponent}},
    {IDC_SORT_FLOORS_THEN_ERRORS,
     "楼层-错误优先",
     {kLevelFloor, kLevelBigCategory, kLevelSubCategory, kLevelSubComponent, kLevelComponent}},
    {IDC_SORT_COMPONENTS_FIRST,
     "构件-楼层优先",
     {kLevelSubComponent, kLevelFloor, kLevelBigCategory, kLevelSubCategory, kLevelComponent}},
    {IDC_SORT_FLOORS_THEN_COMPONENTS,
     "楼层-构件优先",
     {kLevelFloor, kLevelSubComponent, kLevelBigCategory, kLevelSubCategory, kLevelComponent}},
}};

UINT CDlgSetsortV2::FindPreset(const GroupingLevels& levels) {
    for (const Preset& preset : kPresets) {
        // The order counts as well as the content: the same five levels in another sequence give
        // 0.
        if (LevelsOf(preset.id) == levels)
            return preset.id;
    }
    return 0;
}

GroupingLevels CDlgSetsortV2::LevelsOf(UINT id) {
    const auto preset = std::ranges::find(kPresets, id, &Preset::id);
    // An unknown id gives empty levels.
    return preset == kPresets.end() ? GroupingLevels() : GroupingLevels(preset->levels.begin(), preset->levels.end());
}

IMPLEMENT_DYNAMIC(CDlgSetsortV2, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgSetsortV2, CSkinDlgBase)
    ON_BN_CLICKED(IDC_SORT_OK, &CDlgSetsortV2::OnOk)
    ON_BN_CLICKED(IDC_SORT_CANCEL, &CDlgSetsortV2::OnCancelButton)
    ON_COMMAND_RANGE(IDC_SORT_ERRORS_FIRST, IDC_SORT_FLOORS_THEN_COMPONENTS, &CDlgSetsortV2::SelectPreset)
END_MESSAGE_MAP()

CDlgSetsortV2::CDlgSetsortV2(CWnd* parent) : CSkinDlgBase(IDD_SORT_SETTINGS, parent) {}

CDlgSetsortV2::~CDlgSetsortV2() = default;

void CDlgSetsortV2::GetLevels(GroupingLevels& levels) const {
    // Cancelling does not reset m_chosen, so the caller has to look at the result of the run
    // before it takes these levels over.
    if (m_chosen)
        levels = LevelsOf(m_chosen);
}

void CDlgSetsortV2::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_SORT_OK, m_ok);
    DDX_Control(exchange, IDC_SORT_CANCEL, m_cancel);
    for (size_t index = 0; index < kPresets.size(); ++index)
        DDX_Control(exchange, kPresets[index].id, m_presetBoxes[index]);
}

BOOL CDlgSetsortV2::OnInitDialog() {
    CSkinDlgBase::OnInitDialog();
    SetWindowText("排序设置");
    for (CQvCheckBox& box : m_presetBoxes)
        box.LoadBitmaps(GetOwnModuleHandle(), IDB_SORT_PRESET, kPresetPictures);
    UsePrimaryLook(m_ok);
    UsePlainLook(m_cancel);
    // Has to precede SelectPreset, which fills the list created here.
    CreatePreview();
    // What was chosen in an earlier run and then cancelled is not the order now.
    m_chosen = 0;
    for (size_t index = 0; index < kPresets.size(); ++index)
        m_presetBoxes[index].SetCheck(FALSE);
    if (const UINT preset = FindPreset(m_levels))
        SelectPreset(preset);
    return TRUE;
}

void CDlgSetsortV2::CreatePreview() {
    m_preview = std::make_unique<KelvoraSortSetList>();
    m_preview->SetItemHeight(kPreviewRowHeight);
    m_preview->Create(kPreviewStyle, GetControlRect(IDC_SORT_PREVIEW_PLACE), this, IDC_SORT_PREVIEW, WS_EX_CLIENTEDGE);
}

void CDlgSetsortV2::SelectPreset(UINT id) {
    // Every box is set, not just the clicked one, so that exactly one ends up checked even if the
    // user clicks the box that already was.
    for (size_t index = 0; index < kPresets.size(); ++index)
        m_presetBoxes[index].SetCheck(kPresets[index].id == id);
    ShowPreview(LevelsOf(id));
    m_chosen = id;
}

// A thin spacer, then each level a step further in than the one before.
void CDlgSetsortV2::ShowPreview(const GroupingLevels& levels) {
    constexpr TextStyle kSpacerStyle{0xFF0000, 12};
    m_preview->ClearAllItem();
    m_preview->InsertItem(0);
    m_preview->SetItemHeight(0, kSpacerHeight);
    m_preview->ReplaceSubItemWithText(0, 0, {}, kSpacerStyle);
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        // Row 0 is the spacer, so level 0 goes to row 1. The five levels of a preset are indented
        // by 0, 20, 40, 60 and 80.
        const int row = m_preview->InsertItem(level + 1);
        m_preview->ReplaceSubItemWithOffsetText(row, 0, IDI_SORT_LEVEL, levels[level], level * kIndentPerLevel);
    }
}

BOOL CDlgSetsortV2::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    CRect body = GetContentRect();
    // Stops short of the bottom by the same height that DrawBottomBand is given, so the two areas
    // must change together.
    body.DeflateRect(kSideBorder, 0, kSideBorder, kBottomBand + kBottomBorder);
    dc->FillSolidRect(body, kBodyColor);
    DrawBottomBand(dc, kBottomBand + kBottomBorder);
    return TRUE;
}
