/*
 * Checks the key made from time, user and a third text, the number of floors read from a floor
 * name, and the history of result files, which is sorted by time and cut to five when an entry is
 * added. The history tests write tiny result files with names of one letter, so that Names can
 * show the order of the entries as a short string.
 */
#include <gtest/gtest.h>

#include "check/check_history.h"
#include "check/floor_count.h"
#include "foundation/file_util.h"
#include "support/files.h"

namespace {

std::string MakeResult(const TempFolder& folder, const char* name, const char* time) {
    // A null time leaves the whole element out, while an empty one writes the element with an
    // empty attribute.
    const CString param = time ? CString::Formatted(R"(<CheckingParam Time="%s"/>)", time) : CString();
    WriteBytes(folder / name, CString::Formatted(R"(<CheckResult Version="3.0">%s</CheckResult>)", param).View());
    return (folder / name).ToStd();
}

std::string Names(const CCheckHistory& history) {
    std::string names;
    for (const CheckingParamInfo& entry : history.GetEntries())
        names += entry.path.back();
    return names;
}

}  // namespace

TEST(PrivateKey, KeepsTheFormOfStoredFiles) {
    EXPECT_EQ(MakePrivateKey("2024-03-05 14:30:00", "alice", "12345678"),
              "ffffff8effffffa8ffffffa9ffffffe8ffffffccffffffad6fffffffbc3");
    EXPECT_EQ(MakePrivateKey("2024-03-05 14:30:00", "", "12345678"), "");
}

TEST(FloorCount, CountsRangesAndListsAndTakesTheRestAsOne) {
    // A comma makes a range and a slash a list. "3,5" is 3, 4 and 5; "-2,3" is -2, -1, 1, 2 and 3,
    // as floor 0 is skipped when passed over, yet "0,2" counts it as an end. A reversed,
    // incomplete or too wide range counts as one floor.
    const std::pair<const char*, int> cases[] = {
        {"2", 1},    {"屋面", 1},  {"3,5", 3},  {"-2，1", 3},
        {"-2,3", 5}, {"-3,-1", 3}, {"-1,1", 2}, {"0,2", 3},
        {"1/2", 2},  {"1/4/7", 3}, {"5,3", 1},  {"3/", 1},
        {",5", 1},   {"1,2,3", 1}, {"B,4", 5},  {"-2147483648,2147483647", 1},
    };
    for (const auto& [name, count] : cases)
        EXPECT_EQ(GetFloorCount(name), count) << name;
}

TEST(History, LoadsTheNewestFirstAndSkipsWhatItCannotRead) {
    const TempFolder folder;
    WriteBytes(folder / "x", "<CheckResult");
    CCheckHistory history;
    history.Load({MakeResult(folder, "a", "2024-01-01 10:00:00"), MakeResult(folder, "b", "some day"),
                  MakeResult(folder, "c", "2024-03-01 10:00:00"), MakeResult(folder, "d", "2024-03-01 10:00:00"),
                  MakeResult(folder, "y", nullptr), (folder / "x").ToStd(), (folder / "z").ToStd()});
    // "c" and "d" have the same time and keep the order in which they were given. "b" has an
    // unreadable time and goes last, while "y" without parameters, the broken "x" and the absent
    // "z" are left out.
    EXPECT_EQ(Names(history), "cdab");
}

TEST(History, TheFileJustSavedIsNeverTheOneDeleted) {
    const TempFolder folder;
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        paths.push_back(MakeResult(folder, name, "2024-01-01 10:00:00"));
    CCheckHistory history;
    history.Load(paths);

    // Load keeps all six, so the last entry is "f". Adding it again moves it to the front instead
    // of doubling it, and "e", now the sixth, is dropped and its file deleted.
    CheckingParamInfo again = history.GetEntries().back();
    EXPECT_TRUE(history.Add(again));
    EXPECT_EQ(Names(history), "fabcd");
    EXPECT_EQ(folder.List(), (std::vector<CString>{"a", "b", "c", "d", "f"}));

    // "d" is the next to be dropped, but its file is already gone. Add reports the failed deletion
    // and still cuts the list to five.
    DeleteFileA(folder / "d");
    again.path = MakeResult(folder, "g", "");
    EXPECT_FALSE(history.Add(again));
    EXPECT_EQ(Names(history), "gfabc");
}
