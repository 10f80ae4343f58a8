#include "game/character_art.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "platform/animator.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "stage/character_life.h"
#include "stage/character_script.h"
#include "stage/lettering.h"
#include "stage/outfit_pose.h"

namespace game {

using changeroom::EyesSprites;
using stage::CharacterLife;
using stage::CharacterScript;
using stage::Lettering;
using stage::OutfitPose;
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

// A thinking character is not relaxed when its line ends (its state is kept), so its
// mumbling runs a few seconds and then settles into the thinking face by itself.
constexpr float kThinkingTalkLength = 3.f;
// One breath of an idle character, and how far its head and shoulders rise (art pixels).
constexpr float kBreathLength = 4.f;
constexpr float kBreathRise = 1.8f;
// How far the head dips in a talking nod (art pixels).
constexpr float kNodDepth = 5.f;

// The parts of a cast member from the bottom up: what hangs behind, the head with its neck,
// the body with the far arm, the lettering on the clothes, the near arm, the face, the
// closed lids of a blink, the hair, a hand held in front of the face.
constexpr std::array<const char*, 9> kCastLayers = {"HairBack", "Head", "Body", "Print", "ArmR",
                                                    "Face",     "Lids", "Hair", "Front"};

SceneObject& addPart(SceneObject& parent, const std::string& name, SpriteRef sprite) {
    SceneObject& o = parent.createChild(name);
    o.add<SpriteRenderer>().sprite = std::move(sprite);
    return o;
}

// A part that not every character or emotion has (a hand before the face, hair that hangs
// behind, a talking gesture): none, without a log line, when there is no picture.
SpriteRef optionalPart(const std::string& id, const std::string& partName) {
    const std::string path = "Characters/" + id + "/" + partName;
    if (!platform::Resources::find(path, {".png"})) return nullptr;
    return platform::Resources::loadSprite(path);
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

// The near arm while talking: its gesture in the middle of each loop, where it has one.
std::vector<std::pair<float, SpriteRef>> gestureKeys(SpriteRef arm, SpriteRef gesture, float length) {
    if (!gesture) return {{0.f, arm}};
    std::vector<std::pair<float, SpriteRef>> keys = {{0.f, arm}};
    const float from = kGestureFrom * kTalkLength, to = kGestureTo * kTalkLength;
    if (from < length) keys.emplace_back(from, gesture);
    if (to < length) keys.emplace_back(to, arm);
    return keys;
}

// Heights (world units) of a nodding head over a talking loop: a dip early on and a smaller
// one late, from the emotion's own place `base`.
std::vector<std::pair<float, float>> nodKeys(float base, float unit, float length) {
    const float d = kNodDepth * unit;
    std::vector<std::pair<float, float>> keys = {{0.f, base},        {0.2f, base - d},         {0.45f, base},
                                                 {1.5f, base},       {1.68f, base - 0.7f * d}, {1.9f, base},
                                                 {kTalkLength, base}};
    std::vector<std::pair<float, float>> out;
    for (auto& k : keys)
        if (k.first <= length) out.push_back(k);
    out.emplace_back(length, base);
    return out;
}

// Heights over one breath: a slow rise and fall (a raised cosine, in eight steps).
std::vector<std::pair<float, float>> breathKeys(float base, float unit) {
    std::vector<std::pair<float, float>> keys;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        const float rise = 0.5f - 0.5f * std::cos(t * 2 * 3.14159265f);
        keys.emplace_back(t * kBreathLength, base + rise * kBreathRise * unit);
    }
    return keys;
}

AnimationTrack constant(const std::string& path, AnimProperty property, float value) {
    return platform::numberTrack(path, property, {{0.f, value}});
}

platform::Animator& addAnimator(SceneObject& o) {
    platform::Animator& anim = o.add<platform::Animator>();
    anim.defaultState = "IDDLENORMAL";
    return anim;
}

// The states of one emotion: talking (looping, or for THINKING a few seconds that end in its
// idle) and idle.
void addStates(platform::Animator& anim, const std::string& emotion, std::vector<AnimationTrack> talk,
               std::vector<AnimationTrack> talkThinking, std::vector<AnimationTrack> idle) {
    const std::string idleName = "IDDLE" + emotion;
    if (emotion == "THINKING")
        anim.addState(emotion, makeClip(emotion, kThinkingTalkLength, false, std::move(talkThinking)),
                      idleName);
    else
        anim.addState(emotion, makeClip(emotion, kTalkLength, true, std::move(talk)));
    anim.addState(idleName, makeClip(idleName, kBreathLength, true, std::move(idle)));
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

// Where Duza's eyes and lips move in each emotion (canvas pixels, x right, y down), from
// her art's features table; nothing moves for an emotion the table does not list.
struct FeatureShift {
    float eyeL[2] = {0, 0}, eyeR[2] = {0, 0}, lips[2] = {0, 0};
};

FeatureShift featureShift(const std::string& emotion) {
    static const std::vector<std::pair<std::string, FeatureShift>> table = [] {
        std::vector<std::pair<std::string, FeatureShift>> out;
        auto text = platform::Resources::loadText("Characters/Duza/features");
        if (!text) {
            platform::Log::write(
                "character art: no Characters/Duza/features.txt; Duza's eyes and lips stay put");
            return out;
        }
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            FeatureShift f;
            if (fields >> name >> f.eyeL[0] >> f.eyeL[1] >> f.eyeR[0] >> f.eyeR[1] >> f.lips[0] >> f.lips[1])
                out.emplace_back(name, f);
            else
                platform::Log::write("character art: a line of Duza's features table is not read: " + line);
        }
        return out;
    }();
    for (const auto& [name, f] : table)
        if (name == emotion) return f;
    return {};
}

void addLifeAndLids(SceneObject& root, SceneObject& lids, platform::Animator& anim) {
    lids.setActive(false);
    CharacterLife& life = root.add<CharacterLife>();
    life.lids = &lids;
    life.animator = &anim;
}

}  // namespace

