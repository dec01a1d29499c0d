#include <gtest/gtest.h>

#include "check_windows/result/dlg_setsort_v2.h"
#include "check_windows/result/result_loader.h"
#include "check_windows/result/sort_conf.h"
#include "foundation/text_util.h"
#include "support/files.h"

namespace {

std::string ReadAnsi(const CString& path) {
    std::string text = ReadBytes(path);
    Utf8ToAnsi(text);
    return text;
}

struct SortConfTest : testing::Test {
    GroupingLevels Read() {
        CSortConf file(path);
        GroupingLevels levels;
        EXPECT_TRUE(file.Load() && file.ReadLevels(levels));
        return levels;
    }

    TempFolder folder;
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
    ASSERT_TRUE(file.WriteLevels({kLevelFloor, kLevelBigCategory}));
    EXPECT_TRUE(Read().empty()) << "not saved yet";
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Read(), (GroupingLevels{kLevelFloor, kLevelBigCategory}));
}

TEST_F(SortConfTest, LevelsWithoutANameAreSkippedAndAFileWithoutLevelsIsLeftAlone) {
    WriteBytes(path,
               "<sort_conf><enable_level><level name=\"Floor\"/><level/><level name=\"\"/><other name=\"x\"/>"
               "<level name=\"Name\"/></enable_level></sort_conf>");
    EXPECT_EQ(Read(), (GroupingLevels{"Floor", "Name"}));

    const std::string stranger = "<sort_conf><levels/></sort_conf>";
    WriteBytes(path, stranger);
    CSortConf file(path);
    GroupingLevels levels;
    ASSERT_TRUE(file.Load());
    EXPECT_FALSE(file.ReadLevels(levels) || file.WriteLevels({kLevelFloor}));
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes(path), stranger);

    WriteBytes(path, "<sort_conf>");
    EXPECT_FALSE(CSortConf(path).Load());
}

TEST(SortPresetTest, OnlyAWholeOrderChoosesAPreset) {
    for (const CDlgSetsortV2::Preset& preset : CDlgSetsortV2::kPresets)
        EXPECT_EQ(CDlgSetsortV2::FindPreset(CDlgSetsortV2::LevelsOf(preset.id)), preset.id) << preset.caption;
    EXPECT_EQ(CDlgSetsortV2::FindPreset(DefaultGroupingLevels()), CDlgSetsortV2::kPresets[0].id);
    EXPECT_EQ(CDlgSetsortV2::FindPreset({kLevelFloor, kLevelBigCategory}), 0u);
    EXPECT_EQ(CDlgSetsortV2::FindPreset({}), 0u);
}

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

TEST(LevelOrderTest, OneFloorGoesFirst) {
    CheckResultOverview overview;
    const GroupingLevels saved{kLevelBigCategory, kLevelFloor, kLevelComponent};
    EXPECT_EQ(LevelsForTree(saved, overview), saved);
    overview.floorCount = 1;
    EXPECT_EQ(LevelsForTree(saved, overview), (GroupingLevels{kLevelFloor, kLevelBigCategory, kLevelComponent}));
    EXPECT_EQ(LevelsForTree({kLevelComponent}, overview), (GroupingLevels{kLevelFloor, kLevelComponent}));
}

}  // namespace
