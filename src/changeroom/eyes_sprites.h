#pragma once
// A pair of eye pictures.

#include "platform/sprite.h"

struct EyesSprites {
    platform::SpriteRef eyeL;
    platform::SpriteRef eyeR;
};
