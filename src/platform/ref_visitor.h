#pragma once
// Redirects references when a tree is copied: every Ref that points to a thing inside
// the original tree is made to point to that thing's copy; references to things outside
// the tree are left as they are.
//
// While a copy is made, the life table slot of each original thing that anything refers to
// holds the thing's copy (only those can be the target of a Ref; the rest have no slot), so
// redirecting a reference is one look at its slot, whatever the size of the tree. The
// visitor clears the slots again when it goes. One copy at a time: the game copies trees on
// its one thread, and a component's copy constructor copies its Refs, it makes no new ones.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/event_list.h"
#include "platform/ref.h"

namespace platform {

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

class RefVisitor {
  public:
    RefVisitor() = default;
    RefVisitor(const RefVisitor&) = delete;
    RefVisitor& operator=(const RefVisitor&) = delete;
    ~RefVisitor() {
        for (std::uint32_t slot : marked_) detail::LifeTable::at(slot).copy = nullptr;
    }

    template <class T>
    void operator()(Ref<T>& ref) {
        // A reference to something that is gone stays as it is: it reads as absent.
        if (!ref.get()) return;
        if (Lifetime* copy = detail::LifeTable::at(ref.slot()).copy) ref = Ref<T>(static_cast<T*>(copy));
    }
    // A list of Refs (std::vector, SmallList).
    template <class List, class = std::enable_if_t<detail::IsRef<typename List::value_type>::value>>
    void operator()(List& refs) {
        for (auto& r : refs) (*this)(r);
    }
    void operator()(Action& action) { (*this)(action.target); }
    void operator()(EventList& list) {
        for (auto& a : list.actions) (*this)(a);
    }

    // `copy` is the copy of `original` (a thing of the same type) for this visitor's life.
    void add(const Lifetime& original, Lifetime& copy) {
        if (!original.hasLifeSlot()) return;
        const std::uint32_t slot = original.lifeSlot();
        detail::LifeTable::at(slot).copy = &copy;
        marked_.push_back(slot);
    }

  private:
    std::vector<std::uint32_t, PoolAllocator<std::uint32_t>> marked_;
};

}  // namespace platform
