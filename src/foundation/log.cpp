#include "foundation/log.h"

#include "afx/handle.h"
#include "foundation/file_util.h"

namespace {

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

CLog4C::Result CLog4C::Write(const CString& text, Level level) {
    if (level < kThreshold || text.IsEmpty())
        return Result::Dropped;

    const CSAutoLock lock(&m_lock);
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
