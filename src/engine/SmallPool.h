#pragma once
// Memory for the many small objects a scene makes and drops in bursts (game
// objects, components): blocks are recycled by size instead of going back to
// the general heap, and fresh ones are cut from large slabs.
#include <cstddef>
#include <new>

namespace eng {

class SmallPool {
public:
    static void* allocate(std::size_t size);
    static void release(void* p, std::size_t size) noexcept;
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
