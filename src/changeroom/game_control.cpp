/*
 * Dresses a preview figure and the story's Duza from one set of ids for eyes, hair, lips and
 * outfit. onStart loads the ids from progress; the Change methods touch only the ids and the
 * preview, and ContinueStory stores them and copies the look to Duza. Opening the room records
 * where she and the camera stand, moves her and switches off the chapter's canvas. ContinueStory
 * undoes this after moving the story on.
 */
#include "changeroom/game_control.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"

namespace changeroom {

using audio::AudioManager;
using host::AdManager;
using host::HostBridge;
using host::Vibrator;
using stage::CharacterScript;
using stage::RefScript;
using stage::SetSprites;
using story::ChapterControl;
using story::PassagScript;
using story::Wardrobe;

using platform::Log;
using platform::Ref;
using platform::SceneObject;

namespace {

// Clears the instances that onCreate sets, and the shared flag; a new static of this kind needs
// its line here, or its value outlives the reset.
platform::StaticState::Registration reset([] {
    GameControl::Instance.reset();
    Wardrobe::Instance.reset();
    Vibrator::Instance.reset();
    GameControl::isDuzaActive = false;
});

// A saved id outside its array (a store written by a build with more items) is clamped to
// the nearest valid one, so Duza always wears something. -1 for an empty array.
int clampId(int id, std::size_t count) {
    // Without this return the upper bound would be -1, below the lower one, which std::clamp does
    // not allow. With 5 items, id 7 gives 4 and id -2 gives 0.
    if (count == 0) return -1;
    return std::clamp(id, 0, static_cast<int>(count) - 1);
}

// Shows one of a set: every object off, then the one at the id on.
void showOneOf(const std::vector<Ref<SceneObject>>& set, int id) {
    for (const auto& o : set)
        if (SceneObject* obj = o.get()) obj->setActive(false);
    int i = clampId(id, set.size());
    if (i < 0) return;
    if (SceneObject* obj = set[static_cast<std::size_t>(i)].get()) obj->setActive(true);
}

// The eyes are crossed: the left-eye renderer shows the pair's right eye and the other way
// round, on the preview and on Duza alike.
void showEyes(const std::vector<EyesSprites>& eyes, int id, platform::SpriteRenderer* left,
              platform::SpriteRenderer* right) {
    int i = clampId(id, eyes.size());
    if (i < 0) return;
    const EyesSprites& pair = eyes[static_cast<std::size_t>(i)];
    if (left) left->sprite = pair.eyeR;
    if (right) right->sprite = pair.eyeL;
}

// Unlike hair and lips, an outfit is a set of sprites handed to the character, not an object
// switched on.
void showOutfit(const std::vector<SetSprites>& outfits, int id, CharacterScript* character) {
    int i = clampId(id, outfits.size());
    if (i < 0 || !character) return;
    character->clothesRends.SetNewClothes(outfits[static_cast<std::size_t>(i)]);
}

// Null when there is no registry or it holds no Duza; callers have to check.
SceneObject* duzaObject() {
    RefScript* registry = RefScript::Instance.get();
    return registry ? registry->duzaChar.get() : nullptr;
}

SceneObject* cameraObject() {
    RefScript* registry = RefScript::Instance.get();
    return registry ? registry->mainCam.get() : nullptr;
}

// Looks up the chapter that is current at the time of the call; null when a link on the way is
// absent.
platform::Canvas* chapterCanvas() {
    ChapterControl* chapters = ChapterControl::Instance.get();
    SceneObject* chapter = chapters ? chapters->currentChapter.get() : nullptr;
    return chapter ? chapter->get<platform::Canvas>() : nullptr;
}

}  // namespace

// Reads one saved id and brings it inside its array, with a log line when it was outside.
int GameControl::loadId(model::ClothesPart part, const std::string& key, std::size_t count,
                        const char* what) {
    int stored = model::progress().clothes(part);
    int id = clampId(stored, count);
    // An empty array has no nearest id, so the stored one is kept and a later save writes it back
    // unchanged.
    if (id < 0) return stored;
    if (id != stored)
        Log::write("GameControl: " + key + " " + std::to_string(stored) + " is outside the " +
                   std::to_string(count) + " " + what + "; using " + std::to_string(id));
    return id;
}

void GameControl::loadSavedIds() {
    // The preview's array sets the range; the main character's counts only when the preview has
    // none. The two may differ in length, as ApplyChangesToMainChar clamps again.
    std::size_t hairs = previewHairs.empty() ? mainCharHairs.size() : previewHairs.size();
    std::size_t lips = previewLips.empty() ? mainCharLips.size() : previewLips.size();
    eyesID = loadId(model::ClothesPart::Eyes, model::keys::kLastUsedEyes, eyes.size(), "eye pairs");
    hairID = loadId(model::ClothesPart::Hair, model::keys::kLastUsedHair, hairs, "hair styles");
    lipsID = loadId(model::ClothesPart::Lips, model::keys::kLastUsedLips, lips, "lips");
    outfitID = loadId(model::ClothesPart::Outfit, model::keys::kLastUsedOutfit, outfits.size(), "outfits");
}

// Works from the id fields as they stand, so loadSavedIds has to run first.
void GameControl::dressPreview() {
    showOneOf(previewHairs, hairID);
    showOneOf(previewLips, lipsID);
    showOutfit(outfits, outfitID, previewChar.get());
    showEyes(eyes, eyesID, previewEyeLRend.get(), previewEyeRRend.get());
    markChosenEyes();
}

// Marks pair up with the eye pairs by index; the one equal to eyesID goes on, the others off.
void GameControl::markChosenEyes() {
    for (std::size_t i = 0; i < eyeMarks.size(); ++i)
        if (SceneObject* mark = eyeMarks[i].get()) mark->setActive(static_cast<int>(i) == eyesID);
}

// Buttons and tabs pair up by index, and tabs may be the shorter list: a button without a tab
// still turns active. The pairs are switched off before the id is checked, so a wrong id leaves
// none of them open.
void GameControl::SwapItemTabs(int id) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (platform::Image* b = buttons[i].get()) b->sprite = inactiveButton;
        if (i < tabs.size())
            if (SceneObject* t = tabs[i].get()) t->setActive(false);
    }
    if (id < 0 || static_cast<std::size_t>(id) >= buttons.size()) {
        Log::write("GameControl: no tab " + std::to_string(id));
        return;
    }
    if (platform::Image* b = buttons[static_cast<std::size_t>(id)].get()) b->sprite = activeButton;
    if (static_cast<std::size_t>(id) < tabs.size())
        if (SceneObject* t = tabs[static_cast<std::size_t>(id)].get()) t->setActive(true);
}

