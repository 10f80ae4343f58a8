#pragma once
// Components: the behaviour that lives on scene objects.
//
// Lifecycle of a component, in the order the steps run:
//   onCreate   once, when its object first becomes active in the scene (also when the
//              component is added to an object that is already active in the scene);
//   onEnable   each time the object becomes active in the scene (the first time included)
//              while the component is enabled, and when an enabled-off component is
//              enabled again; runs at once, inside the call that activated the object,
//              in tree order (parent before children, components in the order added);
//   onStart    once, in the frame loop's start step, before its first per-frame step;
//   onUpdate   every frame while the object is active in the scene and the component
//              is enabled and started;
//   onDisable  each time the object stops being active in the scene (or the component is
//              disabled) after an onEnable;
//   onDestroy  once, when the destroyed object is removed at the end of the frame, if
//              onCreate had run.
// A second activation runs onEnable again but never a second onCreate or onStart.
// Routines started by a component stop where they are when its object stops being active
// in the scene, and when the component is destroyed. Delayed calls are kept while the
// object is inactive and dropped once it is destroyed.
//
// A delayed call names an operation of the component's own table. A name the table does not
// have is refused when the call is scheduled (a log line with the name, nothing scheduled),
// not when it falls due; the game's code names its own operations by member pointer
// (invoke(&MainMenuScript::ShowAd, 1.4)), so that a misspelt one does not compile.
//
// A component class derives from ComponentOf<Self> (which gives it copying for chapter
// trees) and lists the references it holds in visitRefs, so that a copied tree's
// references to objects inside it are redirected to the copies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/operation_table.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace platform {

class SceneObject;
class Scene;
class RefVisitor;

class Component : public Lifetime {
  public:
    // The engine's own kinds that the frame's walks look for (what is drawn, what takes a
    // click) say what they are when they are made, so that a walk asks no type question of
    // the game's own components (most of them). Everything else is None.
    enum class EngineKind : std::uint8_t { None, Image, Text, Sprite, Canvas, ClipRect, Button };

    Component() = default;
    // A copy starts a fresh life: not created, not started, on no object.
    Component(const Component& other)
        : Lifetime(other),
          enabled_(other.enabled_),
          engineKind_(other.engineKind_),
          stepsEachFrame_(other.stepsEachFrame_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the scene.
    bool isActiveAndEnabled() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Operations by name (see operation_table.h). call() logs a line and returns false when
    // the operation is unknown; exceptions thrown by the operation propagate.
    virtual const OperationTable* operations() const { return nullptr; }
    bool hasOperation(std::string_view name) const;
    bool call(std::string_view name, const Arg& arg = {});

    // Delayed calls: run operation `name` after `delaySeconds` of game time. False (with a log
    // line, nothing scheduled) when the component has no such operation or is not in a scene.
    bool invoke(std::string name, double delaySeconds);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;
    // The same by member: the operation's name is the one its table lists it under.
    template <class T>
    bool invoke(void (T::*operation)(), double delaySeconds) {
        const std::string* name = operationName(operation);
        return name ? invoke(*name, delaySeconds) : false;
    }
    template <class T>
    void cancelInvoke(void (T::*operation)()) {
        if (const std::string* name = operationName(operation)) cancelInvoke(*name);
    }
    template <class T>
    bool isInvoking(void (T::*operation)()) const {
        const std::string* name = operationName(operation);
        return name && isInvoking(*name);
    }

    // Starts a routine owned by this component. Its first step runs at once, inside this
    // call. Refused (with a log line) when the object is not active in the scene.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Marks the component for removal at the end of the frame.
    void destroy();
    bool isDestroyed() const { return destroyMarked_; }

    virtual std::unique_ptr<Component> clone() const = 0;
    // The size of what clone() makes, so that a tree copy can make an object and its
    // components in one block; 0 when not known (the copy then takes a block of its own).
    virtual std::size_t cloneSize() const { return 0; }
    virtual void visitRefs(RefVisitor&) {}

    // Readable name for log lines: the object's name and the component's type.
    std::string describe() const;

    EngineKind engineKind() const { return engineKind_; }

  protected:
    explicit Component(EngineKind kind) : engineKind_(kind) {}
    // Whether the class has an onStart or onUpdate of its own (ComponentOf works it out):
    // the frame loop's start and per-frame steps pass over the ones that have neither.
    void setStepsEachFrame(bool steps) { stepsEachFrame_ = steps; }

  private:
    friend class SceneObject;
    friend class Scene;

    template <class T>
    const std::string* operationName(void (T::*operation)()) const {
        static_assert(std::is_base_of_v<Component, T>, "a delayed call runs an operation of a component");
        const OperationTable* table = operations();
        const std::string* name = table ? table->nameOf(operation) : nullptr;
        if (!name) notListed();
        return name;
    }
    // A member that the operation table does not list (a programming error): logged.
    void notListed() const;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyMarked_ = false;
    EngineKind engineKind_ = EngineKind::None;
    bool stepsEachFrame_ = true;
    int updateIndex_ = -1;  // slot in the scene's per-frame list, -1 when not in it
};

namespace detail {
// Whether Derived (or a class between it and Component) declares the step `Step`. A step
// declared private or protected cannot be named from here; then it was declared again
// below Component, whose steps are public.
#define STORY_OVERRIDES_STEP(Step)                                                   \
    template <class Derived>                                                         \
    constexpr bool overrides_##Step() {                                              \
        if constexpr (requires { &Derived::Step; })                                  \
            return !std::is_same_v<decltype(&Derived::Step), void (Component::*)()>; \
        else                                                                         \
            return true;                                                             \
    }
STORY_OVERRIDES_STEP(onStart)
STORY_OVERRIDES_STEP(onUpdate)
#undef STORY_OVERRIDES_STEP
}  // namespace detail

namespace detail {
// The engine's kinds (Image, TextLabel, SpriteRenderer, Canvas, ClipRect, Button) are found
// by their kind rather than by a type question; a class derived from one of them is not such
// a kind itself and is found the usual way.
template <class T>
concept OwnKind = std::is_same_v<typename T::OwnKind, T>;
}  // namespace detail

template <class Derived>
class ComponentOf : public Component {
  public:
    ComponentOf() { setStepsEachFrame(stepsEachFrame()); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::size_t cloneSize() const override { return sizeof(Derived); }

  protected:
    explicit ComponentOf(EngineKind kind) : Component(kind) { setStepsEachFrame(stepsEachFrame()); }

  private:
    // Asked in the constructor, where Derived is complete (the class is being made).
    static constexpr bool stepsEachFrame() {
        return detail::overrides_onStart<Derived>() || detail::overrides_onUpdate<Derived>();
    }
};

}  // namespace platform
