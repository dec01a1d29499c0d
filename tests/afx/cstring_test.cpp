#include "afx/cstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "afx/date_time.h"

TEST(CStringTest, CopiesShareUntilOneChanges) {
    CString first = "beam";
    first += '-';
    CString second = first;
    EXPECT_EQ(first.GetString(), second.GetString());
    second += second;
    EXPECT_EQ(first, "beam-");
    EXPECT_EQ(second, "beam-beam-");
}

// The second bytes of these characters are '\\' and 'A'.
TEST(CStringTest, NeverTakesASecondByteForACharacter) {
    EXPECT_EQ(CString("a\\淺").ReverseFind('\\'), 1);
    EXPECT_EQ(CString("淺\\").Find('\\'), 2);
    EXPECT_EQ(CString("淺\\\\").TrimRight("\\"), "淺");
    EXPECT_EQ(CString("A丄B").MakeLower(), "a丄b");

    CString text = "丄A丄A";
    EXPECT_EQ(text.Replace("A", "AA"), 2);
    EXPECT_EQ(text, "丄AA丄AA");
    EXPECT_LT(CString("z"), CString("梁"));
}

TEST(CStringTest, StandardAlgorithmsOrderByTextAndNotByAddress) {
    std::vector<CString> texts = {"b", "c", "a"};
    std::ranges::sort(texts);
    EXPECT_EQ(texts, (std::vector<CString>{"a", "b", "c"}));
    std::ranges::sort(texts, std::greater());
    EXPECT_EQ(texts, (std::vector<CString>{"c", "b", "a"}));
}

TEST(CStringTest, FormatsTextsOfAnyLengthAndKind) {
    const std::string longText(5000, 'x');
    EXPECT_EQ(CString::Formatted("%s|%s|%d", CString("梁"), longText, 7), "梁|" + longText + "|7");
}

TEST(DateTime, ParsesFormatsAndRefusesWhatIsNoDate) {
    COleDateTime time;
    ASSERT_TRUE(time.ParseDateTime("2024-03-05 14:30:00"));
    EXPECT_DOUBLE_EQ(time.GetValue(), 45356 + 14.5 / 24);
    EXPECT_EQ(time.Format("%Y-%m-%d %H:%M:%S"), "2024-03-05 14:30:00");
    EXPECT_FALSE(time.ParseDateTime("soon"));
    EXPECT_EQ(time.Format("%Y"), "");
    EXPECT_EQ(COleDateTime(2023, 2, 30, 0, 0, 0).GetStatus(), COleDateTime::invalid);
}
