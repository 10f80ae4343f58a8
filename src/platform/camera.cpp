/*
 * Works out the screen's width-to-height ratio, taking 1 when the height is not positive, and
 * marks the scene's camera dirty whenever a camera is enabled or disabled.
 */
#include "platform/camera.h"

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace platform {

float Camera::aspect() const {
    Vec2 s = Input::screenSize();
    return s.y > 0 ? s.x / s.y : 1.f;
}

void Camera::onEnable() {
    if (Scene* s = object().scene()) s->setCameraDirty();
}

void Camera::onDisable() {
    if (Scene* s = object().scene()) s->setCameraDirty();
}

}  // namespace platform
