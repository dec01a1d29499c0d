/*
 * Tests the result model against real files in a temporary folder. The fixture writes a document,
 * loads it into one model and collects its errors in a map; tests then change marks, overview or
 * parameters through the model and either reload or compare the file's bytes. Model and map live
 * as long as the test, so a second Open or Reload works on objects that have already been used.
 * The later tests lock, delete or damage the file to see how loading and saving fail.
 */
#include "models/results/result_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "result_fixtures.h"

namespace {

using Keys = std::set<CString>;
using State = CheckResultCategory::State;

class ResultModel : public testing::Test {
protected:
    // Replaces the file and loads it into the same model. The content is wrapped in the root
    // element here, so callers pass only what goes inside.
    bool Open(const std::string& version, const std::string& content = kSampleResult) {
        WriteUtf8(path, ResultXml(version, content));
        return Reload();
    }
    // A failed Load skips the second call, and items then keeps what an earlier load put there.
    bool Reload() { return model.Load() && model.GetAllErrorItems(items); }
    // The total, then each row's.
    std::vector<int> IgnoredCounts() {
        CheckResultOverview overview;
        model.GetOverview(overview);
        // The braces make a vector of one element, the total, and not one with that many elements.
        std::vector counts{overview.ignoredCount};
        for (const CheckResultCategory& category : overview.categories)
            counts.push_back(category.ignoredCount);
        return counts;
    }

    TempFolder folder;
    // The member order matters: the path is built from folder, and model is built from the path.
    const CString path = folder / "结果.xml";
    CCheckResultModel model{path};
    CheckResultItemMap items;
};

// Gives four errors, 1a, {b}, ~ c and 梁: the Other element is no error here, and the second 1a
// takes the place of the first.
constexpr char kFirstVersionErrors[] = R"(
<ErrorItems RuleKey="r" BigCategory="构造"><Floor><BigComponent><SubComponent><Component>
  <Item GUID="1a" ErrorName="先"/><Other GUID="x"/><Item GUID="1a" ErrorName="后" According="own"/>
  <Item GUID="{b}" ErrorName="名"/><Item GUID="~ c" ErrorName="名"/><Item GUID="梁" ErrorName="名"/>
</Component></SubComponent></BigComponent></Floor></ErrorItems>)";

}  // namespace

// Changes the copy at a level that both objects have set. Shared storage would show as a changed
// floor in the original, while a copy that lost data would miss the component.
TEST(ResultLevels, ChangingACopyChangesNoOther) {
    ResultLevels original;
    original.Set(kLevelFloor, {"首层", true});
    original.Set(kLevelComponent, {"KL1"});
    ResultLevels copy = original;
    copy.Set(kLevelFloor, {"二层"});
    EXPECT_EQ(original.NameOf(kLevelFloor), "首层");
    EXPECT_EQ(copy.NameOf(kLevelFloor), "二层");
    EXPECT_EQ(copy.NameOf(kLevelComponent), "KL1");
    EXPECT_EQ(copy.Find(kLevelErrorLevel), nullptr);
}

TEST_F(ResultModel, WhatDoesNotLoadIsNeverWritten) {
    // One model is given no path and the other names a file that does not exist yet.
    EXPECT_FALSE(CCheckResultModel().Load() || model.Load());
    const std::string whole = ResultXml("3.0", "<Overview/>");
    // The cases are an unknown version, a trailing space in the version, no version, another root
    // name, and a document that lacks just its final '>'.
    for (const std::string& text : {ResultXml("4.0", ""), ResultXml("3.0 ", ""), std::string("<CheckResult/>"),
                                    std::string("<Other Version='3.0'/>"), whole.substr(0, whole.size() - 1)}) {
        WriteBytes(path, text);
        // The chain goes on only while the calls return false, so a pass means that all four were
        // made and refused.
        EXPECT_FALSE(model.Load() || model.Save() || model.SetOverview({}) || model.GetAllErrorItems(items)) << text;
        EXPECT_EQ(ReadBytes(path), text);
    }
}

