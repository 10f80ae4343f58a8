/*
 * Hands an outfit's two sprites to their renderers; one missing renderer doesn't stop the other.
 */
#include "stage/set_renderers.h"

namespace stage {

void SetRenderers::SetNewClothes(const SetSprites& clothes) {
    if (auto* body = bodyRend.get()) body->sprite = clothes.bodySprite;
    if (auto* arm = armRRend.get()) arm->sprite = clothes.armRSprite;
}

}  // namespace stage
