#include "stage/character_script.h"

#include "platform/scene_object.h"

namespace stage {

void CharacterScript::onCreate() {
    if (!charAnimator) charAnimator = platform::Ref<platform::Animator>(object().get<platform::Animator>());
}

void CharacterScript::StartTalking(std::string state) {
    platform::Animator* anim = charAnimator.get();
    if (!anim) return;
    anim->setBool("isTalking", true);
    anim->play(state);
}

void CharacterScript::StopTalking(std::string state) {
    // A thinking character keeps its thinking animation.
    if (state == "THINKING") return;
    if (!object().activeSelf()) return;
    platform::Animator* anim = charAnimator.get();
    if (!anim) return;
    // The state the character is in decides the idle it relaxes into, not the argument:
    // the four basic talking states fade into their own idle and leave the parameter.
    const std::string& current = anim->currentStateName();
    if (current == "SAD") {
        anim->crossFade("IDDLESAD", 0.1f);
    } else if (current == "HAPPY") {
        anim->crossFade("IDDLEHAPPY", 0.1f);
    } else if (current == "NORMAL") {
        anim->crossFade("IDDLENORMAL", 0.1f);
    } else if (current == "ANGRY") {
        anim->crossFade("IDDLEANGRY", 0.1f);
    } else {
        anim->setBool("isTalking", false);
        anim->play("IDDLE" + state);
    }
}

}  // namespace stage
