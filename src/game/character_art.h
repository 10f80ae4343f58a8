#pragma once
// How a character of the cast is made from its art: the parts stacked on one object (every
// part is drawn on a full-figure canvas of 640 x 1400 pixels, all at the same place; the
// files keep only the drawn part, with its place on the canvas), the character actor with
// its clothes renderers, and the animator with a talking and an idle state for every
// emotion.
//
// Every emotion is a whole pose, drawn for it: the head leans, the hands go where the
// feeling puts them (hips when angry, a hand to the cheek when blushing, arms up for a
// cheer). A part's picture for emotion E is "<part>_<E>"; talking swaps the open and closed
// face, nods the head and, where the hands are free, swaps the near arm for its gesture
// ("armR_<E>_talk") for a moment; idle breathes (the head and arms rise and fall a little).
// Blinks come from CharacterLife, lettering on the clothes from Lettering.
//
// Duza is made of dressable parts (eyes, lips, hair, outfit) that the change room swaps:
// her talking squashes whichever lips are on (the one named "Usta"); her eyes and lips are
// drawn once and moved to where each emotion's head pose puts them (features.txt of her
// art); her outfit's pose pictures are put on by OutfitPose.
//
// The same figure can stand on the stage (0.01 world units per art pixel) or be drawn on an
// interface panel (1 canvas unit per art pixel, the change room's preview).

#include <array>
#include <string>
#include <vector>

#include "changeroom/eyes_sprites.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "stage/set_sprites.h"

namespace stage {
class CharacterScript;
}  // namespace stage

namespace game {

namespace character_art {

// The cast in cast order; each id is also the folder of its art (Characters/<id>/).
inline constexpr std::array<const char*, 12> kCastIds = {"Duza",   "Chloe",   "David",   "Emily",
                                                         "Hannah", "Madison", "Matthew", "Monica",
                                                         "Peter",  "Sarah",   "Sister",  "Tyler"};
// The emotions every character has a talking and an idle ("IDDLE" + emotion) state for.
inline constexpr std::array<const char*, 10> kEmotions = {
    "NORMAL", "HAPPY", "SAD", "ANGRY", "THINKING", "CHEER", "BLUSH", "AFRAID", "SURPRISED", "WORRIED"};

inline constexpr int kDuzaOutfits = 5;
inline constexpr int kDuzaHairs = 5;
inline constexpr int kDuzaLips = 4;
inline constexpr int kDuzaEyePairs = 2;

inline constexpr float kStageUnitsPerPixel = 0.01f;
inline constexpr float kPanelUnitsPerPixel = 1.f;

// Talking: the face swaps every sixth of a second; one talking loop holds a nod or two and
// the gesture of the near hand, which is up from kGestureFrom to kGestureTo of the loop.
inline constexpr float kTalkCycle = 1.f / 3.f;
inline constexpr float kTalkLength = 8 * kTalkCycle;
inline constexpr float kGestureFrom = 0.55f / kTalkLength;
inline constexpr float kGestureTo = 1.75f / kTalkLength;

// The parts of a Duza figure that the change room reaches.
struct DuzaRig {
    platform::SceneObject* root = nullptr;
    stage::CharacterScript* actor = nullptr;
    platform::SpriteRenderer* eyeL = nullptr;
    platform::SpriteRenderer* eyeR = nullptr;
    std::vector<platform::SceneObject*> hairs;  // by hair id, under "Hairs"
    std::vector<platform::SceneObject*> lips;   // by lips id, under "Lips"
};

// A cast member other than Duza, with its actor and animator, as a child of `parent`.
platform::SceneObject& makeCastMember(platform::SceneObject& parent, const std::string& id);

// Duza as a child of `parent`, dressed in the first of everything. With `animated` she gets
// the animator, and her lips are named "Usta" (the one on) and "Unused"; the preview's lips
// are named "Lips<id>".
DuzaRig makeDuza(platform::SceneObject& parent, const std::string& name, float unitsPerPixel, bool animated);

// The rig of a figure made by makeDuza (nullptr fields when parts are missing).
DuzaRig findDuzaRig(platform::SceneObject& duza);

// Duza's outfits (their relaxed pose, as the change room shows them) and eye pairs, by id.
std::vector<stage::SetSprites> duzaOutfits();
std::vector<changeroom::EyesSprites> duzaEyePairs();

// The picture of one part: "Characters/<id>/<part>" (logged when missing).
platform::SpriteRef part(const std::string& id, const std::string& partName);

}  // namespace character_art

}  // namespace game
