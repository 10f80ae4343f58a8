#pragma once
// Redirects references when a tree is copied: every Ref that points to a thing inside
// the original tree is made to point to that thing's copy; references to things outside
// the tree are left as they are.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/event_list.h"
#include "platform/ref.h"

namespace platform {

class RefVisitor {
  public:
    template <class T>
    void operator()(Ref<T>& ref) {
        // A reference to something that is gone stays as it is: it reads as absent.
        const T* target = ref.get();
        if (!target) return;
        if (Lifetime* copy = find(target)) ref = Ref<T>(dynamic_cast<T*>(copy));
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) (*this)(r);
    }
    void operator()(Action& action) { (*this)(action.target); }
    void operator()(EventList& list) {
        for (auto& a : list.actions) (*this)(a);
    }

    void add(const Lifetime& original, Lifetime& copy) {
        map_.emplace_back(&original, &copy);
        sorted_ = false;
    }
    void reserve(std::size_t n) { map_.reserve(n); }

  private:
    // The copy of `original`, or nullptr when it is not in the copied tree. A sorted list:
    // one allocation for a whole tree, where a hash map would make one per entry.
    Lifetime* find(const Lifetime* original) {
        if (!sorted_) {
            std::sort(map_.begin(), map_.end());
            sorted_ = true;
        }
        auto it = std::lower_bound(map_.begin(), map_.end(), original,
                                   [](const auto& entry, const Lifetime* key) { return entry.first < key; });
        return it != map_.end() && it->first == original ? it->second : nullptr;
    }

    std::vector<std::pair<const Lifetime*, Lifetime*>, PoolAllocator<std::pair<const Lifetime*, Lifetime*>>>
        map_;
    bool sorted_ = true;
};

}  // namespace platform
