#include "engine/SmallPool.h"

#include <cstdint>

// Under AddressSanitizer every block comes from the heap, so reuse after
// release is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define LEAPLANDS_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAPLANDS_POOL_BYPASS 1
#endif
#endif

namespace eng {

#ifdef LEAPLANDS_POOL_BYPASS

void* SmallPool::allocate(std::size_t size) { return ::operator new(size); }
void SmallPool::release(void* ptr, std::size_t) noexcept { ::operator delete(ptr); }

#else

namespace {

constexpr std::size_t kGrain = 16;  // every block keeps the heap's own alignment
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* free[kClasses] = {};
    char* cursor = nullptr;
    char* end = nullptr;
};

// Never torn down: objects may still be released while statics are destroyed
// at exit. The slabs stay reachable from the free lists and the cursor.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

} // namespace

void* SmallPool::allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    Pool& p = pool();
    const std::size_t c = classOf(size);
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        return b;
    }
    const std::size_t bytes = (c + 1) * kGrain;
    if (static_cast<std::size_t>(p.end - p.cursor) < bytes) {
        // The rest of the old slab is handed to its size's free list.
        const std::size_t left = static_cast<std::size_t>(p.end - p.cursor);
        if (left >= kGrain) {
            auto* b = reinterpret_cast<FreeBlock*>(p.cursor);
            b->next = p.free[classOf(left)];
            p.free[classOf(left)] = b;
        }
        p.cursor = static_cast<char*>(::operator new(kSlab));
        p.end = p.cursor + kSlab;
    }
    void* out = p.cursor;
    p.cursor += bytes;
    return out;
}

void SmallPool::release(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(ptr);
        return;
    }
    Pool& p = pool();
    const std::size_t c = classOf(size);
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.free[c];
    p.free[c] = b;
}

#endif

} // namespace eng
