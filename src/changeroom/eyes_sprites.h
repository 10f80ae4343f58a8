#pragma once
// A pair of eye pictures.

#include "platform/sprite.h"

namespace changeroom {

struct EyesSprites {
    platform::SpriteRef eyeL;
    platform::SpriteRef eyeR;
};

}  // namespace changeroom
