#pragma once
// One of the studio's other apps, promoted in an ad slot when no native ad is loaded.

#include <string>

#include "platform/sprite.h"

namespace host {

struct CrossPromo {
    std::string name;  // shown as the slot's headline
    platform::SpriteRef icon;
    std::string package;  // passed to the host's "OpenStore"
};

}  // namespace host
