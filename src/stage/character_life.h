#pragma once
// What keeps a character on stage alive between lines: blinks, and breathing that is its own.
//
// A blink shows the closed eyelids (the character's "Lids" part, whose picture the animator
// keeps matching the emotion) for a moment, every 2 to 5.5 seconds, now and then twice in
// a row. Two characters never blink together: one that is due while another on stage is
// blinking, or has just blinked, waits a little longer. The idle states of the character's
// animator get a pace of their own (0.88 to 1.12 times), so that two characters standing
// side by side do not breathe in step.
//
// The random numbers are the game's own (seedable) ones: each character draws its seed from
// them once, when it is made, then goes on with a small generator of its own, so a run with
// a fixed seed blinks the same every time and the blinks take nothing from the numbers the
// rest of the game draws.

#include <cstdint>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"

namespace stage {

class CharacterLife : public platform::ComponentOf<CharacterLife> {
  public:
    platform::Ref<platform::SceneObject> lids;
    platform::Ref<platform::Animator> animator;

    static constexpr float kBlinkSeconds = 0.13f;
    static constexpr float kShortestGap = 2.0f;
    static constexpr float kLongestGap = 5.5f;
    // How long after another character's blink ends one may start its own.
    static constexpr float kApart = 0.3f;

    bool blinking() const { return blinkEnd_ >= 0; }
    // Game time of the next blink (while not blinking), of the end of this one (while blinking).
    double nextChange() const { return blinking() ? blinkEnd_ : nextBlink_; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void visitRefs(platform::RefVisitor& v) override {
        v(lids);
        v(animator);
    }

  private:
    float uniform(float low, float high);
    bool anotherIsBlinking(double now) const;
    void showLids(bool on);

    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    double nextBlink_ = 0;
    double blinkEnd_ = -1;
    double lastBlinkEnd_ = -1e9;
    bool twice_ = false;
};

}  // namespace stage
