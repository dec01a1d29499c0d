/*
 * Checks that replacing a file waits for another reader within limits, leaves no stray files, and
 * creates a missing file only on request. A helper thread holds the file open while the test
 * measures how long the replacement takes.
 */
#include "foundation/file_util.h"

#include <gtest/gtest.h>

#include <thread>

#include "afx/handle.h"
#include "support/files.h"

namespace {

// Reads the file as a virus scanner does after a write: it lets others read and write it, but not delete or replace
// it, and lets go after holdMs or when the test says so.
class Reader {
public:
    Reader(const CString& path, DWORD holdMs)
        : m_thread([this, path, holdMs] {
              const CHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
              m_open = file != nullptr;
              m_opened.SetEvent();
              m_letGo.Wait(holdMs);
          }) {
        // Waits until the thread has tried to open the file. m_open is set before the event, so
        // IsOpen needs no lock.
        m_opened.Wait();
    }
    ~Reader() {
        // Must come before the join: a reader that holds forever would otherwise never end.
        m_letGo.SetEvent();
        m_thread.join();
    }
    bool IsOpen() const { return m_open; }

private:
    CEvent m_opened, m_letGo;
    bool m_open = false;
    // Declared last because the thread starts at once and uses the members above.
    std::thread m_thread;
};

}  // namespace

TEST(ReplaceWholeFile, WaitsOutABriefReaderAndGivesUpOnALongOne) {
    constexpr DWORD kHoldForever = INFINITE;
    const struct {
        DWORD holdMs;
        bool replaced;
    } cases[] = {{300, true}, {kHoldForever, false}};
    for (const auto& [holdMs, replaced] : cases) {
        const TempFolder folder;
        const CString path = folder / "结果.xml";
        WriteBytes(path, "old");
        // Declared after folder, so the file is released before the folder goes.
        const Reader reader(path, holdMs);
        ASSERT_TRUE(reader.IsOpen());
        const DWORD start = GetTickCount();
        EXPECT_EQ(ReplaceWholeFile(path, "new", IfMissing::Fail), replaced) << holdMs;
        const DWORD tookMs = GetTickCount() - start;
        if (replaced) {
            // The hold began a little before the clock was read, hence 50 ms of slack: a hold of
            // 300 must cost at least 250.
            EXPECT_GE(tookMs, holdMs - 50) << "replaced while the reader held the file";
        } else {
            const DWORD error = GetLastError();
            EXPECT_TRUE(error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) << error;
            EXPECT_GE(tookMs, 900u) << "gave up too soon";
            EXPECT_LT(tookMs, 3000u) << "waited without a bound";
        }
        EXPECT_EQ(ReadBytes(path), replaced ? "new" : "old") << holdMs;
        // Whether it succeeds or gives up, the target is the one file left in the folder.
        EXPECT_EQ(folder.List(), std::vector<CString>{"结果.xml"}) << holdMs;
    }
}

TEST(ReplaceWholeFile, MakesAMissingFileOnlyWhenAsked) {
    const TempFolder folder;
    const CString path = folder / "结果.xml";
    EXPECT_FALSE(ReplaceWholeFile(path, "new", IfMissing::Fail));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(folder.List().empty());
    EXPECT_TRUE(ReplaceWholeFile(path, "new", IfMissing::Create));
    EXPECT_EQ(ReadBytes(path), "new");
}
