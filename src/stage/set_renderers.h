#pragma once
// The two renderers that show a character's clothes.

#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/sprite_renderer.h"
#include "stage/set_sprites.h"

namespace stage {

struct SetRenderers {
    platform::Ref<platform::SpriteRenderer> bodyRend;
    platform::Ref<platform::SpriteRenderer> armRRend;

    // The body renderer shows the outfit's body, then the arm renderer its right arm.
    void SetNewClothes(const SetSprites& clothes);

    void visitRefs(platform::RefVisitor& v) {
        v(bodyRend);
        v(armRRend);
    }
};

}  // namespace stage
