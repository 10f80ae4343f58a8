#pragma once
// Who follows a part of the model: components that want to hear of a change (the language
// in force, a purchase). Each follower is held by a weak handle to its owner, so a follower
// whose object is gone is dropped instead of called; an owner that follows again replaces
// its earlier callback.

#include <functional>
#include <utility>
#include <vector>

#include "platform/ref.h"

namespace model {

template <class... Args>
class Followers {
  public:
    using Callback = std::function<void(Args...)>;

    void add(platform::Lifetime& owner, Callback callback) {
        for (Entry& e : entries_)
            if (e.owner.get() == &owner) {
                e.callback = std::move(callback);
                return;
            }
        entries_.push_back({platform::Ref<platform::Lifetime>(&owner), std::move(callback)});
    }
    void remove(const platform::Lifetime& owner) {
        std::erase_if(entries_, [&](const Entry& e) { return e.owner.get() == &owner; });
    }
    // Calls every follower whose owner still exists, in the order they began to follow. A
    // follower may start or stop following others while it is called.
    void notify(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
        const std::vector<Entry> now = entries_;
        for (const Entry& e : now)
            if (e.owner && e.callback) e.callback(args...);
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        platform::Ref<platform::Lifetime> owner;
        Callback callback;
    };
    std::vector<Entry> entries_;
};

}  // namespace model
