#include "foundation/file_util.h"

#include <iterator>

#include "afx/handle.h"
#include "resources/module.h"

namespace {

CString FolderOf(HMODULE module) {
    constexpr DWORD kMaxPath = 256;
    char buffer[kMaxPath];
    const DWORD length = GetModuleFileNameA(module, buffer, kMaxPath);
    const CString path(buffer, length < kMaxPath ? length : 0);
    const int separator = path.ReverseFind('\\');
    return separator > 0 ? path.Left(separator + 1) : CString("c:\\");
}

bool IsMissing(const CString& path) {
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// How a replacement fails while another handle, opened without share-delete, holds the file.
bool IsHeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Five tries over a second: at 0, 100, 300, 600 and 1000 ms. The thread sleeps rather than serving its messages, so
// that no handler runs in the middle of a save.
constexpr DWORD kMoveRetryDelaysMs[] = {100, 200, 300, 400};

bool MoveIntoPlace(const CString& temporary, const CString& path, IfMissing ifMissing) {
    for (size_t attempt = 0;; ++attempt) {
        if (ifMissing == IfMissing::Fail && IsMissing(path)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return false;
        }
        if (MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (attempt == std::size(kMoveRetryDelaysMs) || !IsHeldByAnother(GetLastError()))
            return false;
        Sleep(kMoveRetryDelaysMs[attempt]);
    }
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

std::optional<std::string> ReadWholeFile(const CString& path) {
    const CHandle file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file, &size))
        return std::nullopt;
    // Its text must still be countable in an int, whatever encoding it is converted to.
    constexpr LONGLONG kMaxSize = INT_MAX / 4;
    if (size.QuadPart > kMaxSize) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return std::nullopt;
    }
    std::string bytes(size.LowPart, '\0');
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), size.LowPart, &read, nullptr))
        return std::nullopt;
    bytes.resize(read);
    return bytes;
}

bool ReplaceWholeFile(const CString& path, std::string_view bytes, IfMissing ifMissing) {
    const CString temporary = CString::Formatted("%s.%lx.tmp", path, GetCurrentThreadId());
    CHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    const bool complete = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                          written == bytes.size() && FlushFileBuffers(file);
    file.Close();
    if (complete && MoveIntoPlace(temporary, path, ifMissing))
        return true;
    const DWORD error = GetLastError();
    DeleteFileA(temporary);
    SetLastError(error);
    return false;
}
