/*
 * Matches the body's current sprite against the entries, first hit winning, and clears the
 * object's own sprite when none fits.
 */
#include "stage/lettering.h"

#include "platform/scene_object.h"

namespace stage {

void Lettering::onUpdate() {
    auto* own = object().get<platform::SpriteRenderer>();
    if (!own) return;
    const platform::SpriteRenderer* b = body.get();
    const platform::Sprite* shown = b ? b->sprite.get() : nullptr;
    const bool mirrored = object().worldScale().x < 0;
    for (const Entry& e : entries) {
        // Without the first test, an entry with no body would match a missing body picture.
        if (e.body && e.body.get() == shown) {
            own->sprite = mirrored ? e.mirrored : e.reading;
            return;
        }
    }
    own->sprite = nullptr;
}

}  // namespace stage
