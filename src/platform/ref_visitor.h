#pragma once
// Redirects references when a tree is copied: every Ref that points to a thing inside
// the original tree is made to point to that thing's copy; references to things outside
// the tree are left as they are.

#include <unordered_map>
#include <vector>

#include "platform/event_list.h"
#include "platform/ref.h"

namespace platform {

class RefVisitor {
public:
    template <class T>
    void operator()(Ref<T>& ref) {
        if (!ref.wasSet()) return;
        auto it = map_.find(ref.token().get());
        if (it != map_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) (*this)(r);
    }
    void operator()(Action& action) { (*this)(action.target); }
    void operator()(EventList& list) {
        for (auto& a : list.actions) (*this)(a);
    }

    void add(const Lifetime& original, Lifetime& copy) { map_[original.lifeToken().get()] = &copy; }

private:
    std::unordered_map<const detail::Life*, Lifetime*> map_;
};

}  // namespace platform
