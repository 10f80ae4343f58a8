#pragma once
// Memory for scene objects and components (and their life tokens and lists). A language change builds some
// 60,000 of them (fourteen chapter trees) and frees as many; the general allocator spends most of that time
// sorting freed blocks into its bins. The pool keeps one free list per size (steps of 16 bytes, to 2048)
// and carves new blocks from 64 KB slabs, so that taking or giving back a block is a few instructions. Slabs
// are kept for the next language, never returned.
//
// Each thread has its own lists (the game makes its objects on the main thread; a block
// freed on another thread simply joins that thread's list). Sanitizer builds use the
// general allocator instead, so that a use after free is still found.

#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

class ObjectPool {
  public:
    static constexpr std::size_t kLargest = 2048;  // an object with its components fits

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

// One block for a scene object and its components when the whole set is known at once (a
// tree copy makes each object with its components). While a PoolGroup is open on a thread,
// scene objects and components made on it are cut from the group's block as long as they fit
// (the others take a block of their own, as usual); each member remembers where its block
// starts, and the block goes back to the pool when its last member is freed. So a member
// may be removed alone, and a child may move to another parent: the block simply lives
// until all of it is gone. In sanitizer builds the block comes from the general allocator
// and a member freed before the rest is poisoned, so a use after free is still found.
class PoolGroup {
  public:
    // The block's size: the sum of roundUp() of each member's size.
    explicit PoolGroup(std::size_t bytes);
    ~PoolGroup();
    PoolGroup(const PoolGroup&) = delete;
    PoolGroup& operator=(const PoolGroup&) = delete;

    static constexpr std::size_t kAlign = 16;
    static constexpr std::size_t roundUp(std::size_t size) { return (size + kAlign - 1) & ~(kAlign - 1); }

    // Room for a member of this size in the group open on this thread, or nullptr.
    static void* carve(std::size_t size) noexcept {
        PoolGroup* g = open_;
        if (!g) return nullptr;
        size = roundUp(size);
        if (size > static_cast<std::size_t>(g->end_ - g->next_)) return nullptr;
        void* member = g->next_;
        g->next_ += size;
        ++g->carved_;
        return member;
    }
    // Where a member cut from the open group starts within its block (never 0), or 0 for a
    // thing that is not in the open group's block.
    static std::uint32_t offsetOf(const void* member) noexcept {
        const PoolGroup* g = open_;
        if (!g) return 0;
        const char* p = static_cast<const char*>(member);
        if (p < g->block_ + kAlign || p >= g->next_) return 0;
        return static_cast<std::uint32_t>(p - g->block_);
    }
    // A member (already destroyed) of the group whose block starts offset bytes before it
    // is gone: the block goes back when it was the last.
    static void leave(void* member, std::uint32_t offset, std::size_t size) noexcept;
    // A member cut from the open group whose constructor threw.
    static bool giveBackUnmade(void* member) noexcept;

  private:
    char* block_;
    char* next_;
    char* end_;
    std::uint32_t carved_ = 0;  // members cut so far, counted into the block when it closes
    PoolGroup* outer_;
    static inline thread_local PoolGroup* open_ = nullptr;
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
