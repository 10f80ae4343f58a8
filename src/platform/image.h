#pragma once
// An interface picture filling its object's rectangle. Without a sprite it draws a plain
// rectangle of its colour. The fill amount (0..1) draws that part of the picture, from the
// fill origin; keep-aspect fits the picture inside the rectangle without stretching.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public ComponentOf<Image> {
  public:
    static constexpr EngineKind kEngineKind = EngineKind::Image;
    using OwnKind = Image;
    Image() : ComponentOf(kEngineKind) {}
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial: clockwise from the top.
    int fillOrigin = 0;
    bool preserveAspect = false;
    // Takes pointer hits (and so blocks what lies under it).
    bool raycastTarget = true;
};

}  // namespace platform
