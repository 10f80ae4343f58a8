#pragma once
// Duza's clothes in her pose. The change room dresses her in an outfit as the outfit's
// relaxed pictures (body, right arm); every emotion has its own pose of each outfit, which
// the animator cannot pick since it does not know what she wears. This component, after the
// animator each frame, finds the outfit by the body picture she has on, and the emotion by
// the animator's state ("SAD" talking, "IDDLESAD" idle; an unknown one stands as NORMAL),
// and puts that outfit's pose on: body, right arm (its talking gesture in the gesture part of
// a talking loop), the hand held in front of the face. It also keeps each hair style's back
// part (drawn under the head) shown exactly when the style itself is.

#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace stage {

class OutfitPose : public platform::ComponentOf<OutfitPose> {
  public:
    struct Pose {
        platform::SpriteRef body, arm, armTalking, front;  // armTalking, front: may be none
    };
    // poses[outfit][emotion], emotions in the order of `emotions`.
    std::vector<std::vector<Pose>> poses;
    std::vector<std::string> emotions;
    float gestureFrom = 0, gestureTo = 0;  // normalised times of a talking loop

    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::SpriteRenderer> body, arm, front;
    std::vector<platform::Ref<platform::SceneObject>> hairs, hairBacks;  // by hair id

    // The emotion the animator shows now, and whether it is talking.
    std::string emotion(bool& talking) const;

    void onUpdate() override;
    void onEnable() override { onUpdate(); }
    void visitRefs(platform::RefVisitor& v) override;
};

}  // namespace stage