TEST_F(ResultModel, ReadsErrorsWithTheirGroupsAndRules) {
    // WriteBytes stores the text without converting it to UTF-8, so the model has to follow the
    // declared encoding here.
    WriteBytes(path, "<?xml version='1.0' encoding='GBK'?>" + ResultXml("3.0"));
    ASSERT_TRUE(Reload());
    ASSERT_EQ(items.size(), 4u);
    const CheckResultItem &e1 = items["e1"], &e2 = items["e2"], &e3 = items["e3"], &e4 = items["e4"];
    EXPECT_EQ(std::tie(e1.guid, e1.position, e1.errorName, e1.type, e1.argument, e1.ruleKey),
              std::tuple("e1", "轴1", "过小", "t", "参数", "r1"));
    // BatchFixTag "1" sets the flag for the group's three levels and for the floor. The
    // component's "true" does not count, so its flag stays false.
    const std::tuple<const char*, const char*, bool> levels[] = {
        {kLevelBigCategory, "构造", true}, {kLevelSubCategory, "截面", true}, {kLevelErrorLevel, "提醒", true},
        {kLevelFloor, "首层", true},       {kLevelBigComponent, "梁", false}, {kLevelSubComponent, "框架梁", false},
        {kLevelComponent, "KL1", false}};
    for (const auto& [level, name, canBatchFix] : levels) {
        ASSERT_EQ(e1.levels.NameOf(level), name);
        EXPECT_EQ(e1.levels.Find(level)->canBatchFix, canBatchFix) << level;
    }
    // The flags come from FixPlan: "定位/修复" gives locating and fixing, and "批量修复" gives batch
    // fixing together with plain fixing, but no locating.
    EXPECT_TRUE(e1.canLocate && e1.canFix && !e1.canBatchFix && e1.hasErrorName && !e1.ignored);
    EXPECT_TRUE(!e2.canLocate && e2.canFix && e2.canBatchFix);
    EXPECT_EQ(e1.basis.according, "规范乙");
    // e2 has no According of its own and takes the group's, whereas e1 replaced it with 规范乙.
    EXPECT_EQ(std::tie(e2.basis.according, e2.basis.url, e2.basis.picMD5, e2.basis.picType, e2.basis.picSize),
              std::tuple("规范甲", "p", "m", "png", 12));
    EXPECT_TRUE(e3.ignored && !e3.hasErrorName && e3.levels.NameOf(kLevelFloor) == "二层");
    // The case of URLType matters: "PICTURE" makes a picture and "picture" does not, in which case
    // the PicMD5 "m" is dropped too.
    EXPECT_TRUE(e2.basis.isPicture && !e4.basis.isPicture && e4.basis.picMD5.IsEmpty());
    // The group of e4 has no ErrLevel, which reads as this default; ERR_REMIND gave 提醒 for e1.
    EXPECT_EQ(e4.levels.NameOf(kLevelErrorLevel), "确定错误");
}

TEST_F(ResultModel, EarlierVersionsHaveLess) {
    // The content is still the sample, so ErrLevel is in the file and has to be left unread for
    // this version.
    ASSERT_TRUE(Open("2.0"));
    EXPECT_EQ(items["e1"].ruleKey, "r1");
    EXPECT_EQ(items["e1"].levels.Find(kLevelErrorLevel), nullptr);

    ASSERT_TRUE(Open("1.0", kFirstVersionErrors));
    EXPECT_EQ(items.size(), 4u);
    // The group has RuleKey "r" and the later 1a has According "own", yet version 1.0 reports both
    // as empty.
    EXPECT_EQ(std::tie(items["1a"].errorName, items["1a"].ruleKey, items["1a"].basis.according),
              std::tuple("后", "", ""));
}

TEST_F(ResultModel, TheFirstRequestDecidesWhichErrorsAreKnown) {
    WriteUtf8(path, ResultXml("3.0"));
    // 配筋 holds only e4. Because this is the first request after the load, the following ones for
    // 构造 and for everything still answer with e4 alone.
    ASSERT_TRUE(model.Load() && model.GetErrorItems({"配筋"}, items));
    EXPECT_TRUE(model.GetErrorItems({"构造"}, items) && items.size() == 1 && items.contains("e4"));
    EXPECT_TRUE(model.GetAllErrorItems(items) && items.size() == 1);
}

