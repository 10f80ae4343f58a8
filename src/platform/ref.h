#pragma once
// Weak handles to scene objects and components.
//
// Every SceneObject and Component that is referred to carries a shared "life" token. A
// Ref<T> keeps the token and a raw pointer; once the thing is removed (at the end of the frame in which it
// was destroyed) the token is marked dead and every Ref to it reads as absent. So a delayed call, routine or
// shared Instance field that outlives its target does nothing instead of touching freed memory.

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/object_pool.h"

namespace platform {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point to. The life token is made when the first Ref to the
// thing is: most objects of a stored chapter tree are never referred to, and the trees are
// built by the thousand when a language loads.
class Lifetime {
  public:
    Lifetime() = default;
    // A copy is a new thing with a life of its own.
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() {
        if (life_) life_->alive = false;
    }

    // Scene objects and components live in the object pool (object_pool.h). The size given
    // back is the size of the most derived class (the destructor is virtual).
    static void* operator new(std::size_t size) { return ObjectPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::release(block, size); }
    // Over-aligned classes (none so far) take the general allocator.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    const std::shared_ptr<detail::Life>& lifeToken() const {
        if (!life_) life_ = std::allocate_shared<detail::Life>(PoolAllocator<detail::Life>());
        return life_;
    }

  private:
    mutable std::shared_ptr<detail::Life> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) {
            life_ = p->lifeToken();
            ptr_ = p;
        }
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.token()), ptr_(o.rawUnchecked()) {}

    // The target, or nullptr once it is gone.
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an absent Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    // True for a Ref that was set to something (alive or not).
    bool wasSet() const { return life_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // For the copy machinery and conversions; game code uses get().
    const std::shared_ptr<detail::Life>& token() const { return life_; }
    T* rawUnchecked() const { return ptr_; }

  private:
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

// Ref<Base> to Ref<Derived>, absent when the target is not a Derived.
template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace platform
