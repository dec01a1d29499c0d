#pragma once

#include <windows.h>

// Excludes the other threads of the process; its owner may take it again.
class CSLock {
public:
    CSLock() { InitializeCriticalSection(&m_section); }
    CSLock(const CSLock&) = delete;
    CSLock& operator=(const CSLock&) = delete;
    ~CSLock() { DeleteCriticalSection(&m_section); }

    void Lock() { EnterCriticalSection(&m_section); }
    void Unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// Holds a lock for a scope.
class CSAutoLock {
public:
    explicit CSAutoLock(CSLock* lock) : m_lock(lock) { m_lock->Lock(); }
    CSAutoLock(const CSAutoLock&) = delete;
    CSAutoLock& operator=(const CSAutoLock&) = delete;
    ~CSAutoLock() { m_lock->Unlock(); }

private:
    CSLock* m_lock;
};

// Signals a handle however the scope is left. An event is reset now and set then; a mutex, for which the caller waits
// itself, is released then.
class CAutoSetSignal {
public:
    enum class Type { Event, Mutex };

    CAutoSetSignal(HANDLE handle, Type type) : m_handle(handle), m_type(type) {
        if (m_type == Type::Event)
            ResetEvent(m_handle);
    }
    CAutoSetSignal(const CAutoSetSignal&) = delete;
    CAutoSetSignal& operator=(const CAutoSetSignal&) = delete;
    ~CAutoSetSignal() { m_type == Type::Event ? SetEvent(m_handle) : ReleaseMutex(m_handle); }

private:
    HANDLE m_handle;
    Type m_type;
};