SpriteRef part(const std::string& id, const std::string& partName) {
    return platform::Resources::loadSprite("Characters/" + id + "/" + partName);
}

SceneObject& makeCastMember(SceneObject& parent, const std::string& id) {
    SceneObject& root = parent.createChild(id);
    for (const char* layer : kCastLayers) root.createChild(layer).add<SpriteRenderer>();
    auto sprite = [&](const char* layer) -> SpriteRenderer& {
        return *root.findChild(layer)->get<SpriteRenderer>();
    };
    sprite("HairBack").sprite = optionalPart(id, "hairBack_NORMAL");
    sprite("Head").sprite = part(id, "head_NORMAL");
    sprite("Body").sprite = part(id, "body_NORMAL");
    sprite("ArmR").sprite = part(id, "armR_NORMAL");
    sprite("Face").sprite = part(id, "face_NORMAL_closed");
    sprite("Lids").sprite = part(id, "lids_NORMAL");
    sprite("Hair").sprite = part(id, "hair_NORMAL");

    CharacterScript& actor = root.add<CharacterScript>();
    actor.clothesRends.bodyRend = &sprite("Body");
    actor.clothesRends.armRRend = &sprite("ArmR");

    // Lettering on the clothes, for a character whose clothes have any.
    Lettering* lettering = nullptr;
    if (optionalPart(id, "print_NORMAL")) {
        lettering = &root.findChild("Print")->add<Lettering>();
        lettering->body = &sprite("Body");
    }

    const float unit = kStageUnitsPerPixel;
    const std::vector<std::string> head = {"HairBack", "Head", "Face", "Lids", "Hair"};
    platform::Animator& anim = addAnimator(root);
    for (const char* e : kEmotions) {
        const std::string emotion = e;
        SpriteRef open = part(id, "face_" + emotion + "_open");
        SpriteRef closed = part(id, "face_" + emotion + "_closed");
        SpriteRef arm = part(id, "armR_" + emotion);
        SpriteRef gesture = optionalPart(id, "armR_" + emotion + "_talk");
        SpriteRef body = part(id, "body_" + emotion);
        if (lettering)
            lettering->entries.push_back(
                {body, optionalPart(id, "print_" + emotion), optionalPart(id, "printFlip_" + emotion)});
        // The pose: every part's picture of this emotion (a part the emotion has no picture
        // for shows nothing).
        auto pose = [&]() {
            return std::vector<AnimationTrack>{
                spriteTrack("HairBack", {{0.f, optionalPart(id, "hairBack_" + emotion)}}),
                spriteTrack("Head", {{0.f, part(id, "head_" + emotion)}}),
                spriteTrack("Body", {{0.f, body}}),
                spriteTrack("Lids", {{0.f, part(id, "lids_" + emotion)}}),
                spriteTrack("Hair", {{0.f, part(id, "hair_" + emotion)}}),
                spriteTrack("Front", {{0.f, optionalPart(id, "front_" + emotion)}}),
            };
        };
        auto talk = [&](float length) {
            std::vector<AnimationTrack> t = pose();
            t.push_back(spriteTrack("Face", alternate(open, closed, length)));
            t.push_back(spriteTrack("ArmR", gestureKeys(arm, gesture, length)));
            for (const std::string& p : head)
                t.push_back(platform::numberTrack(p, AnimProperty::PositionY, nodKeys(0, unit, length)));
            t.push_back(constant("ArmR", AnimProperty::PositionY, 0));
            t.push_back(constant("Front", AnimProperty::PositionY, 0));
            return t;
        };
        std::vector<AnimationTrack> idle = pose();
        idle.push_back(spriteTrack("Face", {{0.f, closed}}));
        idle.push_back(spriteTrack("ArmR", {{0.f, arm}}));
        for (const std::string& p : head)
            idle.push_back(platform::numberTrack(p, AnimProperty::PositionY, breathKeys(0, unit)));
        idle.push_back(platform::numberTrack("ArmR", AnimProperty::PositionY, breathKeys(0, unit)));
        idle.push_back(platform::numberTrack("Front", AnimProperty::PositionY, breathKeys(0, unit)));
        addStates(anim, emotion, talk(kTalkLength), talk(kThinkingTalkLength), std::move(idle));
    }
    actor.setAnimator(&anim);
    addLifeAndLids(root, *root.findChild("Lids"), anim);
    return root;
}

