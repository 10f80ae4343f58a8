#include "stage/character_script.h"

#include "platform/log.h"
#include "platform/scene_object.h"

namespace stage {

void CharacterScript::onCreate() {
    if (!charAnimator) charAnimator = platform::Ref<platform::Animator>(object().get<platform::Animator>());
}

namespace {

// A passage may name an emotion this character has no animation for (a word outside the
// authors' table): it is played as NORMAL, with one log line, rather than leaving the
// character frozen in whatever it showed before.
std::string playable(const platform::Animator& anim, const std::string& state, const char* normal) {
    if (anim.hasState(state) || !anim.hasState(normal)) return state;
    platform::Log::write("character " + anim.object().name() + " has no animation " + state + "; it plays " +
                         normal);
    return normal;
}

}  // namespace

void CharacterScript::StartTalking(std::string state) {
    platform::Animator* anim = charAnimator.get();
    if (!anim) return;
    anim->setBool("isTalking", true);
    anim->play(playable(*anim, state, "NORMAL"));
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
        anim->play(playable(*anim, "IDDLE" + state, "IDDLENORMAL"));
    }
}

}  // namespace stage
