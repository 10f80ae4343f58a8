#pragma once
// Memory for scene objects and components (and their life tokens and lists). A language change builds some
// 60,000 of them (fourteen chapter trees) and frees as many; the general allocator spends most of that time
// sorting freed blocks into its bins. The pool keeps one free list per size (in steps of 16 bytes, up to 512)
// and carves new blocks from 64 KB slabs, so that taking or giving back a block is a few instructions. Slabs
// are kept for the next language, never returned.
//
// Each thread has its own lists (the game makes its objects on the main thread; a block
// freed on another thread simply joins that thread's list). Sanitizer builds use the
// general allocator instead, so that a use after free is still found.

#include <cstddef>
#include <new>

namespace platform {

class ObjectPool {
  public:
    static constexpr std::size_t kLargest = 512;

    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;

    // For the memory figures: bytes of slabs taken so far; bytes of pool blocks handed out
    // on this thread and not given back; pool blocks handed out on this thread. (Larger
    // requests, and all of them in sanitizer builds, go to the general allocator and are
    // not counted here.)
    static std::size_t slabBytes();
    static std::size_t bytesInUse();
    static std::size_t blocksTaken();
};

// For the containers and life tokens that come with every scene object.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace platform