// The id is stored as given and clamped only for showing. Duza keeps her old hair until
// ApplyChangesToMainChar runs.
void GameControl::ChangeHair(int id) {
    hairID = id;
    showOneOf(previewHairs, id);
}

void GameControl::ChangeLips(int id) {
    showOneOf(previewLips, id);
    lipsID = id;
}

void GameControl::ChangeOutfit(int id) {
    showOutfit(outfits, id, previewChar.get());
    outfitID = id;
}

void GameControl::ChangeEyes(int id) {
    showEyes(eyes, id, previewEyeLRend.get(), previewEyeRRend.get());
    // Has to be stored before markChosenEyes, which compares against this field.
    eyesID = id;
    markChosenEyes();
}

// Clamps each id against Duza's own arrays: with 6 preview hairs but 4 of hers, id 5 shows her
// hair 3.
void GameControl::ApplyChangesToMainChar() {
    showOneOf(mainCharHairs, hairID);
    // Duza's talking finds her mouth by the name "Usta": exactly one lips object carries it.
    for (const auto& l : mainCharLips) {
        if (SceneObject* lips = l.get()) {
            lips->setActive(false);
            lips->setName("Unused");
        }
    }
    int lips = clampId(lipsID, mainCharLips.size());
    if (lips >= 0)
        if (SceneObject* on = mainCharLips[static_cast<std::size_t>(lips)].get()) {
            on->setActive(true);
            on->setName("Usta");
        }
    showOutfit(outfits, outfitID, mainChar.get());
    showEyes(eyes, eyesID, mainCharEyeLRend.get(), mainCharEyeRRend.get());
}