DuzaRig makeDuza(SceneObject& parent, const std::string& name, float unitsPerPixel, bool animated) {
    DuzaRig rig;
    SceneObject& root = parent.createChild(name);
    rig.root = &root;
    // The back parts of the hair styles, under everything (a style without one has none).
    SceneObject& hairBacks = root.createChild("HairBacks");
    std::vector<SceneObject*> backs;
    for (int i = 0; i < kDuzaHairs; ++i) {
        SceneObject& b = addPart(hairBacks, "HairBack" + std::to_string(i),
                                 optionalPart("Duza", "hairBack" + std::to_string(i) + "_NORMAL"));
        b.setActive(i == 0);
        backs.push_back(&b);
    }
    addPart(root, "Head", part("Duza", "head_NORMAL"));
    SceneObject& body = addPart(root, "Body", part("Duza", "outfit0_body_NORMAL"));
    SceneObject& print = addPart(root, "Print", nullptr);
    SceneObject& arm = addPart(root, "ArmR", part("Duza", "outfit0_armR_NORMAL"));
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
    SceneObject& lids = addPart(root, "Lids", part("Duza", "lids_NORMAL"));
    SceneObject& hairs = root.createChild("Hairs");
    for (int i = 0; i < kDuzaHairs; ++i) {
        SceneObject& h =
            addPart(hairs, "Hair" + std::to_string(i), part("Duza", "hair" + std::to_string(i) + "_NORMAL"));
        h.setActive(i == 0);
        rig.hairs.push_back(&h);
    }
    SceneObject& front = addPart(root, "Front", nullptr);

    CharacterScript& actor = root.add<CharacterScript>();
    actor.clothesRends.bodyRend = body.get<SpriteRenderer>();
    actor.clothesRends.armRRend = arm.get<SpriteRenderer>();
    rig.actor = &actor;

    platform::Animator* anim = animated ? &addAnimator(root) : nullptr;
    // The outfit's pose follows the emotion and the outfit; the back hair follows the hair.
    OutfitPose& outfitPose = root.add<OutfitPose>();
    outfitPose.animator = anim;
    outfitPose.body = body.get<SpriteRenderer>();
    outfitPose.arm = arm.get<SpriteRenderer>();
    outfitPose.front = front.get<SpriteRenderer>();
    outfitPose.gestureFrom = kGestureFrom;
    outfitPose.gestureTo = kGestureTo;
    for (SceneObject* h : rig.hairs) outfitPose.hairs.emplace_back(h);
    for (SceneObject* b : backs) outfitPose.hairBacks.emplace_back(b);
    for (const char* e : kEmotions) outfitPose.emotions.emplace_back(e);
    Lettering& lettering = print.add<Lettering>();
    lettering.body = body.get<SpriteRenderer>();
    for (int o = 0; o < kDuzaOutfits; ++o) {
        const std::string outfit = "outfit" + std::to_string(o);
        std::vector<OutfitPose::Pose> row;
        for (const char* e : kEmotions) {
            const std::string emotion = e;
            OutfitPose::Pose p{part("Duza", outfit + "_body_" + emotion),
                               part("Duza", outfit + "_armR_" + emotion),
                               optionalPart("Duza", outfit + "_armR_" + emotion + "_talk"),
                               optionalPart("Duza", outfit + "_front_" + emotion)};
            if (SpriteRef reading = optionalPart("Duza", outfit + "_print_" + emotion))
                lettering.entries.push_back(
                    {p.body, reading, optionalPart("Duza", outfit + "_printFlip_" + emotion)});
            row.push_back(p);
        }
        outfitPose.poses.push_back(std::move(row));
    }

    if (anim) {
        const float unit = unitsPerPixel;
        // "Lips/Usta" is whichever lips the change room put on.
        const std::string mouth = "Lips/Usta";
        const std::vector<std::string> head = {"HairBacks", "Head", "Face", "Lids", "Hairs"};
        for (const char* e : kEmotions) {
            const std::string emotion = e;
            const FeatureShift shift = featureShift(emotion);
            SpriteRef face = part("Duza", "face_" + emotion);
            // Her head parts in this emotion's pose (the hair styles all follow the head).
            auto pose = [&]() {
                std::vector<AnimationTrack> t = {
                    spriteTrack("Head", {{0.f, part("Duza", "head_" + emotion)}}),
                    spriteTrack("Face", {{0.f, face}}),
                    spriteTrack("Lids", {{0.f, part("Duza", "lids_" + emotion)}}),
                };
                for (int i = 0; i < kDuzaHairs; ++i) {
                    const std::string n = std::to_string(i);
                    t.push_back(
                        spriteTrack("Hairs/Hair" + n, {{0.f, part("Duza", "hair" + n + "_" + emotion)}}));
                    t.push_back(spriteTrack("HairBacks/HairBack" + n,
                                            {{0.f, optionalPart("Duza", "hairBack" + n + "_" + emotion)}}));
                }
                // Her eyes and lips are drawn untilted: they move to where the head puts them.
                t.push_back(constant("EyeL", AnimProperty::PositionX, shift.eyeL[0] * unit));
                t.push_back(constant("EyeR", AnimProperty::PositionX, shift.eyeR[0] * unit));
                t.push_back(constant("Lips", AnimProperty::PositionX, shift.lips[0] * unit));
                return t;
            };
            // The heights of the head's parts: the nod or the breath, from each part's own place.
            auto heights = [&](std::vector<AnimationTrack>& t, bool talking, float length) {
                auto keys = [&](float base) {
                    return talking ? nodKeys(base, unit, length) : breathKeys(base, unit);
                };
                for (const std::string& p : head)
                    t.push_back(platform::numberTrack(p, AnimProperty::PositionY, keys(0)));
                t.push_back(
                    platform::numberTrack("EyeL", AnimProperty::PositionY, keys(-shift.eyeL[1] * unit)));
                t.push_back(
                    platform::numberTrack("EyeR", AnimProperty::PositionY, keys(-shift.eyeR[1] * unit)));
                t.push_back(
                    platform::numberTrack("Lips", AnimProperty::PositionY, keys(-shift.lips[1] * unit)));
                if (talking) {
                    t.push_back(constant("ArmR", AnimProperty::PositionY, 0));
                    t.push_back(constant("Front", AnimProperty::PositionY, 0));
                } else {
                    t.push_back(platform::numberTrack("ArmR", AnimProperty::PositionY, breathKeys(0, unit)));
                    t.push_back(platform::numberTrack("Front", AnimProperty::PositionY, breathKeys(0, unit)));
                }
            };
            auto talk = [&](float length) {
                std::vector<AnimationTrack> t = pose();
                t.push_back(platform::numberTrack(mouth, AnimProperty::ScaleY, mouthKeys(length)));
                heights(t, true, length);
                return t;
            };
            std::vector<AnimationTrack> idle = pose();
            idle.push_back(constant(mouth, AnimProperty::ScaleY, 1.f));
            heights(idle, false, kBreathLength);
            addStates(*anim, emotion, talk(kTalkLength), talk(kThinkingTalkLength), std::move(idle));
        }
        actor.setAnimator(anim);
        addLifeAndLids(root, lids, *anim);
    } else {
        lids.setActive(false);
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
        out.push_back({part("Duza", n + "_body_NORMAL"), part("Duza", n + "_armR_NORMAL")});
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
