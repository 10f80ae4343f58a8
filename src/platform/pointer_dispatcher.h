#pragma once
// Turns the pointer of each frame into interface notifications: pointer-down to the
// top-most hit object (or the nearest parent that wants it), drag begin/drag/end once the
// pointer has moved more than a few canvas units while down, and button clicks (press and
// release over the same button, with no drag between).

#include <functional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace platform {

class Button;

class PointerDispatcher {
  public:
    static constexpr float kDragThreshold = 10.f;  // canvas units

    // The object hit at a screen point (the top-most that takes hits), or nullptr.
    using HitAt = std::function<const SceneObject*(Vec2 point)>;

    // Asks for hits only on a press and a release (a drag goes to where it began).
    void process(const InputFrame& input, const HitAt& hitAt, Vec2 screen);
    void process(const InputFrame& input, const std::vector<DrawItem>& items, Vec2 screen);
    void reset();

  private:
    Ref<SceneObject> dragTarget_;
    Ref<Button> pressedButton_;
    Vec2 pressPosition_;
    bool down_ = false;
    bool dragging_ = false;
};

}  // namespace platform
