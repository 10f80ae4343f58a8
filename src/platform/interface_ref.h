#pragma once
// A weak handle to an interface that a component (or any other Lifetime) implements: the
// seams between the game's layers. A lower layer declares a small interface and holds one
// of these; the upper component that implements it registers itself (usually when it is
// created, as Instance fields are set), and once it is gone the handle reads as absent, like
// a Ref.
//
//   class StoryMenus { public: virtual void GoHome() = 0; ... static inline InterfaceRef<StoryMenus>
//   Instance; }; class MainMenuScript : public ComponentOf<MainMenuScript>, public StoryMenus { ... };
//   StoryMenus::Instance.set(*this);                       // in MainMenuScript::onCreate
//   if (StoryMenus* m = StoryMenus::Instance.get()) m->GoHome();

#include "platform/ref.h"

namespace platform {

template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;

    // `owner` is the object whose life the interface shares (the implementing component).
    template <class T>
    void set(T& implementer) {
        owner_ = Ref<Lifetime>(static_cast<Lifetime*>(&implementer));
        interface_ = static_cast<I*>(&implementer);
    }
    void reset() {
        owner_.reset();
        interface_ = nullptr;
    }

    I* get() const { return owner_ ? interface_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }
    // Whether this implementer is the one registered.
    bool is(const void* implementer) const {
        return get() && static_cast<const void*>(owner_.get()) == implementer;
    }

  private:
    Ref<Lifetime> owner_;
    I* interface_ = nullptr;
};

}  // namespace platform
