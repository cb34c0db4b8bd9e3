#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace engine {

// Small blocks kept for reuse once freed, per thread and per size: what the frame makes and drops again and
// again (routine frames and their tasks, actions, callback lists) then costs no heap allocation once warm.
// Blocks above kLargest bytes come from the heap and go back to it; each size keeps at most kKept free
// blocks. Sanitizer builds take every block from the heap, so that a use after free is still caught.
class BlockPool {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kKept = 256;

    static void* Take(std::size_t size);
    // `size` is the one the block was taken with.
    static void Give(void* block, std::size_t size) noexcept;
};

// A standard allocator over the pool, for containers and shared records made per frame.
template <class T>
class BlockAllocator {
public:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks have the heap's alignment");
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BlockPool::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
