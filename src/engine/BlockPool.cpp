/*
 * Keeps freed small blocks on linked lists, one per size step and thread. Take pops a block from
 * the list of its size or asks the heap; Give pushes it back, or frees it when that list is full.
 * Both turn to the heap directly under the same conditions.
 */
#include "engine/BlockPool.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kSizes = BlockPool::kLargest / BlockPool::kGrain;

// The link is written into the freed block itself, so the lists need no memory of their own. The
// smallest block, kGrain bytes, has room for it.
struct FreeBlock {
    FreeBlock* next;
};

struct Shelves {
    std::array<FreeBlock*, kSizes> heads{};
    std::array<uint32_t, kSizes> counts{};
    ~Shelves();
};

// Statics that outlive the thread's shelves still free their blocks: those go to the heap.
thread_local bool closed = false;
thread_local Shelves shelves;

Shelves::~Shelves() {
    // Set before the lists are emptied, so a later Give on this thread cannot push onto shelves
    // that are gone.
    closed = true;
    for (FreeBlock*& head : heads) {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

// The shelf of a size, and the size its blocks have.
std::size_t ShelfOf(std::size_t size) {
    // Rounds up to the size step: 1 to 16 bytes give shelf 0, 17 gives 1 and 1024 gives 63, the
    // last. Size 0 shares shelf 0.
    return size == 0 ? 0 : (size - 1) / BlockPool::kGrain;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    if (!kPooled || size > kLargest || closed) return ::operator new(size);
    const std::size_t shelf = ShelfOf(size);
    Shelves& s = shelves;
    if (FreeBlock* block = s.heads[shelf]) {
        s.heads[shelf] = block->next;
        --s.counts[shelf];
        return block;
    }
    // The full size of the step, not the size asked for: 20 bytes take a block of 32, which can
    // then serve any later request on shelf 1.
    return ::operator new((shelf + 1) * kGrain);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kLargest || closed) {
        ::operator delete(block);
        return;
    }
    const std::size_t shelf = ShelfOf(size);
    Shelves& s = shelves;
    if (s.counts[shelf] >= kKept) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = s.heads[shelf];
    s.heads[shelf] = free;
    ++s.counts[shelf];
}

}  // namespace engine
