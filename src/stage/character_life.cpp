#include "stage/character_life.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/time.h"

namespace stage {

namespace {

// The characters that are on stage now (enabled), for keeping their blinks apart.
std::vector<platform::Ref<CharacterLife>>& living() {
    static std::vector<platform::Ref<CharacterLife>> all;
    return all;
}

void forget(const CharacterLife* who) {
    auto& all = living();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const platform::Ref<CharacterLife>& r) { return !r || r.get() == who; }),
              all.end());
}

}  // namespace

void CharacterLife::onCreate() {
    // Two draws of the game's random numbers make this character's own sequence.
    const auto a = static_cast<std::uint64_t>(platform::Random::range(1, 1 << 30));
    const auto b = static_cast<std::uint64_t>(platform::Random::range(1, 1 << 30));
    rng_ = (a << 32) ^ b ^ 0x9E3779B97F4A7C15ull;
}

float CharacterLife::uniform(float low, float high) {
    // xorshift64*: small, quick and good enough for when to blink.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    const float unit = static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
    return low + (high - low) * unit;
}

void CharacterLife::onEnable() {
    forget(this);
    living().emplace_back(this);
    showLids(false);
    blinkEnd_ = -1;
    // The first blink comes a while after the character steps on stage, not at once.
    nextBlink_ = platform::Time::time() + uniform(0.8f, kLongestGap);
}

void CharacterLife::onStart() {
    platform::Animator* anim = animator.get();
    if (!anim) return;
    for (auto& s : anim->states)
        if (s.name.rfind("IDDLE", 0) == 0) s.speed = uniform(0.88f, 1.12f);
}

bool CharacterLife::anotherIsBlinking(double now) const {
    for (const auto& r : living()) {
        const CharacterLife* other = r.get();
        if (!other || other == this || !other->object().activeInScene()) continue;
        if (other->blinking() || now - other->lastBlinkEnd_ < kApart) return true;
    }
    return false;
}

void CharacterLife::onUpdate() {
    const double now = platform::Time::time();
    if (blinking()) {
        if (now < blinkEnd_) return;
        showLids(false);
        blinkEnd_ = -1;
        lastBlinkEnd_ = now;
        // Now and then a second blink follows the first at once.
        twice_ = !twice_ && uniform(0, 1) < 0.18f;
        nextBlink_ = now + (twice_ ? uniform(0.12f, 0.22f) : uniform(kShortestGap, kLongestGap));
        return;
    }
    if (now < nextBlink_) return;
    if (anotherIsBlinking(now)) {
        nextBlink_ = now + uniform(kApart, 2 * kApart + 0.3f);
        return;
    }
    showLids(true);
    blinkEnd_ = now + kBlinkSeconds;
}

void CharacterLife::onDisable() {
    showLids(false);
    if (blinking()) lastBlinkEnd_ = platform::Time::time();
    blinkEnd_ = -1;
    forget(this);
}

void CharacterLife::onDestroy() {
    forget(this);
}

void CharacterLife::showLids(bool on) {
    if (platform::SceneObject* l = lids.get()) l->setActive(on);
}

}  // namespace stage
