#include "foundation/log.h"

#include <algorithm>
#include <string>

#include "afx/handle.h"
#include "foundation/file_util.h"

namespace {

// Long enough for any other process's append, short enough that a stuck one cannot stop this one.
constexpr DWORD kFileLockWaitMs = 1'000;

// One name for each file: the path, whose backslashes a kernel object's name may not hold.
CHandle CreateFileLock(const CString& path) {
    std::wstring name = L"Kelvora.log4c:" + path.ToWide();
    std::ranges::replace(name, L'\\', L'/');
    return CHandle(name.size() < MAX_PATH ? CreateMutexW(nullptr, FALSE, name.c_str()) : nullptr);
}

// Holds the mutex, if there is one, for a scope. A process that ended while it held it has left the file whole enough.
class CFileLockScope {
public:
    explicit CFileLockScope(HANDLE mutex) {
        const DWORD waited = mutex ? WaitForSingleObject(mutex, kFileLockWaitMs) : WAIT_FAILED;
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            m_held = mutex;
    }
    CFileLockScope(const CFileLockScope&) = delete;
    CFileLockScope& operator=(const CFileLockScope&) = delete;
    ~CFileLockScope() {
        if (m_held)
            ReleaseMutex(m_held);
    }

private:
    HANDLE m_held = nullptr;
};

CString FormatLine(const CString& text) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString line =
        CString::Formatted("%04d-%02d-%02d %02d:%02d:%02d:%03d TID:0x%x %s\n", now.wYear, now.wMonth, now.wDay,
                           now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, GetCurrentThreadId(), text);
    line.Replace("\n", "\r\n");
    return line;
}

}  // namespace

CLog4C::CLog4C() : CLog4C(GetModuleFolder() + "log4c.log") {}

CLog4C::CLog4C(CString path) : m_path(std::move(path)), m_fileLock(CreateFileLock(m_path)) {}

CLog4C::Result CLog4C::Write(const CString& text, Level level) {
    if (level < kThreshold || text.IsEmpty())
        return Result::Dropped;

    const CSAutoLock lock(&m_lock);
    const CFileLockScope fileLock(m_fileLock);
    WIN32_FILE_ATTRIBUTE_DATA found;
    bool exists = GetFileAttributesExA(m_path, GetFileExInfoStandard, &found);
    if (exists && (found.nFileSizeHigh > 0 || found.nFileSizeLow > kMaxFileSize)) {
        if (!DeleteFileA(m_path))
            return Result::Written;  // the line is lost rather than let the file grow without end
        exists = false;
    }

    const CHandle file(CreateFileA(m_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return exists ? Result::CannotAppend : Result::CannotCreate;
    const CString line = FormatLine(text);
    DWORD written;
    WriteFile(file, line.GetString(), line.GetLength(), &written, nullptr);
    return Result::Written;
}

CTimeCostTracker::~CTimeCostTracker() {
    CLog4C::LogInfo("[INFO]: %s costs %dms.", m_name, GetTickCount() - m_start);
}
