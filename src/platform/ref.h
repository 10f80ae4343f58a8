#pragma once
// Weak handles to scene objects and components.
//
// Everything a Ref can point to has a slot in the life table once something refers to it.
// A Ref keeps the raw pointer, the slot and the slot's generation at the time it was made;
// when the thing is freed (at the end of the frame in which it was destroyed) its slot's
// generation moves on, and every Ref to it reads as absent. So a delayed call, routine or
// shared Instance field that outlives its target does nothing instead of touching freed
// memory. A stale Ref cannot come back to life: the slot goes to the next thing referred to
// with a generation no Ref of the old one holds.
//
// Refs cost no allocation and no reference counting (a chapter copy makes thousands of
// them, and a language load tens of thousands). The table is the game's one thread's, like
// the scene.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/object_pool.h"

namespace platform {

class Lifetime;

namespace detail {

struct LifeSlot {
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
    // While a tree is copied: the copy of the thing in this slot (see ref_visitor.h).
    Lifetime* copy = nullptr;
};

// Slots in chunks that never move or go away: a Ref may read its slot at any time, also
// after its thing is gone and long after (a static Instance field read at exit).
class LifeTable {
  public:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunks = 1u << 12;  // 16.7 million things referred to at once

    static LifeSlot& at(std::uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    // A free slot (never 0, which stands for "none").
    static std::uint32_t acquire();
    // The thing in the slot is gone: every Ref to it reads as absent from now on.
    static void release(std::uint32_t slot) noexcept;
    // Slots taken and not given back (for the memory figures and the tests).
    static std::uint32_t slotsInUse() { return inUse_; }

  private:
    static inline LifeSlot* chunks_[kChunks] = {};
    static inline std::uint32_t freeHead_ = 0;
    static inline std::uint32_t end_ = 1;  // slot 0 is never handed out
    static inline std::uint32_t inUse_ = 0;
};

}  // namespace detail

// Base of everything a Ref can point to. The slot is taken when the first Ref to the thing
// is made: most objects of a stored chapter tree are never referred to.
class Lifetime {
  public:
    Lifetime() : group_(PoolGroup::offsetOf(this)) {}
    // A copy is a new thing with a life of its own.
    Lifetime(const Lifetime&) : group_(PoolGroup::offsetOf(this)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() {
        if (slot_) detail::LifeTable::release(slot_);
    }

    // Scene objects and components live in the object pool (object_pool.h), in the block of
    // an open PoolGroup when there is one with room. The size given is that of the most
    // derived class (the destructor is virtual).
    static void* operator new(std::size_t size) {
        if (void* member = PoolGroup::carve(size)) return member;
        return ObjectPool::allocate(size);
    }
    // Deleting one: it is destroyed here, then its memory goes back, to the pool or to its
    // group (which it must not read once destroyed: the group is looked up first).
    static void operator delete(Lifetime* thing, std::destroying_delete_t, std::size_t size) noexcept {
        const std::uint32_t group = thing->group_;
        thing->~Lifetime();
        if (group)
            PoolGroup::leave(thing, group, size);
        else
            ObjectPool::release(thing, size);
    }
    // Only for a constructor that threw: the thing was never made.
    static void operator delete(void* block, std::size_t size) noexcept {
        if (!PoolGroup::giveBackUnmade(block)) ObjectPool::release(block, size);
    }
    // Over-aligned classes (none so far) take the general allocator.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(Lifetime* thing, std::destroying_delete_t, std::size_t,
                                std::align_val_t align) noexcept {
        thing->~Lifetime();
        ::operator delete(thing, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    // This thing's slot in the life table, taken on first use.
    std::uint32_t lifeSlot() const {
        if (!slot_) slot_ = detail::LifeTable::acquire();
        return slot_;
    }
    // Whether anything has referred to it yet (only those can be the target of a Ref).
    bool hasLifeSlot() const { return slot_ != 0; }

  private:
    mutable std::uint32_t slot_ = 0;
    // Where this thing's group block starts, in bytes before it; 0 for a block of its own.
    std::uint32_t group_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) {
            const Lifetime& life = *p;
            slot_ = life.lifeSlot();
            generation_ = detail::LifeTable::at(slot_).generation;
            ptr_ = p;
        }
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.rawUnchecked()), slot_(o.slot()), generation_(o.generation()) {}

    // The target, or nullptr once it is gone.
    T* get() const { return ptr_ && detail::LifeTable::at(slot_).generation == generation_ ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an absent Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        ptr_ = nullptr;
        slot_ = 0;
        generation_ = 0;
    }
    // True for a Ref that was set to something (alive or not).
    bool wasSet() const { return ptr_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // For the copy machinery and conversions; game code uses get().
    T* rawUnchecked() const { return ptr_; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

  private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Ref<Base> to Ref<Derived>, absent when the target is not a Derived.
template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace platform
