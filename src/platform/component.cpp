/*
 * Switches components on and off, runs their operations by name, and passes delayed calls,
 * routines and removal on to the scene. A component holds only its flags and a pointer to its
 * object, and reaches the scene through that object; without a scene, scheduling is refused and
 * cancelling does nothing. An EventList runs its actions through call(), which looks the name up
 * in the component's operation table.
 */
#include "platform/component.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <typeinfo>

#include "platform/event_list.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace platform {

Component::~Component() = default;

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // With no object, or an inactive one, only the flag changes: no hook runs and nothing is
    // registered.
    if (!object_ || !object_->activeInScene()) return;
    Scene* s = object_->scene();
    // liveEnabled_ keeps onEnable and onDisable in pairs, and a component marked for destruction
    // is not enabled again.
    if (on && !liveEnabled_ && !destroyMarked_) {
        if (!created_) {
            // Set before the hook runs, so that a setEnabled() call made inside onCreate() cannot
            // run it a second time.
            created_ = true;
            onCreate();
        }
        liveEnabled_ = true;
        if (s) s->registerUpdate(*this);
        onEnable();
    } else if (!on && liveEnabled_) {
        liveEnabled_ = false;
        if (s) s->unregisterUpdate(*this);
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInScene();
}

bool Component::hasOperation(std::string_view name) const {
    const OperationTable* t = operations();
    return t && t->has(name);
}

bool Component::call(std::string_view name, const Arg& arg) {
    const OperationTable* t = operations();
    // A class without a table returns null from operations(), which makes every name unknown.
    const OperationTable::Fn* fn = t ? t->find(name) : nullptr;
    if (!fn) {
        Log::write("no operation " + std::string(name) + " on " + describe());
        return false;
    }
    (*fn)(*this, arg);
    return true;
}

bool Component::invoke(std::string name, double delaySeconds) {
    // Checked now: found wrong only when it falls due, seconds later, the mistake would be
    // far from the code that made it.
    if (!hasOperation(name)) {
        Log::write("delayed call " + name + " refused: " + describe() + " has no operation " + name);
        return false;
    }
    Scene* s = object_ ? object_->scene() : nullptr;
    if (!s) {
        Log::write("delayed call " + name + " dropped: " + describe() + " is not in the scene");
        return false;
    }
    // The scene gets an absolute moment in game time: a delay of 1.4 asked for at 10 falls due at
    // 11.4.
    s->scheduleInvoke(*this, std::move(name), Time::time() + delaySeconds);
    return true;
}

// Only a programming error gets here (a member scheduled by pointer that its class's table
// does not list): it stops a debug build, and a release build logs it and goes on.
void Component::notListed() const {
    Log::write("delayed call refused: the operation table of " + describe() + " does not list the member");
    assert(!"a delayed call names a member that its operation table does not list");
}

void Component::cancelInvoke(std::string_view name) {
    if (Scene* s = object_ ? object_->scene() : nullptr) s->cancelInvoke(*this, name);
}

void Component::cancelAllInvokes() {
    if (Scene* s = object_ ? object_->scene() : nullptr) s->cancelAllInvokes(*this);
}

bool Component::isInvoking(std::string_view name) const {
    Scene* s = object_ ? object_->scene() : nullptr;
    return s && s->isInvoking(*this, name);
}

RoutineId Component::startRoutine(Routine routine) {
    Scene* s = object_ ? object_->scene() : nullptr;
    if (!s || !object_->activeInScene()) {
        Log::write("routine not started: " + describe() + " is not active in the scene");
        // 0 tells the caller that no routine was started.
        return 0;
    }
    return s->startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (Scene* s = object_ ? object_->scene() : nullptr) s->stopRoutine(id);
}

void Component::stopAllRoutines() {
    if (Scene* s = object_ ? object_->scene() : nullptr) s->stopRoutinesOf(*this);
}

void Component::destroy() {
    if (destroyMarked_) return;
    // The mark comes first and is never cleared here, so the scene hears of each component at most
    // once, however often destroy() is called.
    destroyMarked_ = true;
    if (Scene* s = object_ ? object_->scene() : nullptr) s->markDestroyed(*this);
}

std::string Component::describe() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    // Keeps what follows the last "::", so platform::AudioChannel is logged as AudioChannel.
    auto colon = type.rfind("::");
    if (colon != std::string::npos) type = type.substr(colon + 2);
    return (object_ ? object_->path() : std::string("(no object)")) + " [" + type + "]";
}

bool Action::run() const {
    Component* c = target.get();
    // A null target is skipped without a log line; call() logs an unknown operation.
    if (!c) return false;
    return c->call(operation, argument);
}

void EventList::run() const {
    // Copy: a call may change the list it came from.
    auto list = actions;
    for (const Action& a : list) {
        // The try block is inside the loop, so an action that throws a std::exception is logged
        // and the ones after it still run.
        try {
            a.run();
        } catch (const std::exception& e) {
            Log::write("error in " + a.operation + ": " + e.what());
        }
    }
}

}  // namespace platform
