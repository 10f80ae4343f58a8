#pragma once
// A scroll view: its content object moves under the view (the object carrying this) when
// the player drags. The vertical normalised position is 1 with the top of the content at
// the top of the view and 0 with its bottom at the bottom; horizontal likewise from left
// (0) to right (1). Inertia keeps the content gliding a little after a drag.

#include "platform/component.h"
#include "platform/pointer_handler.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace platform {

class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
  public:
    Ref<SceneObject> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = false;
    float decelerationRate = 0.135f;  // velocity kept per second

    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    // Ends the glide after a drag (a page snapper takes over).
    void stopGliding() { velocity_ = {0, 0}; }

    bool wantsDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onUpdate() override;
    void visitRefs(RefVisitor& v) override { v(content); }

  private:
    Vec2 dragStartContent_;
    Vec2 lastPointer_;
    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace platform
