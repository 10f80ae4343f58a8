#pragma once
// Pointer notifications for interface components. A component that also derives from
// PointerHandler receives them when its object (or a child without a handler of its own)
// is the top-most hit under the pointer. Positions are screen pixels, origin bottom left.

#include "platform/math.h"

namespace platform {

struct PointerEvent {
    Vec2 position;       // now
    Vec2 pressPosition;  // where the press began
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    // Which of the notifications this handler wants (a press passes up the tree to the
    // first object that wants it).
    virtual bool wantsPointerDown() const { return false; }
    virtual bool wantsDrag() const { return false; }
};

}  // namespace platform
