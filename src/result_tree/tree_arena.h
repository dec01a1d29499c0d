#pragma once

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Memory for the many small objects of one result tree: a tree of 100,000 errors holds about a million of them, and the
// heap's own bookkeeping for each would cost more than the rest of the building. The blocks go back to the heap
// together once the last object made in them has gone; freeing a single object only drops its hold on them.
// Objects may go on any thread; making them is for one thread at a time.
class CTreeArena {
public:
    CTreeArena() = default;
    CTreeArena(const CTreeArena&) = delete;
    CTreeArena& operator=(const CTreeArena&) = delete;

    void* Take(size_t bytes, size_t alignment) {
        const size_t skip = (alignment - reinterpret_cast<uintptr_t>(m_next) % alignment) % alignment;
        if (skip + bytes > m_left) {
            // Small enough blocks for the heap to take them back for the next tree, rather than return their pages.
            const size_t size = std::max(bytes + alignment, kBlockBytes);
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
            m_next = m_blocks.back().get();
            m_left = size;
            return Take(bytes, alignment);
        }
        std::byte* const taken = m_next + skip;
        m_next = taken + bytes;
        m_left -= skip + bytes;
        return taken;
    }

private:
    static constexpr size_t kBlockBytes = 64 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
};

// Hands out an arena's memory; every object made with it keeps the arena.
template <class T>
class CTreeArenaAllocator {
public:
    using value_type = T;

    explicit CTreeArenaAllocator(std::shared_ptr<CTreeArena> arena) : m_arena(std::move(arena)) {}
    template <class U>
    CTreeArenaAllocator(const CTreeArenaAllocator<U>& other) : m_arena(other.m_arena) {}

    T* allocate(size_t count) { return static_cast<T*>(m_arena->Take(count * sizeof(T), alignof(T))); }
    void deallocate(T*, size_t) noexcept {}

    template <class U>
    bool operator==(const CTreeArenaAllocator<U>& other) const {
        return m_arena == other.m_arena;
    }

private:
    template <class U>
    friend class CTreeArenaAllocator;

    std::shared_ptr<CTreeArena> m_arena;
};

// boost::make_shared, in the arena.
template <class T, class... Args>
boost::shared_ptr<T> MakeInArena(const std::shared_ptr<CTreeArena>& arena, Args&&... args) {
    return boost::allocate_shared<T>(CTreeArenaAllocator<T>(arena), std::forward<Args>(args)...);
}
