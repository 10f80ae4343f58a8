#pragma once
// Animation controllers: named states, each playing a clip; bool parameters; play a state
// at once; cross-fade to a state over a normalised duration (a fraction of the current
// state's clip length; the current state's name stays the old one until the fade ends);
// the current state's name; enabled flag (a disabled animator does not advance).
//
// Clips are data: tracks of keyframes that set properties of objects under the animator's
// object, found by path ("" is the animator's own object): sprite swaps, positions, scales,
// active flags, alpha and image fill; and events that call an operation by name on the
// animator's object (every component there that has it).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/operation_table.h"
#include "platform/ref.h"
#include "platform/sprite.h"

namespace platform {

enum class AnimProperty {
    Sprite,
    ImageSprite,
    Active,
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    Alpha,
    FillAmount
};

struct AnimationKey {
    float time = 0;
    float value = 0;   // numbers and flags (non-zero: active)
    SpriteRef sprite;  // sprite swaps
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::Sprite;
    // Sprite swaps and flags hold their key until the next; numbers are interpolated.
    std::vector<AnimationKey> keys;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    Arg argument;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// Clips written as data by scene builders.
AnimationClipRef makeClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks);
// A track of numbers (positions, scales, alpha, fill, or flags as 0/1) from (time, value) keys.
AnimationTrack numberTrack(std::string path, AnimProperty property,
                           std::vector<std::pair<float, float>> keys);

class Animator : public ComponentOf<Animator> {
  public:
    struct State {
        std::string name;
        AnimationClipRef clip;  // may be empty: the state then shows nothing new
        float speed = 1;
        std::string next;  // where a non-looping state goes when its clip ends ("": stays)
    };
    std::vector<State> states;
    std::string defaultState;  // entered when the animator first runs

    void addState(std::string name, AnimationClipRef clip, std::string next = "");
    bool hasState(const std::string& name) const;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    // Unknown states are logged and change nothing.
    void play(const std::string& state, float normalizedTime = 0);
    void crossFade(const std::string& state, float normalizedDuration);
    const std::string& currentStateName() const { return current_; }
    bool isInTransition() const { return !fadeTarget_.empty(); }
    const std::string& transitionTarget() const { return fadeTarget_; }
    float normalizedTime() const;

    // Advances by dt seconds (the frame loop calls it with the frame's delta).
    void advance(float dt);

    void onEnable() override;
    void onUpdate() override;

  private:
    struct FoundTargets;
    // The objects of the clip's tracks, good until the trees change (SceneObject::treeEdits).
    const FoundTargets& targetsOf(const AnimationClipRef& clip);
    const State* find(const std::string& name) const;
    void apply(const State& s, float t);
    void fireEvents(const State& s, float from, float to);

    // The objects the tracks of a clip move, found by path when the clip first plays and
    // again whenever a tree has changed since (SceneObject::treeEdits): looking each one up
    // by name every frame was most of the cost of a frame with characters on stage. A copy
    // of the animator finds its own.
    struct FoundTargets {
        AnimationClipRef clip;  // held, so that no other clip can come to its address
        std::uint64_t edits = 0;
        std::vector<Ref<class SceneObject>> objects;  // by track; empty Ref: not found
    };
    struct TargetCache {
        TargetCache() = default;
        TargetCache(const TargetCache&) {}
        TargetCache& operator=(const TargetCache&) {
            clips = {};
            return *this;
        }
        // The current state's clip and a fade's; fixed places, so that what a step inside a
        // track finds does not move what the track is using.
        std::array<FoundTargets, 2> clips;
        std::size_t next = 0;  // the place the next clip takes
    };

    std::string current_;
    float time_ = 0;
    std::string fadeTarget_;
    float fadeRemaining_ = 0;
    float targetTime_ = 0;
    std::vector<std::pair<std::string, bool>> bools_;
    TargetCache targets_;
};

}  // namespace platform
