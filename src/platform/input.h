#pragma once
// Input for the current frame, as the frame loop took it in: the primary pointer
// (position in screen pixels, origin at the bottom left, y up), whether it went down or up
// this frame, the back key (Escape on desktop, the back button on a phone), other keys by
// name, and the screen size in pixels.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace platform {

struct InputFrame {
    Vec2 pointer;
    bool held = false;              // the pointer is down at the end of this frame
    bool pressed = false;           // it went down this frame
    bool released = false;          // it went up this frame
    bool back = false;              // the back key went down this frame
    std::vector<std::string> keys;  // other keys that went down this frame ("space", "return", ...)
};

class Input {
  public:
    static Vec2 pointerPosition() { return frame_.pointer; }
    static bool pointerPressed() { return frame_.pressed; }
    static bool pointerHeld() { return frame_.held; }
    static bool pointerReleased() { return frame_.released; }
    static bool backPressed() { return frame_.back; }
    static bool keyPressed(std::string_view name);
    static Vec2 screenSize() { return screen_; }

    // For the frame loop only.
    static void setFrame(InputFrame f) { frame_ = std::move(f); }
    static void setScreenSize(Vec2 s) { screen_ = s; }

  private:
    static inline InputFrame frame_;
    static inline Vec2 screen_{1080, 1920};
};

}  // namespace platform