// The eyes are saved with the rest: the room offers a pick of eye colour, and a pick that
// came undone at the next chapter start would look like a fault.
void GameControl::SaveLastUsedItem() {
    model::Progress progress = model::progress();
    progress.setClothes(model::ClothesPart::Eyes, eyesID);
    progress.setClothes(model::ClothesPart::Hair, hairID);
    progress.setClothes(model::ClothesPart::Lips, lipsID);
    progress.setClothes(model::ClothesPart::Outfit, outfitID);
    progress.save();
}

// Goes back to the saved ids, dropping picks that SaveLastUsedItem has not stored. An id clamped
// on loading changes only the field, since setClothes is not called here.
void GameControl::EquipDefaultClothes() {
    loadSavedIds();
    dressPreview();
    ApplyChangesToMainChar();
    model::progress().save();
}

// Sets no passage to continue from; that is what OpenForPassage adds.
void GameControl::ShowChangeRoom() {
    if (SceneObject* room = changeRoom.get()) room->setActive(true);
    checkCharacter();
}

// Duza stands in the room, not on the stage; the room's continue takes the story on from the
// passage that opened it.
void GameControl::OpenForPassage(PassagScript& passage) {
    // Has to come first: checkCharacter, called inside, records isDuzaActive and switches her on,
    // and the lines below override both.
    ShowChangeRoom();
    if (SceneObject* duza = duzaObject()) duza->setActive(false);
    nodeToContinueFromAfterChange = &passage;
    // Makes ContinueStory bring her back even if she was off when the room opened.
    isDuzaActive = true;
}

void GameControl::checkCharacter() {
    SceneObject* duza = duzaObject();
    SceneObject* cam = cameraObject();
    // Taken before she is moved below, so that ContinueStory can restore it. Hers is a local
    // position, the camera's a world one, and each must be put back the same way.
    if (duza) tmppos = duza->localPosition();
    if (cam) tmpposCam = cam->worldPosition();
    if (!duza) {
        Log::write("GameControl: no Duza on the stage");
    } else {
        // Read before she is switched on, or it would no longer tell how she was found.
        isDuzaActive = duza->activeInScene();
        duza->setActive(true);
        RefScript* registry = RefScript::Instance.get();
        if (SceneObject* left = registry ? registry->leftCharPos.get() : nullptr) {
            platform::Vec3 place = left->worldPosition();
            // With the left place at x 3 and an offset of 2 she stands at x 5, at the same height
            // and a fixed depth.
            duza->setWorldPosition({place.x + registry->camOffset, place.y, -10});
        }
    }
    if (platform::Canvas* canvas = chapterCanvas()) canvas->setEnabled(false);
}

// Hides the room and nothing else: the canvas, Duza's place and the camera wait for ContinueStory.
void GameControl::HideChangeRoom() {
    if (SceneObject* room = changeRoom.get()) room->setActive(false);
}

void GameControl::ContinueStory() {
    // Saved and applied before the story moves on, so that the next passage meets the new clothes.
    SaveLastUsedItem();
    ApplyChangesToMainChar();
    if (SceneObject* room = changeRoom.get()) room->setActive(false);
    if (PassagScript* node = nodeToContinueFromAfterChange.get()) {
        // Moves the story on; the passage and the chapter canvas looked up further down are those
        // current after this call.
        node->SelectOption0();
        if (SceneObject* room = changeRoom.get()) room->setActive(false);
    }
    // Forgotten once used, so a later continue without a new passage does not select the option
    // again.
    nodeToContinueFromAfterChange.reset();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayClickSound();

    SceneObject* duza = duzaObject();
    if (duza) {
        duza->setActive(false);
        if (isDuzaActive) duza->setActive(true);
    }
    // A narrator's passage overrules the flag: Duza goes off even if isDuzaActive has just
    // switched her on.
    PassagScript* passage = PassagScript::Instance.get();
    if (passage && passage->charName == "Narrator" && duza) {
        Log::write(std::string("Ugasi karaktera!!!!") + (duza->activeSelf() ? "True" : "False"));
        duza->setActive(false);
    }
    if (platform::Canvas* canvas = chapterCanvas()) canvas->setEnabled(true);
    if (duza) duza->setLocalPosition(tmppos);
    if (SceneObject* cam = cameraObject()) cam->setWorldPosition(tmpposCam);

    // The story has moved on by now; a failing host loses an ad or an event, nothing more.
    HostBridge::Ask("ShowInterstitial", AdManager::ShowInterstitial);
    // Reports the four ids as separate events. The lambda copies name and id through init captures
    // because C++17 does not allow capturing a structured binding directly.
    for (auto [name, id] :
         {std::pair{"Dress:", outfitID}, {"Lips:", lipsID}, {"Hair:", hairID}, {"Eyes:", eyesID}})
        HostBridge::Ask(name,
                        [name = name, id = id] { AdManager::FlurryStackedEvent(name, std::to_string(id)); });
    // The banner came with the room; over the story it would hide the speech box's last
    // lines (the story view shows no banner).
    HostBridge::Ask("HideBanner", AdManager::HideBanner);
}

