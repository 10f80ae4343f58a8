#include "platform/pointer_dispatcher.h"

#include "platform/button.h"
#include "platform/log.h"
#include "platform/pointer_handler.h"

#include <typeinfo>
#include <unordered_map>

namespace platform {
namespace {

// The component as a pointer handler, or nullptr. A press asks this of every component on
// the way up from the hit object, and most are not handlers: whether a component's class
// is one is worked out once per class (a failed type question costs far more than a look).
PointerHandler* asHandler(Component* c) {
    // Never destroyed: input may still be dispatched while the program exits.
    static thread_local auto* classes = new std::unordered_map<const std::type_info*, bool>;
    auto& handlerClasses = *classes;
    const std::type_info* type = &typeid(*c);
    auto it = handlerClasses.find(type);
    if (it == handlerClasses.end())
        it = handlerClasses.emplace(type, dynamic_cast<PointerHandler*>(c) != nullptr).first;
    return it->second ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

template <class Fn>
void eachHandler(SceneObject& o, Fn&& fn) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = asHandler(c.get())) {
            try {
                fn(*h);
            } catch (const std::exception& e) {
                Log::write("error in pointer handling of " + c->describe() + ": " + e.what());
            }
        }
    }
}

// The hit object or its nearest parent with a handler that wants the notification.
SceneObject* bubble(SceneObject* o, bool drag) {
    for (; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = asHandler(c.get()))
                if (drag ? h->wantsDrag() : h->wantsPointerDown()) return o;
        }
    }
    return nullptr;
}

Button* bubbleButton(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* b = o->get<Button>(); b && b->isActiveAndEnabled() && b->interactable) return b;
    return nullptr;
}

bool isWithin(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

void PointerDispatcher::reset() {
    dragTarget_.reset();
    pressedButton_.reset();
    down_ = dragging_ = false;
}

void PointerDispatcher::process(const InputFrame& input, const std::vector<DrawItem>& items, Vec2 screen) {
    process(
        input, [&](Vec2 p) { return hitTest(items, p); }, screen);
}

void PointerDispatcher::process(const InputFrame& input, const HitAt& hitAt, Vec2 screen) {
    if (input.pressed) {
        reset();
        down_ = true;
        pressPosition_ = input.pointer;
        SceneObject* hit = const_cast<SceneObject*>(hitAt(input.pointer));
        PointerEvent e{input.pointer, input.pointer};
        if (SceneObject* target = bubble(hit, false))
            eachHandler(*target, [&](PointerHandler& h) {
                if (h.wantsPointerDown()) h.onPointerDown(e);
            });
        dragTarget_ = Ref<SceneObject>(bubble(hit, true));
        pressedButton_ = Ref<Button>(bubbleButton(hit));
    }
    if (!down_) return;
    PointerEvent e{input.pointer, pressPosition_};
    float moved = (input.pointer - pressPosition_).length() / canvasScale(screen);
    if (!dragging_ && moved > kDragThreshold && (input.held || input.released)) {
        dragging_ = true;
        pressedButton_.reset();  // a drag is not a click
        if (SceneObject* t = dragTarget_.get())
            eachHandler(*t, [&](PointerHandler& h) {
                if (h.wantsDrag()) h.onBeginDrag(e);
            });
    }
    if (dragging_ && input.held && !input.released) {
        if (SceneObject* t = dragTarget_.get())
            eachHandler(*t, [&](PointerHandler& h) {
                if (h.wantsDrag()) h.onDrag(e);
            });
    }
    if (input.released) {
        if (dragging_) {
            if (SceneObject* t = dragTarget_.get())
                eachHandler(*t, [&](PointerHandler& h) {
                    if (h.wantsDrag()) h.onEndDrag(e);
                });
        } else if (Button* b = pressedButton_.get()) {
            const SceneObject* hit = hitAt(input.pointer);
            if (isWithin(hit, &b->object()) && b->isActiveAndEnabled() && b->interactable) b->click();
        }
        reset();
    }
}

}  // namespace platform
