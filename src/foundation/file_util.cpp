#include "foundation/file_util.h"

#include "foundation/module.h"

namespace {

CString FolderOf(HMODULE module) {
    constexpr DWORD kMaxPath = 256;
    char buffer[kMaxPath];
    const DWORD length = GetModuleFileNameA(module, buffer, kMaxPath);
    const CString path(buffer, length < kMaxPath ? length : 0);
    const int separator = path.ReverseFind('\\');
    return separator > 0 ? path.Left(separator + 1) : CString("c:\\");
}

}  // namespace

CString GetModuleFolder() {
    const HMODULE module = GetModuleHandleA("Patchloom.dll");
    return FolderOf(module ? module : GetModuleHandleA("VarekNet.dll"));
}

CString GetOwnModuleFolder() {
    return FolderOf(GetOwnModuleHandle());
}

BOOL FileExists(const CString& path) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(search);
    return TRUE;
}
