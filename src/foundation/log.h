#pragma once

#include <windows.h>

#include "afx/cstring.h"
#include "afx/handle.h"
#include "foundation/lock.h"
#include "foundation/singleton.h"

// The library's one diagnostic channel: log4c.log in the installation folder, written by all threads and by every
// process that loads this installation. A line is on disk when the call returns, and no failure reaches the caller.
// Texts carry their own tag, such as "[ERROR]: ".
class CLog4C : public SingletonTemplate<CLog4C> {
public:
    enum class Level { Debug = 0, Exception = 2, Info = 3 };
    enum class Result { Written = 1, Dropped = 0, CannotCreate = -2, CannotAppend = -3 };

    // A file that has grown beyond this is deleted and begun again.
    static constexpr ULONGLONG kMaxFileSize = 0xA00000;

    CLog4C();
    explicit CLog4C(CString path);

    static CLog4C* GetInstance() { return Instance(); }
    const CString& GetPath() const { return m_path; }
    Result Write(const CString& text, Level level);

    // With arguments the text is a format, as for CString::Formatted; without, it is written as it stands.
    template <class... Args>
    static void LogDebug(const char* text, const Args&... args) {
        Log(Level::Debug, text, args...);
    }
    template <class... Args>
    static void LogException(const char* text, const Args&... args) {
        Log(Level::Exception, text, args...);
    }
    template <class... Args>
    static void LogInfo(const char* text, const Args&... args) {
        Log(Level::Info, text, args...);
    }

private:
    static constexpr Level kThreshold = Level::Exception;

    template <class... Args>
    static void Log(Level level, const char* text, const Args&... args) {
        if (CLog4C* const log = level >= kThreshold ? GetInstance() : nullptr)
            log->Write(sizeof...(args) > 0 ? CString::Formatted(text, args...) : CString(text), level);
    }

    const CString m_path;
    CSLock m_lock;
    // Named after the path, over the same file in other processes. Wine appends by finding the end and writing there,
    // so two processes that append at once would write over each other's lines. Null when it could not be had.
    const CHandle m_fileLock;
};

// Logs how long its scope took.
class CTimeCostTracker {
public:
    explicit CTimeCostTracker(CString name) : m_name(std::move(name)) {}
    CTimeCostTracker(const CTimeCostTracker&) = delete;
    CTimeCostTracker& operator=(const CTimeCostTracker&) = delete;
    ~CTimeCostTracker();

private:
    const CString m_name;
    const DWORD m_start = GetTickCount();
};
