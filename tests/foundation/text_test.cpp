#include <gtest/gtest.h>

#include "foundation/digest.h"
#include "foundation/text_util.h"

TEST(TextUtil, SplitsByCharacterAndDropsOnlyAnEmptyLastPiece) {
    const std::pair<const char*, std::vector<CString>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"||", {""}},
        {"a||", {"a"}},
        {"||a||||b", {"", "a", "", "b"}},
        {"億||b", {"億", "b"}},  // the second byte of this character is '|'
    };
    for (const auto& [text, expected] : cases) {
        std::vector<CString> pieces;
        SplitString(text, "||", pieces);
        EXPECT_EQ(pieces, expected) << text;
    }
}

TEST(TextUtil, ConvertsBetweenCodePageAndUtf8) {
    std::string text = "梁 KL1";
    AnsiToUtf8(text);
    EXPECT_EQ(text, "\xE6\xA2\x81 KL1");
    Utf8ToAnsi(text);
    EXPECT_EQ(text, "梁 KL1");

    CString thai = "\xE0\xB8\x81x";
    Utf8ToAnsi(thai);
    EXPECT_EQ(thai, "?x");
}

TEST(Digest, GivesKnownMd5sAndFreshGuids) {
    EXPECT_EQ(GetStringMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GetStringMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    const std::string guid = NewGuidString().ToStd();
    EXPECT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(NewGuidString(), guid);
}
