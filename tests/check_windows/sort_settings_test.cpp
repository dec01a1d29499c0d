/*
 * Checks how the grouping order of the result tree is stored, recognised and shown. An order is a
 * list of level names: the XML file keeps it, the presets and the default order are compared with
 * it, and the tree's levels are derived from it. The file tests go through a temporary folder and
 * read back from disk, so they see what was really saved. The window tests hand an order to the
 * dialog before it is created, then look at the chosen preset, the preview rows and the order the
 * dialog gives back.
 */
#include <gtest/gtest.h>

#include "check_windows/result/dlg_setsort_v2.h"
#include "check_windows/result/result_loader.h"
#include "check_windows/result/sort_conf.h"
#include "foundation/text_util.h"
#include "resources/result_window.h"
#include "support/files.h"

namespace {

// Utf8ToAnsi converts the text in place, so the result can be compared with literals in the ANSI
// code page.
std::string ReadAnsi(const CString& path) {
    std::string text = ReadBytes(path);
    Utf8ToAnsi(text);
    return text;
}

struct SortConfTest : testing::Test {
    // Opens the file anew on each call, so it sees what is on disk and not what another CSortConf
    // holds in memory. The levels are read only if loading succeeded.
    GroupingLevels Read() {
        CSortConf file(path);
        GroupingLevels levels;
        EXPECT_TRUE(file.Load() && file.ReadLevels(levels));
        return levels;
    }

    TempFolder folder;
    // Built from folder, which must therefore stay declared before it.
    const CString path = folder / "sort_conf.xml";
};

TEST_F(SortConfTest, AMissingFileIsWrittenWithNoLevelsAndThenHoldsThoseSaved) {
    CSortConf file(path);
    EXPECT_FALSE(file.Load());
    ASSERT_TRUE(file.CreateDefault());
    EXPECT_EQ(ReadAnsi(path),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sort_conf>\n\t<enable_level>\n\t</enable_level>\n"
              "</sort_conf>");
    EXPECT_TRUE(Read().empty());

    ASSERT_TRUE(file.WriteLevels(DefaultGroupingLevels()));
    // A second write replaces the levels of the first: the file ends up with these two alone.
    // Until Save, the change lives in the object's memory.
    ASSERT_TRUE(file.WriteLevels({kLevelFloor, kLevelBigCategory}));
    EXPECT_TRUE(Read().empty()) << "not saved yet";
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Read(), (GroupingLevels{kLevelFloor, kLevelBigCategory}));
}

TEST_F(SortConfTest, LevelsWithoutANameAreSkippedAndAFileWithoutLevelsIsLeftAlone) {
    // Of the five elements, the level with no name, the one with an empty name and the one called
    // other are passed over, which leaves Floor and Name in file order.
    WriteBytes(path,
               "<sort_conf><enable_level><level name=\"Floor\"/><level/><level name=\"\"/><other name=\"x\"/>"
               "<level name=\"Name\"/></enable_level></sort_conf>");
    EXPECT_EQ(Read(), (GroupingLevels{"Floor", "Name"}));

    const std::string stranger = "<sort_conf><levels/></sort_conf>";
    WriteBytes(path, stranger);
    CSortConf file(path);
    GroupingLevels levels;
    ASSERT_TRUE(file.Load());
    // Both calls must fail, as there is no enable_level to read from or write into. Save still
    // succeeds and must give back the same bytes.
    EXPECT_FALSE(file.ReadLevels(levels) || file.WriteLevels({kLevelFloor}));
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes(path), stranger);

    // The root element is never closed, so the text is not well-formed XML and loading must fail.
    WriteBytes(path, "<sort_conf>");
    EXPECT_FALSE(CSortConf(path).Load());
}

// FindPreset undoes LevelsOf for every preset and gives 0 when the order is empty or matches none
// in full. The default order belongs to the first preset.
TEST(SortPresetTest, OnlyAWholeOrderChoosesAPreset) {
    for (const CDlgSetsortV2::Preset& preset : CDlgSetsortV2::kPresets)
        EXPECT_EQ(CDlgSetsortV2::FindPreset(CDlgSetsortV2::LevelsOf(preset.id)), preset.id) << preset.caption;
    EXPECT_EQ(CDlgSetsortV2::FindPreset(DefaultGroupingLevels()), CDlgSetsortV2::kPresets[0].id);
    EXPECT_EQ(CDlgSetsortV2::FindPreset({kLevelFloor, kLevelBigCategory}), 0u);
    EXPECT_EQ(CDlgSetsortV2::FindPreset({}), 0u);
}