// Without a host (the desktop) the call is skipped; a failing host call reaches the caller.
void GameControl::Vibrate() {
    HostBridge::Call("Vibrate", "");
}

// The newest GameControl takes over without a check for an earlier one, unlike the audio manager.
// The same object also serves as Wardrobe and Vibrator.
void GameControl::onCreate() {
    Instance = Ref<GameControl>(this);
    Wardrobe::Instance.set(*this);
    Vibrator::Instance.set(*this);
}

// Each enabling returns to the first tab and asks for the banner, which ContinueStory takes down.
void GameControl::onEnable() {
    SwapItemTabs(0);
    HostBridge::Ask("ShowBanner", AdManager::ShowBanner);
}

void GameControl::onStart() {
    // Loading comes first, as both dressing calls read the id fields. Duza is dressed here even if
    // the room is never opened.
    loadSavedIds();
    dressPreview();
    ApplyChangesToMainChar();
    if (SceneObject* room = changeRoom.get()) room->setActive(false);
    // The audio manager begins switched off and ignores place music until EnableAudio runs, so the
    // saved sound setting takes effect here.
    if (AudioManager* audio = AudioManager::Instance.get()) {
        if (!model::progress().soundOff())
            audio->EnableAudio();
        else
            audio->MuteAudio();
    }
}

const platform::OperationTable* GameControl::operations() const {
    // Built on the first call and shared by all instances. The names are plain text, so renaming a
    // method does not change the name it is offered under.
    static const platform::OperationTable table =
        platform::OperationTable::Builder<GameControl>()
            .add("SwapItemTabs", &GameControl::SwapItemTabs)
            .add("ChangeHair", &GameControl::ChangeHair)
            .add("ChangeLips", &GameControl::ChangeLips)
            .add("ChangeOutfit", &GameControl::ChangeOutfit)
            .add("ChangeEyes", &GameControl::ChangeEyes)
            .add("ApplyChangesToMainChar", &GameControl::ApplyChangesToMainChar)
            .add("SaveLastUsedItem", &GameControl::SaveLastUsedItem)
            .add("EquipDefaultClothes", &GameControl::EquipDefaultClothes)
            .add("ShowChangeRoom", &GameControl::ShowChangeRoom)
            .add("HideChangeRoom", &GameControl::HideChangeRoom)
            .add("ContinueStory", &GameControl::ContinueStory)
            .add("Vibrate", &GameControl::Vibrate)
            .build();
    return &table;
}

// A Ref added to the class needs its own line here, or the visitor does not see it.
void GameControl::visitRefs(platform::RefVisitor& v) {
    v(previewChar);
    v(previewEyeLRend);
    v(previewEyeRRend);
    v(previewHairs);
    v(previewLips);
    v(mainChar);
    v(mainCharEyeLRend);
    v(mainCharEyeRRend);
    v(mainCharHairs);
    v(mainCharLips);
    v(buttons);
    v(tabs);
    v(eyeMarks);
    v(changeRoom);
    v(nodeToContinueFromAfterChange);
}

}  // namespace changeroom
