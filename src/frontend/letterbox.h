#pragma once
// Where the game's picture sits in a window of any size: the largest rectangle of the
// 1080 x 1920 reference aspect that fits, centred, with bars on the two other sides.
// The game's screen is that rectangle, so interface layout and pointer positions never
// see the bars.

#include "platform/math.h"

namespace frontend {

struct Letterbox {
    // The game area in output pixels, origin at the top left of the output.
    int x = 0, y = 0, w = 1, h = 1;

    static Letterbox fit(int outputWidth, int outputHeight);

    // A point in output pixels (origin top left) as a game screen position (pixels of the
    // game area, origin at its bottom left). Points on the bars lie outside the screen.
    platform::Vec2 toScreen(float outputX, float outputY) const;

    constexpr bool operator==(const Letterbox&) const = default;
};

}  // namespace frontend
