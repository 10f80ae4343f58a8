#pragma once
// Weak handles to scene objects and components.
//
// Every SceneObject and Component carries a shared "life" token. A Ref<T> keeps the token
// and a raw pointer; once the thing is removed (at the end of the frame in which it was
// destroyed) the token is marked dead and every Ref to it reads as absent. So a delayed
// call, routine or shared Instance field that outlives its target does nothing instead of
// touching freed memory.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point to.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<detail::Life>()) {}
    // A copy is a new thing with a life of its own.
    Lifetime(const Lifetime&) : life_(std::make_shared<detail::Life>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { life_->alive = false; }

    const std::shared_ptr<detail::Life>& lifeToken() const { return life_; }

private:
    std::shared_ptr<detail::Life> life_;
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
