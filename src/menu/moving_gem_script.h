#pragma once
// The flying gem: when shown, it flies along a quadratic curve from its resting place to the
// wallet display, with a particle effect, then hides itself.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace menu {

class MovingGemScript : public platform::ComponentOf<MovingGemScript> {
  public:
    platform::Ref<platform::SceneObject> thisR;
    platform::Ref<platform::SceneObject> whereToMove;
    platform::Ref<platform::SceneObject> midPosition;
    platform::Ref<platform::SceneObject> ptclSystem;
    bool isInited = false;
    platform::Vec3 startPosition;
    float time = 0;
    bool gotToTarget = false;

    static platform::Vec2 GetPoint(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2, float t);
    void DeactivateObj();

    void onEnable() override;
    void onUpdate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;
};

}  // namespace menu
