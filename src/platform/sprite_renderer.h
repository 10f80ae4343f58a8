#pragma once
// Draws a sprite in world space, at its object's world position and scale (a negative x
// scale mirrors it). Renderers draw by sortingOrder, then in tree order, so the parts of a
// character (siblings under one object) stack in the order they are listed.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace platform {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
  public:
    static constexpr EngineKind kEngineKind = EngineKind::Sprite;
    using OwnKind = SpriteRenderer;
    SpriteRenderer() : ComponentOf(kEngineKind) {}
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool flipX = false;
};

}  // namespace platform
