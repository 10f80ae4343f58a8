#include "platform/object_pool.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define STORY_POOL_OFF 1
#define STORY_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORY_POOL_OFF 1
#define STORY_POOL_ASAN 1
#endif
#endif

#ifdef STORY_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace platform {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = ObjectPool::kLargest / kStep;

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadLists {
    FreeBlock* free[kClasses] = {};
    char* slab = nullptr;  // the unused rest of the current slab
    std::size_t slabLeft = 0;
    std::size_t inUse = 0;
    std::size_t taken = 0;
};

thread_local ThreadLists lists;

struct Slabs {
    std::mutex mutex;
    char* region = nullptr;  // the uncut rest of the current region
    std::size_t regionLeft = 0;
    std::vector<void*> all;  // every region, so that leak checkers see its blocks as reachable
    std::size_t bytes = 0;
};

Slabs& slabs() {
    static Slabs* s = new Slabs;  // never destroyed: blocks may be freed during exit
    return *s;
}

#ifndef STORY_POOL_OFF

constexpr std::size_t kSlabBytes = 64 * 1024;
// Slabs are cut from regions of 2 MB taken from the system, which it may back with huge
// pages: a language's trees then cost a handful of page faults instead of thousands (on a
// virtual machine a fault costs microseconds, and thousands of them were most of the first
// load). Regions and slabs are never given back.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;

char* newRegion() {
#if defined(__linux__)
    // Twice the size, then the part before the first 2 MB boundary and after the region is
    // given back, so that the region is aligned for huge pages.
    void* raw = ::mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw != MAP_FAILED) {
        auto start = reinterpret_cast<std::uintptr_t>(raw);
        std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(std::uintptr_t(kRegionBytes) - 1);
        if (aligned > start) ::munmap(raw, aligned - start);
        std::uintptr_t tail = start + 2 * kRegionBytes - (aligned + kRegionBytes);
        if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + kRegionBytes), tail);
        auto* region = reinterpret_cast<char*>(aligned);
#if defined(MADV_HUGEPAGE)
        ::madvise(region, kRegionBytes, MADV_HUGEPAGE);
#endif
        return region;
    }
#endif
    return static_cast<char*>(::operator new(kRegionBytes));
}

char* newSlab() {
    Slabs& s = slabs();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.regionLeft < kSlabBytes) {
        s.region = newRegion();
        s.regionLeft = kRegionBytes;
        s.all.push_back(s.region);
        s.bytes += kRegionBytes;
    }
    char* slab = s.region;
    s.region += kSlabBytes;
    s.regionLeft -= kSlabBytes;
    return slab;
}

#endif

}  // namespace

#ifdef STORY_POOL_OFF

void* ObjectPool::allocate(std::size_t size) {
    return ::operator new(size);
}
void ObjectPool::release(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#else

void* ObjectPool::allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    ThreadLists& l = lists;
    const std::size_t index = (size - 1) / kStep;
    l.inUse += (index + 1) * kStep;
    ++l.taken;
    if (FreeBlock* b = l.free[index]) {
        l.free[index] = b->next;
        // The next block of this size is read when it is taken: ask for it now, while the
        // caller builds its object in this one (freed blocks are rarely in the cache).
        if (b->next) __builtin_prefetch(b->next, 1);
        return b;
    }
    const std::size_t bytes = (index + 1) * kStep;
    if (l.slabLeft < bytes) {
        // The rest of the old slab goes to the free lists of the sizes it can still hold.
        while (l.slabLeft >= kStep) {
            std::size_t fit = std::min(l.slabLeft, kLargest) / kStep - 1;
            auto* rest = reinterpret_cast<FreeBlock*>(l.slab);
            rest->next = l.free[fit];
            l.free[fit] = rest;
            l.slab += (fit + 1) * kStep;
            l.slabLeft -= (fit + 1) * kStep;
        }
        l.slab = newSlab();
        l.slabLeft = kSlabBytes;
    }
    void* block = l.slab;
    l.slab += bytes;
    l.slabLeft -= bytes;
    return block;
}

void ObjectPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    ThreadLists& l = lists;
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t index = (size - 1) / kStep;
    l.inUse -= (index + 1) * kStep;
    b->next = l.free[index];
    l.free[index] = b;
}

#endif

// ---- groups ----

namespace {

// At the start of a group's block; the members follow.
struct GroupHeader {
    std::uint32_t live;   // members not yet freed (counted in when the group closes), and one more while open
    std::uint32_t bytes;  // the block's size
};
static_assert(sizeof(GroupHeader) <= PoolGroup::kAlign);

void dropMember(GroupHeader* header) noexcept {
    if (--header->live) return;
#ifdef STORY_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(header, header->bytes);
#endif
    ObjectPool::release(header, header->bytes);
}

}  // namespace

PoolGroup::PoolGroup(std::size_t bytes) : outer_(open_) {
    const std::size_t size = PoolGroup::kAlign + roundUp(bytes);
    block_ = static_cast<char*>(ObjectPool::allocate(size));
    auto* header = reinterpret_cast<GroupHeader*>(block_);
    header->live = 1;
    header->bytes = static_cast<std::uint32_t>(size);
    next_ = block_ + kAlign;
    end_ = block_ + size;
    open_ = this;
}

PoolGroup::~PoolGroup() {
    open_ = outer_;
    auto* header = reinterpret_cast<GroupHeader*>(block_);
    header->live += carved_;
#ifdef STORY_POOL_ASAN
    // The part no member took is not to be touched.
    if (end_ > next_) ASAN_POISON_MEMORY_REGION(next_, static_cast<std::size_t>(end_ - next_));
#endif
    dropMember(header);
}

void PoolGroup::leave(void* member, std::uint32_t offset, std::size_t size) noexcept {
    auto* header = reinterpret_cast<GroupHeader*>(static_cast<char*>(member) - offset);
#ifdef STORY_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(member, roundUp(size));
#else
    (void)size;
#endif
    // A member of a group still open (a passing object made and freed while the group is
    // open): its block stays for the rest of the group.
    for (PoolGroup* g = open_; g; g = g->outer_) {
        if (g->block_ == reinterpret_cast<char*>(header)) {
            --g->carved_;
            return;
        }
    }
    dropMember(header);
}

bool PoolGroup::giveBackUnmade(void* member) noexcept {
    PoolGroup* g = open_;
    const char* p = static_cast<const char*>(member);
    if (!g || p < g->block_ + kAlign || p >= g->next_) return false;
    --g->carved_;
    return true;
}

std::size_t ObjectPool::bytesInUse() {
    return lists.inUse;
}
std::size_t ObjectPool::blocksTaken() {
    return lists.taken;
}

std::size_t ObjectPool::slabBytes() {
    Slabs& s = slabs();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.bytes;
}

}  // namespace platform
