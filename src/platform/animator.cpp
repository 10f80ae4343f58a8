/*
 * Plays named states by moving a time forward and writing sampled key values into the objects that
 * the clip's tracks name. onUpdate() hands the frame's delta to advance(), which runs fireEvents()
 * and then apply(); play() and crossFade() apply their first pose at once. During a cross-fade
 * only the target state is sampled, so poses are not blended, and current_ changes when the fade
 * time is used up. targetsOf() keeps the objects found by path until SceneObject::treeEdits()
 * changes.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {

AnimationClipRef makeClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
}

AnimationTrack numberTrack(std::string path, AnimProperty property,
                           std::vector<std::pair<float, float>> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    for (auto [time, value] : keys) t.keys.push_back({time, value, nullptr});
    return t;
}

void Animator::addState(std::string name, AnimationClipRef clip, std::string next) {
    // The 1.f is the speed; the values follow the field order of State. Growing the vector can
    // move the states, so a pointer from find() must not be kept across this call.
    states.push_back({std::move(name), std::move(clip), 1.f, std::move(next)});
}

bool Animator::hasState(const std::string& name) const {
    return find(name) != nullptr;
}

const Animator::State* Animator::find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& [k, v] : bools_)
        if (k == name) {
            v = value;
            return;
        }
    bools_.emplace_back(name, value);
}

// A parameter that was never set reads as false.
bool Animator::getBool(const std::string& name) const {
    for (auto& [k, v] : bools_)
        if (k == name) return v;
    return false;
}

void Animator::play(const std::string& state, float normalizedTime) {
    const State* s = find(state);
    if (!s) {
        Log::write("animation state not found: " + state + " on " + describe());
        return;
    }
    current_ = state;
    fadeTarget_.clear();
    float len = s->clip ? s->clip->length : 0;
    // A fraction of the clip becomes seconds: 0.5 of a 2 s clip starts at 1 s. Events before that
    // point are not called, since apply() only sets the pose.
    time_ = std::max(0.f, normalizedTime) * len;
    apply(*s, time_);
}

void Animator::crossFade(const std::string& state, float normalizedDuration) {
    const State* target = find(state);
    if (!target) {
        Log::write("animation state not found: " + state + " on " + describe());
        return;
    }
    const State* cur = find(current_);
    float len = cur && cur->clip ? cur->clip->length : 0;
    // The fraction is of the current clip, not the target's: 0.25 with a current clip of 2 s fades
    // for 0.5 s. Without a current clip the length is 0, and the state is played at once.
    float duration = std::max(0.f, normalizedDuration) * len;
    if (duration <= 0 || current_.empty()) {
        play(state);
        return;
    }
    fadeTarget_ = state;
    fadeRemaining_ = duration;
    targetTime_ = 0;
    apply(*target, 0);
}

float Animator::normalizedTime() const {
    const State* s = find(current_);
    if (!s || !s->clip || s->clip->length <= 0) return 0;
    // time_ is not wrapped for looping clips, so 3 s into a 2 s loop gives 1.5. During a fade the
    // value stands still, because only targetTime_ moves.
    return time_ / s->clip->length;
}

void Animator::onEnable() {
    // Only an animator without a current state enters the default one; enabling it again later
    // goes on from where it was.
    if (current_.empty() && !defaultState.empty()) play(defaultState);
}

void Animator::onUpdate() {
    advance(Time::deltaTime());
}

void Animator::advance(float dt) {
    if (!fadeTarget_.empty()) {
        const State* target = find(fadeTarget_);
        // The fade runs down in plain seconds while the target's clip moves at its own speed: with
        // dt 0.1 and speed 2, the fade loses 0.1 s and the clip gains 0.2 s.
        fadeRemaining_ -= dt;
        float before = targetTime_;
        targetTime_ += dt * (target ? target->speed : 1);
        if (target) {
            fireEvents(*target, before, targetTime_);
            apply(*target, targetTime_);
        }
        if (fadeRemaining_ <= 0) {
            current_ = fadeTarget_;
            // The target goes on from the time it reached during the fade, so its clip does not
            // start over.
            time_ = targetTime_;
            fadeTarget_.clear();
        }
        return;
    }
    const State* s = find(current_);
    if (!s || !s->clip) return;
    float before = time_;
    time_ += dt * s->speed;
    const AnimationClip& c = *s->clip;
    if (!c.loop && time_ >= c.length) {
        fireEvents(*s, before, c.length + 1e-4f);
        apply(*s, c.length);
        // A next name that no state has counts as none, and the pose stays at the clip's end. The
        // next state starts at 0: with a 1 s clip at 0.95 and dt 0.1, the extra 0.05 s is dropped.
        if (!s->next.empty() && find(s->next))
            play(s->next);
        else
            time_ = c.length;
        return;
    }
    fireEvents(*s, before, time_);
    apply(*s, time_);
}

void Animator::fireEvents(const State& s, float from, float to) {
    if (!s.clip || s.clip->events.empty()) return;
    const AnimationClip& c = *s.clip;
    float len = c.length > 0 ? c.length : 1;
    auto fireRange = [&](float a, float b) {
        for (const AnimationEvent& e : c.events) {
            // The start is included and the end is not: an event at 0.3 belongs to the range from
            // 0.3 to 0.4, not to the one from 0.2 to 0.3.
            if (e.time >= a && e.time < b) {
                for (auto& comp : object().components())
                    if (comp.get() != this && comp->hasOperation(e.operation))
                        comp->call(e.operation, e.argument);
            }
        }
    };
    if (c.loop && to >= len) {
        float a = std::fmod(from, len);
        fireRange(a, len);
        fireRange(0, std::fmod(to, len));
    } else {
        fireRange(from, to);
    }
}

namespace {

// Needs keys in rising time order. Outside the keys the first or last value holds; between them it
// is linear: keys (0, 10) and (2, 20) at 0.5 give 12.5.
float sampleNumber(const std::vector<AnimationKey>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            float span = b.time - a.time;
            return span <= 0 ? b.value : lerp(a.value, b.value, (t - a.time) / span);
        }
    }
    return keys.back().value;
}

// Needs at least one key, which apply() ensures by skipping empty tracks. The first key also holds
// before its own time; with keys at 0 and 0.5, the second takes over exactly at 0.5.
const AnimationKey& sampleStep(const std::vector<AnimationKey>& keys, float t) {
    const AnimationKey* k = &keys.front();
    for (auto& key : keys) {
        if (key.time <= t)
            k = &key;
        else
            break;
    }
    return *k;
}

}  // namespace

const Animator::FoundTargets& Animator::targetsOf(const AnimationClipRef& ref) {
    const std::uint64_t edits = SceneObject::treeEdits();
    auto& clips = targets_.clips;
    FoundTargets* f = clips[0].clip == ref ? &clips[0] : clips[1].clip == ref ? &clips[1] : nullptr;
    if (!f) {
        // The two places are taken in turn: with A and B held, C replaces A.
        f = &clips[targets_.next];
        targets_.next = (targets_.next + 1) % clips.size();
        f->clip = ref;
        // Any count other than the present one marks the entry as out of date, so the lookup below
        // fills it.
        f->edits = edits - 1;
    }
    if (f->edits != edits) {
        const AnimationClip& clip = *ref;
        f->edits = edits;
        f->objects.assign(clip.tracks.size(), nullptr);
        for (std::size_t i = 0; i < clip.tracks.size(); ++i)
            f->objects[i] = clip.tracks[i].path.empty() ? &object() : object().find(clip.tracks[i].path);
    }
    return *f;
}

void Animator::apply(const State& s, float t) {
    if (!s.clip) return;
    // Held for the loop: a step run by a track may change the states.
    const AnimationClipRef clip = s.clip;
    const AnimationClip& c = *clip;
    // Wraps the unbounded state time into the clip: 2.5 s into a 1 s loop samples at 0.5 s.
    if (c.loop && c.length > 0) t = std::fmod(t, c.length);
    const FoundTargets* found = &targetsOf(clip);
    for (std::size_t k = 0; k < c.tracks.size(); ++k) {
        const AnimationTrack& tr = c.tracks[k];
        if (tr.keys.empty()) continue;
        // A track that shows or hides an object runs steps, which may change the trees or
        // play another clip here.
        if (found->edits != SceneObject::treeEdits() || found->clip != clip) found = &targetsOf(clip);
        SceneObject* target = found->objects[k].get();
        // A path that was not found leaves an empty Ref; that track is passed over and the others
        // still play.
        if (!target) continue;
        switch (tr.property) {
            case AnimProperty::Sprite:
                if (auto* r = target->get<SpriteRenderer>()) r->sprite = sampleStep(tr.keys, t).sprite;
                break;
            case AnimProperty::ImageSprite:
                if (auto* i = target->get<Image>()) i->sprite = sampleStep(tr.keys, t).sprite;
                break;
            case AnimProperty::Active:
                target->setActive(sampleStep(tr.keys, t).value != 0);
                break;
            case AnimProperty::PositionX: {
                // Read, changed in one axis and written back, so that another track can drive the
                // other axis of the same object.
                Vec3 p = target->localPosition();
                p.x = sampleNumber(tr.keys, t);
                target->setLocalPosition(p);
                break;
            }
            case AnimProperty::PositionY: {
                Vec3 p = target->localPosition();
                p.y = sampleNumber(tr.keys, t);
                target->setLocalPosition(p);
                break;
            }
            case AnimProperty::ScaleX: {
                Vec3 sc = target->localScale();
                sc.x = sampleNumber(tr.keys, t);
                target->setLocalScale(sc);
                break;
            }
            case AnimProperty::ScaleY: {
                Vec3 sc = target->localScale();
                sc.y = sampleNumber(tr.keys, t);
                target->setLocalScale(sc);
                break;
            }
            case AnimProperty::Alpha: {
                float a = sampleNumber(tr.keys, t);
                // Sets whichever of the two components the object has, or both.
                if (auto* i = target->get<Image>()) i->color.a = a;
                if (auto* r = target->get<SpriteRenderer>()) r->color.a = a;
                break;
            }
            case AnimProperty::FillAmount:
                if (auto* i = target->get<Image>()) i->fillAmount = clamp01(sampleNumber(tr.keys, t));
                break;
        }
    }
}

}  // namespace platform
