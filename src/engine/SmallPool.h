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

// Class-scope allocation through the pool; over-aligned types use the heap.
#define LEAPLANDS_POOLED_ALLOCATION                                                                              \
    static void* operator new(std::size_t size) { return ::eng::SmallPool::allocate(size); }                     \
    static void operator delete(void* p, std::size_t size) noexcept { ::eng::SmallPool::release(p, size); }      \
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }          \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

} // namespace eng