// A later request reads the errors again: it must answer each whole, the later of two with one GUID, with the marks
// made since.
TEST_F(ResultModel, ALaterRequestAnswersTheSameErrorsWithTheirMarks) {
    const auto fields = [](const CheckResultItemMap& errors) {
        std::vector<std::tuple<CString, CString, CString, CString, bool, bool, bool>> rows;
        for (const auto& [guid, error] : errors)
            rows.emplace_back(guid, error.errorName, error.basis.according, error.levels.NameOf(kLevelComponent),
                              error.canFix, error.ignored, error.fixed);
        return rows;
    };
    ASSERT_TRUE(Open("1.0", kFirstVersionErrors));
    auto expected = fields(items);
    ASSERT_TRUE(model.SetItemsFixed({"{b}"}, TRUE) && model.SetItemsIgnored({"梁"}, TRUE));
    // The map's order is 1a, {b}, ~ c, 梁, so row 1 is the fixed {b} and row 3 the ignored 梁.
    // Element 6 of a row is the fixed mark and element 5 the ignored one.
    std::get<6>(expected[1]) = std::get<5>(expected[3]) = true;
    ASSERT_TRUE(model.GetAllErrorItems(items));
    EXPECT_EQ(fields(items), expected);
    EXPECT_EQ(items["1a"].errorName, "后");
}

TEST_F(ResultModel, WritesTheOverviewAsItsVersionAndStatesAsk) {
    // The totals differ from one another, so two fields swapped in writing or reading would show.
    const CheckResultOverview overview{1,
                                       2,
                                       3,
                                       4,
                                       5,
                                       true,
                                       6,
                                       7,
                                       {{"甲", 1, 2, 3, 4, 5, 6, State::Error},
                                        {"乙", 8, 0, 0, 0, 0, 0, State::Success},
                                        {"丙", 0, 0, 0, 0, 0, 0, State::Uncheck}}};
    CheckResultOverview read;
    ASSERT_TRUE(Open("3.0") && model.SetOverview(overview) && Reload() && model.GetOverview(read));
    EXPECT_EQ(read, overview);

    ASSERT_TRUE(Open("2.0", ""));
    EXPECT_FALSE(model.GetOverview(read));
    ASSERT_TRUE(model.SetOverview(overview));
    // Version 2.0 leaves out the last two totals, 6 and 7. A row writes what its state calls for:
    // 甲 with an error writes 1, 2, 3 and 6 but not 4 and 5, 乙 writes only its CompleteCount, and 丙
    // writes no numbers.
    EXPECT_EQ(ReadUtf8(path),
              ResultXml("2.0", R"(<Overview FloorCount="3" ItemCount="1" SubCategoryCount="2" ErrorCount="4" )"
                               R"(IgnoredCount="5" HideIgnoredItems="1"><Category Name="甲" State="ERROR" )"
                               R"(CompleteCount="1" SubCategoryCount="2" ErrorCount="3" IgnoredCount="6"/>)"
                               R"(<Category Name="乙" State="SUCCESS" CompleteCount="8"/>)"
                               R"(<Category Name="丙" State="UNCHECK"/></Overview>)"));
}

