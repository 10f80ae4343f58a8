#pragma once
// The orthographic camera the stage is seen through. Its object's world position is the
// centre of the view; it shows 2 * orthographicSize world units from bottom to top and
// aspect() times that across.

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class Camera : public ComponentOf<Camera> {
  public:
    float orthographicSize = 9.6f;
    bool isMain = true;
    Color background{0, 0, 0, 1};

    // Width divided by height of the screen it draws to.
    float aspect() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
