#pragma once
// The body and right-arm pictures of one outfit.

#include "platform/sprite.h"

namespace stage {

struct SetSprites {
    platform::SpriteRef bodySprite;
    platform::SpriteRef armRSprite;
};

}  // namespace stage