TEST_F(ResultModel, IgnoringAndRestoringKeepTheCounts) {
    const Keys keys = {"e1", "e2", "e4"};
    ASSERT_TRUE(Open("3.0") && model.SetItemsIgnored(keys, TRUE));
    EXPECT_TRUE(model.GetAllErrorItems(items) && items["e1"].ignored);
    ASSERT_TRUE(Reload());
    EXPECT_TRUE(items["e4"].ignored);
    // e1 and e2 lie in 构造 and e4 in 配筋, so the rows rise to 2 and 1 and the total to 3.
    EXPECT_EQ(IgnoredCounts(), (std::vector{3, 2, 1}));

    ASSERT_TRUE(model.SetItemsIgnored(keys, FALSE) && Reload());
    EXPECT_FALSE(items["e4"].ignored);
    EXPECT_EQ(IgnoredCounts(), (std::vector{0, 0, 0}));
    const std::string before = ReadBytes(path);
    // e1 has neither mark now. Taking away a mark that is not there reports failure and must leave
    // the file alone, byte for byte.
    EXPECT_FALSE(model.SetItemsIgnored({"e1"}, FALSE) || model.SetItemsFixed({"e1"}, FALSE));
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(ResultModel, ListsKeepDuplicatesAndSkipKeysThatMakeNoName) {
    ASSERT_TRUE(Open("1.0", std::string(kFirstVersionErrors) + "<IgnoredItems><!--c--><_1a/></IgnoredItems>"));
    // The file lists 1a already and AddIgnoredItems lists it again. Restoring it takes away one
    // entry, so 1a is still found after the reload.
    ASSERT_TRUE(model.AddIgnoredItems({"1a"}) && model.SetItemsIgnored({"1a"}, FALSE));
    // A key is stored as an element name behind an underscore. "{b}" and "~ c" make no valid name
    // and "unknown" matches no error, so just _1a and _梁 are written, and the call still succeeds.
    ASSERT_TRUE(model.SetItemsFixed({"1a", "{b}", "~ c", "梁", "unknown"}, TRUE) && Reload());
    Keys keys = {"mine"};
    EXPECT_TRUE(model.GetIgnoredItems(keys));
    // The list is added to the caller's set, which is why "mine" is still there.
    EXPECT_EQ(keys, (Keys{"1a", "mine"}));
    EXPECT_TRUE(items["梁"].fixed && !items["{b}"].fixed);
    EXPECT_TRUE(ReadUtf8(path).ends_with("<FixedItems><_1a/><_梁/></FixedItems></CheckResult>"));
}

TEST_F(ResultModel, KeepsTheCheckParameters) {
    CheckingParamInfo param{
        .floor = "首层", .component = "梁", .category = "<全部>", .time = "t", .path = "", .privateKey = "k"};
    ASSERT_TRUE(Open("3.0", ""));
    EXPECT_FALSE(model.GetCheckingParam(param));
    ASSERT_TRUE(model.SetCheckingParam(param));
    CheckingParamInfo read;
    ASSERT_TRUE(Reload() && model.GetCheckingParam(read));
    // The path was passed in empty and comes back as that of the model's own file.
    EXPECT_EQ(std::tie(read.floor, read.component, read.category, read.time, read.path, read.privateKey),
              std::tuple("首层", "梁", "<全部>", "t", path.ToStd(), "k"));

    ASSERT_TRUE(Open("3.0", "<CheckingParam Time='u'/>") && model.GetCheckingParam(read));
    // An absent attribute leaves the caller's field as it was: time becomes "u", while privateKey
    // keeps the "k" from the read before.
    EXPECT_EQ(read.time + read.privateKey, "uk");
}

TEST_F(ResultModel, AFailedSaveIsReported) {
    ASSERT_TRUE(Open("3.0"));
    // Taken after the load, so reading succeeds and only the saves meet the lock.
    const CHandle lock = LockAgainstOthers(path);
    EXPECT_FALSE(model.SetOverview({}) || model.SetCheckingParam({}) || model.SetItemsIgnored({"e1"}, TRUE) ||
                 model.SetItemsFixed({"e1"}, TRUE));
}

TEST_F(ResultModel, AFileDeletedSinceItsLoadIsNeverMadeAgain) {
    const std::function<BOOL()> saves[] = {
        [&] { return model.SetOverview({}); },
        [&] { return model.SetCheckingParam({}); },
        [&] { return model.SetItemsIgnored({"e1"}, TRUE); },
        [&] { return model.SetItemsFixed({"e1"}, TRUE); },
        [&] { return BOOL(model.AddFixedItems({"e1"}) && model.Save()); },
    };
    for (size_t save = 0; save < std::size(saves); ++save) {
        ASSERT_TRUE(Open("3.0"));
        ASSERT_TRUE(DeleteFileA(path));
        EXPECT_FALSE(saves[save]()) << save;
        // An empty folder also rules out a temporary file left behind by the failed save.
        EXPECT_TRUE(folder.List().empty()) << save;
    }
}

TEST_F(ResultModel, ADamagedFileIsRefusedOrStaysLoadable) {
    WriteUtf8(path, ResultXml("3.0"));
    const std::string good = ReadBytes(path);
    // The length is given because the bytes include a null, where a view built from the bare
    // literal would end.
    constexpr std::string_view kDamage("<>\"&/\0\xFF-9 ", 10);
    for (size_t at = 0; at < good.size(); at += 7) {
        std::string bytes = good;
        // Offsets 0, 7 and 14 pick entries 0, 7 and 4. As 7 and 10 have no common factor, the walk
        // gets round to all ten.
        bytes[at] = kDamage[at % kDamage.size()];
        WriteBytes(path, bytes);
        // Some damage leaves a document that still loads. Then marking must succeed, and what it
        // saves must load again.
        EXPECT_TRUE(!Reload() || (model.SetItemsIgnored({"e1", "e4"}, TRUE) && Reload())) << at;
    }
}
