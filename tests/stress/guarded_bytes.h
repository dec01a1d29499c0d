#pragma once

#include <windows.h>

#include <string_view>

// A copy of some bytes that ends exactly where a page that may not be touched begins, so that a read past its end
// faults at once rather than finding the rest of a heap block. The bytes may be changed in place.
class GuardedBytes {
public:
    explicit GuardedBytes(std::string_view bytes);
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    ~GuardedBytes();

    char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    std::string_view View() const { return {m_data, m_size}; }

private:
    void* m_pages = nullptr;
    char* m_data = nullptr;
    size_t m_size = 0;
};
