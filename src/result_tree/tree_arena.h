#pragma once

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Memory for the many small objects of one result tree: a tree of 100,000 errors holds about a million of them, and the
// heap's own bookkeeping for each would cost more than the rest of the building. The blocks go back to the heap
// together once the last object made in them has gone; freeing a single object only drops its hold on them.
// Objects may go on any thread; making them is for one thread at a time, which holds the arena meanwhile.
class CTreeArena : public std::enable_shared_from_this<CTreeArena> {
public:
    CTreeArena() = default;
    CTreeArena(const CTreeArena&) = delete;
    CTreeArena& operator=(const CTreeArena&) = delete;

    // Memory for one object, which holds the arena until it is given back.
    void* Allocate(size_t bytes, size_t alignment) {
        if (!CountUnlessAt(0, true)) {
            const std::lock_guard lock(m_selfLock);
            if (m_objects++ == 0)
                m_self = shared_from_this();
        }
        return Take(bytes, alignment);
    }
    void Deallocate() noexcept {
        if (CountUnlessAt(1, false))
            return;
        std::shared_ptr<CTreeArena> last;  // goes after the lock
        const std::lock_guard lock(m_selfLock);
        if (--m_objects == 0)
            last = std::move(m_self);
    }

private:
    static constexpr size_t kBlockBytes = 64 * 1024;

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

    // Counts an object more or less, unless there are `at`: then the count goes through the lock, for a count that
    // leaves or reaches 0 takes or drops the arena's hold on itself.
    bool CountUnlessAt(size_t at, bool more) noexcept {
        size_t count = m_objects.load(std::memory_order_relaxed);
        while (count != at) {
            if (m_objects.compare_exchange_weak(count, more ? count + 1 : count - 1, std::memory_order_acq_rel))
                return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
    // Counted once for each object rather than for each copy of an allocator, which the shared pointers make many of.
    std::atomic<size_t> m_objects = 0;
    std::mutex m_selfLock;
    std::shared_ptr<CTreeArena> m_self;  // while objects of the arena live
};

// Hands out an arena's memory; every object made with it holds the arena. Copies of it hold nothing.
template <class T>
class CTreeArenaAllocator {
public:
    using value_type = T;

    explicit CTreeArenaAllocator(CTreeArena& arena) : m_arena(&arena) {}
    template <class U>
    CTreeArenaAllocator(const CTreeArenaAllocator<U>& other) : m_arena(other.m_arena) {}

    T* allocate(size_t count) { return static_cast<T*>(m_arena->Allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, size_t) noexcept { m_arena->Deallocate(); }

    template <class U>
    bool operator==(const CTreeArenaAllocator<U>& other) const {
        return m_arena == other.m_arena;
    }

private:
    template <class U>
    friend class CTreeArenaAllocator;

    CTreeArena* m_arena;
};

// boost::make_shared, in the arena, which the caller holds.
template <class T, class... Args>
boost::shared_ptr<T> MakeInArena(const std::shared_ptr<CTreeArena>& arena, Args&&... args) {
    return boost::allocate_shared<T>(CTreeArenaAllocator<T>(*arena), std::forward<Args>(args)...);
}
