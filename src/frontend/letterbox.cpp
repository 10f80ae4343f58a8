#include "frontend/letterbox.h"

#include <algorithm>

#include "platform/scene_object.h"

namespace frontend {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
    const int ow = std::max(outputWidth, 1), oh = std::max(outputHeight, 1);
    // Whole pixels: the side that touches the output takes its full length exactly.
    Letterbox box;
    const long long refW = static_cast<long long>(platform::kCanvasWidth);
    const long long refH = static_cast<long long>(platform::kCanvasHeight);
    if (ow * refH <= oh * refW) {  // narrower than the reference: bars above and below
        box.w = ow;
        box.h = std::clamp(static_cast<int>((ow * refH + refW / 2) / refW), 1, oh);
    } else {  // wider: bars left and right
        box.h = oh;
        box.w = std::clamp(static_cast<int>((oh * refW + refH / 2) / refH), 1, ow);
    }
    box.x = (ow - box.w) / 2;
    box.y = (oh - box.h) / 2;
    return box;
}

platform::Vec2 Letterbox::toScreen(float outputX, float outputY) const {
    return {outputX - static_cast<float>(x), static_cast<float>(y + h) - outputY};
}

}  // namespace frontend
