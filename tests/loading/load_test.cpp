/*
 * Loads and frees the library three times from a temporary folder, checking that the thread count
 * holds while it is loaded, that the module is gone after each round, and that the folder ends
 * with the same files.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "kelvora/service.h"
#include "support/files.h"
#include "support/wait.h"

namespace fs = std::filesystem;

namespace {

fs::path FindLibrary(const char* name) {
    char path[MAX_PATH] = "";
    SearchPathA(nullptr, name, nullptr, MAX_PATH, path, nullptr);
    return CString(path).ToWide();
}

}  // namespace

TEST(Loading, TheLibraryComesAndGoesWithoutAFileOrAThread) {
    // An installation of its own, which no other test writes into. The log would go beside Patchloom.dll.
    const TempFolder folder;
    fs::copy_file(FindLibrary(kKelvoraLibraryName), (folder / kKelvoraLibraryName).ToWide());
    fs::copy_file(FindLibrary("zlib1.dll"), (folder / "Patchloom.dll").ToWide());
    // Loaded before files and threads are counted, so whatever this load adds belongs to the
    // baseline.
    const HMODULE sibling = LoadLibraryA(folder / "Patchloom.dll");
    ASSERT_NE(sibling, nullptr);
    const std::vector<CString> files = folder.List();
    const int threads = CountOwnThreads();
    ASSERT_GT(threads, 0);

    for (int round = 0; round < 3; ++round) {
        const HMODULE library = LoadLibraryA(folder / kKelvoraLibraryName);
        ASSERT_NE(library, nullptr) << GetLastError();
        EXPECT_EQ(CountOwnThreads(), threads);
        EXPECT_TRUE(FreeLibrary(library));
        // FreeLibrary only lowers a reference count, so its success alone would not prove the
        // unload.
        EXPECT_EQ(GetModuleHandleA(kKelvoraLibraryName), nullptr);
    }
    EXPECT_EQ(folder.List(), files);
    FreeLibrary(sibling);
}
