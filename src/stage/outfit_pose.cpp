/*
 * Mirrors hair visibility onto the back parts, then dresses the renderers in the pose for the
 * current outfit and emotion. The outfit is not stored: the body sprite left by one update is what
 * the next looks up in poses. When that lookup fails, body, arm and front keep their pictures.
 */
#include "stage/outfit_pose.h"

#include <cmath>

#include "platform/ref_visitor.h"

namespace stage {

std::string OutfitPose::emotion(bool& talking) const {
    talking = false;
    const platform::Animator* anim = animator.get();
    if (!anim) return "NORMAL";
    const std::string& state = anim->isInTransition() ? anim->transitionTarget() : anim->currentStateName();
    // Cuts the five letters of the prefix: "IDDLESAD" gives "SAD", with talking left false.
    if (state.rfind("IDDLE", 0) == 0) return state.substr(5);
    talking = !state.empty();
    return state.empty() ? "NORMAL" : state;
}

void OutfitPose::onUpdate() {
    for (std::size_t i = 0; i < hairs.size() && i < hairBacks.size(); ++i) {
        platform::SceneObject* h = hairs[i].get();
        platform::SceneObject* b = hairBacks[i].get();
        if (h && b && b->activeSelf() != h->activeSelf()) b->setActive(h->activeSelf());
    }

    platform::SpriteRenderer* bodyRend = body.get();
    if (!bodyRend || !bodyRend->sprite) return;
    // The outfit she has on: the one whose pictures include the body shown now.
    int outfit = -1;
    // The first match wins, so a body shared by two outfits counts as the lower index.
    for (std::size_t o = 0; o < poses.size() && outfit < 0; ++o)
        for (const Pose& p : poses[o])
            if (p.body == bodyRend->sprite) {
                outfit = static_cast<int>(o);
                break;
            }
    if (outfit < 0) return;

    bool talking = false;
    const std::string emo = emotion(talking);
    std::size_t e = 0;  // NORMAL, for a state without a pose
    for (std::size_t k = 0; k < emotions.size(); ++k)
        if (emotions[k] == emo) e = k;
    const auto& row = poses[static_cast<std::size_t>(outfit)];
    if (e >= row.size()) return;
    const Pose& pose = row[e];

    bool gesture = false;
    if (talking && pose.armTalking) {
        const platform::Animator* anim = animator.get();
        float t = anim ? anim->normalizedTime() : 0;
        // Keeps only the position within the loop: 2.3 becomes 0.3, so the gesture recurs in each
        // loop.
        t -= std::floor(t);
        gesture = t >= gestureFrom && t < gestureTo;
    }
    // A pose without a body keeps the present one, which still identifies the outfit next time.
    if (pose.body) bodyRend->sprite = pose.body;
    if (platform::SpriteRenderer* a = arm.get()) a->sprite = gesture ? pose.armTalking : pose.arm;
    if (platform::SpriteRenderer* f = front.get()) f->sprite = pose.front;
}

void OutfitPose::visitRefs(platform::RefVisitor& v) {
    v(animator);
    v(body);
    v(arm);
    v(front);
    for (auto& h : hairs) v(h);
    for (auto& h : hairBacks) v(h);
}

}  // namespace stage
