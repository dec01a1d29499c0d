/*
 * Builds the folder's path from where the platform's DLL was loaded, not from the current
 * directory.
 */
#include "data/sample_data.h"

#include <windows.h>

std::filesystem::path GetSampleDataFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(GetModuleHandleA("VarekAfx.dll"), path, MAX_PATH);
    return std::filesystem::path(path).parent_path() / "sample_data";
}
