#include "engine/SmallPool.h"

namespace eng {

#ifdef LEAPLANDS_POOL_BYPASS

void* SmallPool::allocateFresh(std::size_t size) { return ::operator new(size); }
void SmallPool::releaseToHeap(void* ptr) noexcept { ::operator delete(ptr); }

#else

namespace {

constexpr std::size_t kSlab = 64 * 1024;

// The slab fresh blocks are cut from; the used ones stay reachable from the
// free lists and from the objects holding them.
struct Slab {
    char* cursor = nullptr;
    char* end = nullptr;
};
constinit Slab slab;

} // namespace

void* SmallPool::allocateFresh(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = classOf(size);
    const std::size_t bytes = (c + 1) * kGrain;
    if (static_cast<std::size_t>(slab.end - slab.cursor) < bytes) {
        // The rest of the old slab is handed to its size's free list.
        const std::size_t left = static_cast<std::size_t>(slab.end - slab.cursor);
        if (left >= kGrain) {
            auto* b = reinterpret_cast<FreeBlock*>(slab.cursor);
            b->next = free_[classOf(left)];
            free_[classOf(left)] = b;
        }
        slab.cursor = static_cast<char*>(::operator new(kSlab));
        slab.end = slab.cursor + kSlab;
    }
    void* out = slab.cursor;
    slab.cursor += bytes;
    return out;
}

// Null, nothing, or a block past the largest pooled size (or of size 0).
void SmallPool::releaseToHeap(void* ptr) noexcept {
    if (ptr) ::operator delete(ptr);
}

#endif

} // namespace eng
