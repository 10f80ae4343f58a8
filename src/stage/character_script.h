#pragma once
// The character actor: plays a character's talking and idle animations for an emotion and
// holds the renderers of its clothes.
//
// Animation contract: one bool parameter "isTalking"; talking states named like the
// passage emotion ("NORMAL", "HAPPY", "SAD", "ANGRY", "THINKING", ...) and idle states
// named "IDDLE" + the emotion ("IDDLENORMAL", ...).

#include <string>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "stage/set_renderers.h"

namespace stage {

class CharacterScript : public platform::ComponentOf<CharacterScript> {
  public:
    SetRenderers clothesRends;

    void StartTalking(std::string state);
    void StopTalking(std::string state);

    // When not assigned, the animator of the character's own object is taken at first
    // activation.
    void setAnimator(platform::Animator* a) { charAnimator = platform::Ref<platform::Animator>(a); }
    platform::Animator* animator() const { return charAnimator.get(); }

    void onCreate() override;
    void visitRefs(platform::RefVisitor& v) override {
        clothesRends.visitRefs(v);
        v(charAnimator);
    }

  private:
    platform::Ref<platform::Animator> charAnimator;
};

}  // namespace stage
