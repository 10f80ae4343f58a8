#include "menu/scroll_menu_scaller.h"

#include <algorithm>

#include "platform/scene_object.h"

namespace menu {

namespace {
// Within this distance of the origin (world units) an item is full size.
constexpr float kFullSizeWithin = 0.4083511f;
constexpr float kSmallest = 0.75f;
}  // namespace

void ScrollMenuScaller::onUpdate() {
    float d = object().worldPosition().xy().length();
    float s = d > 0 ? std::clamp(kFullSizeWithin / d, kSmallest, 1.f) : 1.f;
    object().setLocalScale({s, s, 0});
}

}  // namespace menu
