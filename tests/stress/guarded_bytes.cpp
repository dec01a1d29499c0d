/*
 * Rounds the size up to whole pages, closes the page after them and sets the copy against that
 * boundary.
 */
#include "stress/guarded_bytes.h"

#include <cstring>
#include <new>

namespace {

size_t PageSize() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwPageSize;
}

}  // namespace

GuardedBytes::GuardedBytes(std::string_view bytes) : m_size(bytes.size()) {
    static const size_t kPage = PageSize();
    // With 4096-byte pages, 5000 bytes give 8192 readable ones and the copy starts at offset 3192.
    // Zero bytes give 0, and m_data then points at the closed page.
    const size_t readable = (m_size + kPage - 1) / kPage * kPage;
    m_pages = VirtualAlloc(nullptr, readable + kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD old = 0;
    if (!m_pages || !VirtualProtect(static_cast<char*>(m_pages) + readable, kPage, PAGE_NOACCESS, &old)) {
        // The destructor does not run when a constructor throws.
        if (m_pages)
            VirtualFree(m_pages, 0, MEM_RELEASE);
        throw std::bad_alloc();
    }
    m_data = static_cast<char*>(m_pages) + readable - m_size;
    std::memcpy(m_data, bytes.data(), m_size);
}

GuardedBytes::~GuardedBytes() {
    VirtualFree(m_pages, 0, MEM_RELEASE);
}
