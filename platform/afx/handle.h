#pragma once

#include <windows.h>

#include <utility>

// Owns a kernel handle: an event, mutex, thread or file. INVALID_HANDLE_VALUE is taken as none.
class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    CHandle(CHandle&& other) noexcept : m_handle(other.Detach()) {}
    CHandle& operator=(CHandle other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~CHandle() {
        if (m_handle)
            CloseHandle(m_handle);
    }

    operator HANDLE() const { return m_handle; }
    HANDLE Detach() { return std::exchange(m_handle, nullptr); }
    void Close() { *this = CHandle(); }

private:
    HANDLE m_handle = nullptr;
};

// An unnamed event. A wait takes the signal of an auto-reset one.
class CEvent : public CHandle {
public:
    enum class Reset { Auto, Manual };

    explicit CEvent(Reset reset = Reset::Manual, bool initiallySet = false)
        : CHandle(CreateEventA(nullptr, reset == Reset::Manual, initiallySet, nullptr)) {}

    void SetEvent() const { ::SetEvent(*this); }
    void ResetEvent() const { ::ResetEvent(*this); }
    // Serves no messages: not for a thread that owns windows, unless the time-out is 0.
    bool Wait(DWORD timeoutMs = INFINITE) const { return WaitForSingleObject(*this, timeoutMs) == WAIT_OBJECT_0; }
};
