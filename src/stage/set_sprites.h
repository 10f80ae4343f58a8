#pragma once
// The body and right-arm pictures of one outfit.

#include "platform/sprite.h"

struct SetSprites {
    platform::SpriteRef bodySprite;
    platform::SpriteRef armRSprite;
};
