#include "game/character_art.h"

#include <memory>

#include "platform/animator.h"
#include "platform/resources.h"
#include "stage/character_script.h"

namespace game {

using changeroom::EyesSprites;
using stage::CharacterScript;
using stage::SetSprites;

using platform::AnimationClip;
using platform::AnimationClipRef;
using platform::AnimationKey;
using platform::AnimationTrack;
using platform::AnimProperty;
using platform::SceneObject;
using platform::SpriteRef;
using platform::SpriteRenderer;

namespace character_art {
namespace {

constexpr float kArtWidth = 640, kArtHeight = 1400;
// Duza's mouth centre on her canvas (pixels from the top left); her lips are squashed
// about it, so they are drawn with their pivot there.
constexpr float kMouthX = 327, kMouthY = 253;

// One face picture every 1/6 s while talking: open, closed, open, ...
constexpr float kTalkCycle = 1.f / 3.f;
// A thinking character is not relaxed when its line ends (its state is kept), so its
// mumbling runs a few seconds and then settles into the thinking face by itself.
constexpr float kThinkingTalkLength = 3.f;

SceneObject& addPart(SceneObject& parent, const std::string& name, SpriteRef sprite) {
    SceneObject& o = parent.createChild(name);
    o.add<SpriteRenderer>().sprite = std::move(sprite);
    return o;
}

AnimationTrack spriteTrack(const std::string& path, std::vector<std::pair<float, SpriteRef>> keys) {
    AnimationTrack t;
    t.path = path;
    t.property = AnimProperty::Sprite;
    for (auto& [time, sprite] : keys) {
        AnimationKey k;
        k.time = time;
        k.sprite = sprite;
        t.keys.push_back(k);
    }
    return t;
}

// The talking face's keys: `talking` and `resting` taking turns every half cycle, over
// `length` seconds.
std::vector<std::pair<float, SpriteRef>> alternate(SpriteRef talking, SpriteRef resting, float length) {
    std::vector<std::pair<float, SpriteRef>> keys;
    int halves = static_cast<int>(length / (kTalkCycle / 2) + 0.5f);
    for (int i = 0; i < halves; ++i) keys.emplace_back(i * kTalkCycle / 2, i % 2 == 0 ? talking : resting);
    keys.emplace_back(length, resting);
    return keys;
}

void addTalkingStates(platform::Animator& anim, const std::string& emotion, std::vector<AnimationTrack> talk,
                      std::vector<AnimationTrack> talkThinking, std::vector<AnimationTrack> idle) {
    const std::string idleName = "IDDLE" + emotion;
    if (emotion == "THINKING") {
        anim.addState(emotion, makeClip(emotion, kThinkingTalkLength, false, std::move(talkThinking)),
                      idleName);
    } else {
        anim.addState(emotion, makeClip(emotion, kTalkCycle, true, std::move(talk)));
    }
    anim.addState(idleName, makeClip(idleName, 1.f, true, std::move(idle)));
}

platform::Animator& addAnimator(SceneObject& o) {
    platform::Animator& anim = o.add<platform::Animator>();
    anim.defaultState = "IDDLENORMAL";
    return anim;
}

// Lips drawn with their pivot on the mouth, so that squashing them vertically keeps the
// mouth where it is. The loaded picture is shared, so the pivot goes on a copy.
SpriteRef lipsSprite(int id) {
    SpriteRef original = part("Duza", "lips" + std::to_string(id));
    if (!original) return nullptr;
    auto copy = std::make_shared<platform::Sprite>(*original);
    copy->pivot = {kMouthX / kArtWidth, 1.f - kMouthY / kArtHeight};
    return copy;
}

// The lips' vertical scale while talking: squashed and back within each open half of the
// cycle, at rest in each closed half.
std::vector<std::pair<float, float>> mouthKeys(float length) {
    std::vector<std::pair<float, float>> keys;
    int cycles = static_cast<int>(length / kTalkCycle + 0.5f);
    for (int i = 0; i < cycles; ++i) {
        float t = i * kTalkCycle;
        keys.emplace_back(t, 1.f);
        keys.emplace_back(t + kTalkCycle / 4, 0.45f);
        keys.emplace_back(t + kTalkCycle / 2, 1.f);
    }
    keys.emplace_back(length, 1.f);
    return keys;
}

}  // namespace

SpriteRef part(const std::string& id, const std::string& partName) {
    return platform::Resources::loadSprite("Characters/" + id + "/" + partName);
}

SceneObject& makeCastMember(SceneObject& parent, const std::string& id) {
    SceneObject& root = parent.createChild(id);
    addPart(root, "Head", part(id, "head"));
    SceneObject& body = addPart(root, "Body", part(id, "body"));
    SceneObject& arm = addPart(root, "ArmR", part(id, "armR"));
    addPart(root, "Face", part(id, "face_NORMAL_closed"));
    addPart(root, "Hair", part(id, "hair"));

    CharacterScript& actor = root.add<CharacterScript>();
    actor.clothesRends.bodyRend = body.get<SpriteRenderer>();
    actor.clothesRends.armRRend = arm.get<SpriteRenderer>();

    platform::Animator& anim = addAnimator(root);
    for (const char* e : kEmotions) {
        std::string emotion = e;
        SpriteRef open = part(id, "face_" + emotion + "_open");
        SpriteRef closed = part(id, "face_" + emotion + "_closed");
        addTalkingStates(anim, emotion, {spriteTrack("Face", alternate(open, closed, kTalkCycle))},
                         {spriteTrack("Face", alternate(open, closed, kThinkingTalkLength))},
                         {spriteTrack("Face", {{0.f, closed}})});
    }
    actor.setAnimator(&anim);
    return root;
}

DuzaRig makeDuza(SceneObject& parent, const std::string& name, float unitsPerPixel, bool animated) {
    DuzaRig rig;
    SceneObject& root = parent.createChild(name);
    rig.root = &root;
    addPart(root, "Head", part("Duza", "head"));
    SceneObject& body = addPart(root, "Body", part("Duza", "outfit0_body"));
    SceneObject& arm = addPart(root, "ArmR", part("Duza", "outfit0_armR"));
    // The eye renderers take their pictures from the change room (crossed: the left
    // renderer shows a pair's right eye); each picture holds its eye at its own place.
    rig.eyeL = &root.createChild("EyeL").add<SpriteRenderer>();
    rig.eyeL->sprite = part("Duza", "eyes0_R");
    rig.eyeR = &root.createChild("EyeR").add<SpriteRenderer>();
    rig.eyeR->sprite = part("Duza", "eyes0_L");
    addPart(root, "Face", part("Duza", "face_NORMAL"));

    SceneObject& lips = root.createChild("Lips");
    for (int i = 0; i < kDuzaLips; ++i) {
        std::string lipsName = animated ? (i == 0 ? "Usta" : "Unused") : "Lips" + std::to_string(i);
        SceneObject& l = addPart(lips, lipsName, lipsSprite(i));
        l.setLocalPosition(
            {(kMouthX - kArtWidth / 2) * unitsPerPixel, (kArtHeight / 2 - kMouthY) * unitsPerPixel, 0});
        l.setActive(i == 0);
        rig.lips.push_back(&l);
    }
    SceneObject& hairs = root.createChild("Hairs");
    for (int i = 0; i < kDuzaHairs; ++i) {
        SceneObject& h = addPart(hairs, "Hair" + std::to_string(i), part("Duza", "hair" + std::to_string(i)));
        h.setActive(i == 0);
        rig.hairs.push_back(&h);
    }

    CharacterScript& actor = root.add<CharacterScript>();
    actor.clothesRends.bodyRend = body.get<SpriteRenderer>();
    actor.clothesRends.armRRend = arm.get<SpriteRenderer>();
    rig.actor = &actor;

    if (animated) {
        platform::Animator& anim = addAnimator(root);
        // "Lips/Usta" is whichever lips the change room put on.
        const std::string mouth = "Lips/Usta";
        for (const char* e : kEmotions) {
            std::string emotion = e;
            SpriteRef face = part("Duza", "face_" + emotion);
            auto talk = [&](float length) {
                return std::vector<AnimationTrack>{
                    spriteTrack("Face", {{0.f, face}}),
                    numberTrack(mouth, AnimProperty::ScaleY, mouthKeys(length)),
                };
            };
            addTalkingStates(
                anim, emotion, talk(kTalkCycle), talk(kThinkingTalkLength),
                {spriteTrack("Face", {{0.f, face}}), numberTrack(mouth, AnimProperty::ScaleY, {{0.f, 1.f}})});
        }
        actor.setAnimator(&anim);
    }
    return rig;
}

DuzaRig findDuzaRig(SceneObject& duza) {
    DuzaRig rig;
    rig.root = &duza;
    rig.actor = duza.get<CharacterScript>();
    if (SceneObject* o = duza.findChild("EyeL")) rig.eyeL = o->get<SpriteRenderer>();
    if (SceneObject* o = duza.findChild("EyeR")) rig.eyeR = o->get<SpriteRenderer>();
    if (SceneObject* lips = duza.findChild("Lips"))
        for (std::size_t i = 0; i < lips->childCount(); ++i) rig.lips.push_back(lips->child(i));
    if (SceneObject* hairs = duza.findChild("Hairs"))
        for (std::size_t i = 0; i < hairs->childCount(); ++i) rig.hairs.push_back(hairs->child(i));
    return rig;
}

std::vector<SetSprites> duzaOutfits() {
    std::vector<SetSprites> out;
    for (int i = 0; i < kDuzaOutfits; ++i) {
        std::string n = "outfit" + std::to_string(i);
        out.push_back({part("Duza", n + "_body"), part("Duza", n + "_armR")});
    }
    return out;
}

std::vector<EyesSprites> duzaEyePairs() {
    std::vector<EyesSprites> out;
    for (int i = 0; i < kDuzaEyePairs; ++i) {
        std::string n = "eyes" + std::to_string(i);
        out.push_back({part("Duza", n + "_L"), part("Duza", n + "_R")});
    }
    return out;
}

}  // namespace character_art

}  // namespace game
