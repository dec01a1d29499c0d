/*
 * Checks the log file's line format, its behaviour with several writers, its size limit and the
 * results Write reports, and then that a settings file overrides defaults. Writers run in threads
 * that are joined at the end of their block, so the file is read after the last write.
 */
#include "foundation/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "foundation/file_util.h"
#include "foundation/settings.h"
#include "foundation/text_util.h"
#include "support/files.h"

using enum CLog4C::Level;
using enum CLog4C::Result;

TEST(Log, WritesWholeLinesFromSeveralThreadsAndDropsDetail) {
    const TempFolder folder;
    CLog4C log(folder / "log4c.log");
    // Debug detail and empty text are dropped before the file is even created.
    EXPECT_EQ(log.Write("detail", Debug), Dropped);
    EXPECT_EQ(log.Write("", Info), Dropped);
    EXPECT_FALSE(FileExists(log.GetPath()));

    {
        const auto write = [&] {
            // The %s must reach the file as it stands: the message is text, not a format. Two
            // threads of 50 lines make 100.
            for (int i = 0; i < 50; ++i)
                log.Write("[INFO]: 100%s", i % 2 ? Info : Exception);
        };
        const std::jthread first(write), second(write);
    }
    std::vector<CString> lines;
    SplitString(ReadBytes(log.GetPath()), "\r\n", lines);
    EXPECT_EQ(lines.size(), 100u);
    const std::regex form(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3} TID:0x[0-9a-f]+ \[INFO\]: 100%s)");
    for (const CString& line : lines)
        ASSERT_TRUE(std::regex_match(line.ToStd(), form)) << line.GetString();
}

TEST(Log, WritersOfOneFileInSeveralProcessesLoseNoLine) {
    // Each object stands for another process's: they share no lock but the file's own.
    const TempFolder folder;
    CLog4C one(folder / "log4c.log"), other(folder / "log4c.log");
    {
        const auto write = [](CLog4C& log) {
            for (int i = 0; i < 300; ++i)
                log.Write("[INFO]: a line long enough to be written over by the other writer", Info);
        };
        // Threads copy their arguments, so std::ref is needed to pass the two log objects
        // themselves.
        const std::jthread first(write, std::ref(one)), second(write, std::ref(other));
    }
    std::vector<CString> lines;
    SplitString(ReadBytes(one.GetPath()), "\r\n", lines);
    EXPECT_EQ(lines.size(), 600u);
}

TEST(Log, BeginsAgainOnlyBeyondTheLimit) {
    const TempFolder folder;
    CLog4C log(folder / "log4c.log");
    // A file exactly at the limit is still appended to. That line takes it beyond, so the next
    // write starts afresh and leaves under 100 bytes.
    WriteBytes(log.GetPath(), std::string(CLog4C::kMaxFileSize, 'x'));
    EXPECT_EQ(log.Write("last", Info), Written);
    EXPECT_GT(ReadBytes(log.GetPath()).size(), CLog4C::kMaxFileSize);
    EXPECT_EQ(log.Write("first", Info), Written);
    EXPECT_LT(ReadBytes(log.GetPath()).size(), 100u);

    // A missing folder is not created; the write fails.
    EXPECT_EQ(CLog4C(folder / "missing\\log4c.log").Write("lost", Info), CannotCreate);
}

TEST(Settings, TheFileOverridesOnlyWhatItSets) {
    const TempFolder folder;
    // HelpUrl is present but has no value, so the default stays.
    WriteBytes(folder / "Kelvora.ini", "[Kelvora]\r\nCipherKey=12345678\r\nHelpUrl=\r\n");
    const KelvoraSettings settings = ReadSettings(folder / "Kelvora.ini");
    EXPECT_EQ(settings.cipherKey, "12345678");
    EXPECT_EQ(settings.helpUrl, KelvoraSettings().helpUrl);
}