// An order counts as default when its levels appear in the default sequence, gaps allowed. So big
// category then floor passes, and so does an empty list, while the reverse or a repeated level
// fails.
TEST(LevelOrderTest, TheDefaultOrderMayLeaveLevelsOutButNotAddOrSwapThem) {
    const struct {
        GroupingLevels levels;
        bool isDefault;
    } cases[] = {
        {DefaultGroupingLevels(), true},
        {{kLevelBigCategory, kLevelFloor}, true},
        {{}, true},
        {{kLevelFloor, kLevelBigCategory}, false},
        {{kLevelBigCategory, kLevelBigCategory}, false},
        {{kLevelBigCategory, kLevelErrorLevel}, false},
    };
    for (const auto& [levels, isDefault] : cases)
        EXPECT_EQ(IsDefaultLevelOrder(levels), isDefault) << levels.size();
}

// With a floor count of 1 the floor level moves to the front, or is put there if the saved order
// lacks it; the other levels keep their sequence.
TEST(LevelOrderTest, OneFloorGoesFirst) {
    CheckResultOverview overview;
    const GroupingLevels saved{kLevelBigCategory, kLevelFloor, kLevelComponent};
    EXPECT_EQ(LevelsForTree(saved, overview), saved);
    overview.floorCount = 1;
    EXPECT_EQ(LevelsForTree(saved, overview), (GroupingLevels{kLevelFloor, kLevelBigCategory, kLevelComponent}));
    EXPECT_EQ(LevelsForTree({kLevelComponent}, overview), (GroupingLevels{kLevelFloor, kLevelComponent}));
}

}  // namespace

namespace {

// A modeless run, to look at.
struct SortDialogWindowTest : testing::Test {
    void Open(const GroupingLevels& levels) {
        dialog.SetLevels(levels);
        ASSERT_TRUE(dialog.Create(IDD_SORT_SETTINGS, nullptr));
        // FromHandlePermanent finds the C++ object already attached to the control, so the cast
        // fails unless the dialog has bound its own list class to it.
        preview = dynamic_cast<KelvoraSortSetList*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_SORT_PREVIEW)));
        ASSERT_TRUE(preview);
    }
    // Starts at row 1 because row 0 is a spacer without a level. Measuring from the left edge of
    // the item makes the result independent of where the list stands.
    std::vector<int> Indents() {
        std::vector<int> indents;
        for (int row = 1; row < preview->GetCount(); ++row) {
            const auto* const text = preview->GetSubItem<CQVOffsetText>(row, 0);
            indents.push_back(text->GetIconRect().left - text->GetRect().left);
        }
        return indents;
    }

    CDlgSetsortV2 dialog{nullptr};
    KelvoraSortSetList* preview = nullptr;
};

TEST_F(SortDialogWindowTest, TheCurrentOrderIsPreviewedLevelByLevel) {
    Open(CDlgSetsortV2::LevelsOf(IDC_SORT_COMPONENTS_FIRST));
    EXPECT_EQ(dialog.GetChosenPreset(), static_cast<UINT>(IDC_SORT_COMPONENTS_FIRST));
    dialog.ShowWindow(SW_SHOW);
    // Paints now, before the row and icon positions are read.
    preview->UpdateWindow();
    // One spacer 8 pixels high and five levels, each indented 20 pixels more than the one above:
    // 15, 35 and so on to 95.
    ASSERT_EQ(preview->GetCount(), 6);
    EXPECT_EQ(preview->GetItemRect(0).Height(), 8);
    EXPECT_EQ(Indents(), (std::vector<int>{15, 35, 55, 75, 95}));
    GroupingLevels levels;
    dialog.GetLevels(levels);
    EXPECT_EQ(levels, CDlgSetsortV2::LevelsOf(IDC_SORT_COMPONENTS_FIRST));
}

TEST_F(SortDialogWindowTest, AnOrderOfNoPresetChoosesNoneAndKeepsTheOrder) {
    const GroupingLevels own{kLevelComponent, kLevelFloor};
    Open(own);
    EXPECT_EQ(dialog.GetChosenPreset(), 0u);
    EXPECT_EQ(preview->GetCount(), 0);
    // Starts out as own, so the check holds whether GetLevels writes the order back or leaves it
    // untouched.
    GroupingLevels levels = own;
    dialog.GetLevels(levels);
    EXPECT_EQ(levels, own);
}

}  // namespace
