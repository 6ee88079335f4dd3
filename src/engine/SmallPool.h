#pragma once
// Memory for the many small objects a scene makes and drops in bursts (game
// objects, components, their lists): blocks are recycled by size instead of
// going back to the general heap, and fresh ones are cut from large slabs.
#include <cstddef>
#include <new>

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

class SmallPool {
public:
    // A block given back earlier is reused at once (the usual case once a
    // scene has come and gone); anything else is cut from a slab.
    static void* allocate(std::size_t size) {
#ifndef LEAPLANDS_POOL_BYPASS
        if (size - 1 < kLargest) {  // 1 to kLargest bytes
            FreeBlock*& head = free_[classOf(size)];
            if (FreeBlock* b = head) {
                head = b->next;
                return b;
            }
        }
#endif
        return allocateFresh(size);
    }
    static void release(void* p, [[maybe_unused]] std::size_t size) noexcept {
#ifndef LEAPLANDS_POOL_BYPASS
        if (p && size - 1 < kLargest) {
            auto* b = static_cast<FreeBlock*>(p);
            FreeBlock*& head = free_[classOf(size)];
            b->next = head;
            head = b;
            return;
        }
#endif
        releaseToHeap(p);
    }

private:
    static constexpr std::size_t kGrain = 16;  // every block keeps the heap's own alignment
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kClasses = kLargest / kGrain;
    static constexpr std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    struct FreeBlock {
        FreeBlock* next;
    };
    // Blocks given back, by size class. Never torn down (plain pointers, set
    // before any code runs): objects may still be released while statics are
    // destroyed at exit.
    static inline FreeBlock* free_[kClasses] = {};
    static void* allocateFresh(std::size_t size);
    static void releaseToHeap(void* p) noexcept;
};

// An allocator for containers on the same pool (their storage is as small,
// as many and as short-lived as the objects holding them).
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= 16, "the pool's blocks keep the heap's own alignment");
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallPool::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

// Class-scope allocation through the pool; over-aligned types use the heap.
#define LEAPLANDS_POOLED_ALLOCATION                                                                              \
    static void* operator new(std::size_t size) { return ::eng::SmallPool::allocate(size); }                     \
    static void operator delete(void* p, std::size_t size) noexcept { ::eng::SmallPool::release(p, size); }      \
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }          \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

} // namespace eng
