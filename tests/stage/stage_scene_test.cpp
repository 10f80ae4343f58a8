// The stage as the game builds it: the cast made from the art, its animations, the name
// sets of every language.

#include <gtest/gtest.h>

#include <set>

#include "built_stage.h"
#include "game/character_art.h"
#include "game/main_scene_parts.h"
#include "platform/animator.h"
#include "platform/arabic_shaper.h"
#include "platform/camera.h"
#include "platform/text.h"
#include "stage/character_script.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"
#include "support/test_app.h"

using game::buildStage;
using game::MainSceneParts;
using stage::CharacterScript;
using stage::fillNameSets;
using stage::NameSet;
using stage::RefScript;

using namespace platform;

namespace character_art = game::character_art;

namespace {

// Builds a fresh stage for each scene test and reads back what it holds, both at rest and after
// frames have run. A test takes a cast member from the registry, makes it active, plays a state on
// its animator, runs frames and then looks at sprites or scales. spriteOf looks a part up by name
// and gives null when the part or its SpriteRenderer is absent. The name test needs no stage: it
// fills a bare RefScript and compares its name sets with the default one, position by position.
const Sprite* spriteOf(SceneObject& character, const std::string& part) {
    SceneObject* o = character.find(part);
    return o && o->get<SpriteRenderer>() ? o->get<SpriteRenderer>()->sprite.get() : nullptr;
}

}  // namespace

TEST(StageScene, TheRegistryKnowsTheCastThePlacesAndTheCamera) {
    BuiltStage s;
    RefScript* reg = s.parts.registry;
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(RefScript::Instance.get(), reg);
    EXPECT_EQ(reg->mainCam.get(), s.parts.cameraObject);
    EXPECT_EQ(s.parts.camera->orthographicSize, 9.6f);
    EXPECT_EQ(s.parts.cameraObject->worldPosition(), Vec3(0, 0, -10));
    EXPECT_EQ(reg->thisRend->sortingOrder, -10);
    EXPECT_LT(reg->leftCharPos->worldPosition().x, -1);
    EXPECT_GT(reg->rightCharPos->worldPosition().x, 1);
    EXPECT_EQ(reg->Flip, Vec3(-1, 1, 1));
    EXPECT_EQ(reg->camOffset, 0) << "9:16";
    EXPECT_EQ(reg->charIcons.size(), 12u);
    EXPECT_EQ(reg->charIcons[5]->name, "Characters/Duza/head_NORMAL");

    std::vector<SceneObject*> cast = reg->characters();
    // A fatal check, because the loop and the cast[11] lookup after it index this vector.
    ASSERT_EQ(cast.size(), 12u);
    for (std::size_t i = 0; i < cast.size(); ++i) {
        ASSERT_NE(cast[i], nullptr);
        EXPECT_EQ(cast[i]->name(), character_art::kCastIds[i]);
        // The cast is built hidden. ActivateItem at the end of this test is what shows a
        // character, so an active one here would already be on stage.
        EXPECT_FALSE(cast[i]->activeSelf());
        Animator* anim = cast[i]->get<Animator>();
        ASSERT_NE(anim, nullptr) << cast[i]->name();
        for (const char* e : character_art::kEmotions) {
            EXPECT_TRUE(anim->hasState(e)) << cast[i]->name() << " " << e;
            // Every emotion needs a pair of states, one for talking and one for idling, for
            // example HAPPY and IDDLEHAPPY. The idle name is formed by putting the prefix in
            // front, so its spelling has to match the animator's.
            EXPECT_TRUE(anim->hasState(std::string("IDDLE") + e)) << cast[i]->name() << " " << e;
        }
        CharacterScript* actor = cast[i]->get<CharacterScript>();
        ASSERT_NE(actor, nullptr);
        EXPECT_NE(actor->clothesRends.bodyRend.get(), nullptr);
        EXPECT_NE(actor->clothesRends.armRRend.get(), nullptr);
    }
    EXPECT_EQ(RefScript::tylerCharScr.get(), cast[11]->get<CharacterScript>());

    // The name set comes first because characters are activated by their name in the current
    // language: "Lily" is the sister's name in the English set.
    reg->SwapNameset("local_en");
    reg->ActivateItem("Lily");
    EXPECT_TRUE(reg->sisterChar->activeSelf());
    // The first character activated on an empty stage takes the left place.
    EXPECT_EQ(reg->sisterChar->worldPosition(), reg->leftCharPos->worldPosition());
}

TEST(StageScene, TalkingSwapsTheOpenAndClosedFaceAndIdleShowsTheClosedOne) {
    BuiltStage s;
    SceneObject& chloe = *s.parts.registry->chloeChar;
    chloe.setActive(true);
    Animator& anim = *chloe.get<Animator>();
    anim.play("HAPPY");
    // A set keeps the check independent of timing: it records which faces appeared over the 30
    // frames, not when or how often, and fails if a third one turns up.
    std::set<std::string> faces;
    for (int i = 0; i < 30; ++i) {
        s.app->runFrames(1);
        faces.insert(spriteOf(chloe, "Face")->name);
    }
    EXPECT_EQ(faces, (std::set<std::string>{"Characters/Chloe/face_HAPPY_open",
                                            "Characters/Chloe/face_HAPPY_closed"}));
    // The 0.1 is a share of the loop, not seconds, so the half second that follows is there to let
    // the fade finish before the state name is read.
    anim.crossFade("IDDLEHAPPY", 0.1f);
    s.app->runFor(0.5);  // a tenth of the talking loop
    EXPECT_EQ(anim.currentStateName(), "IDDLEHAPPY");
    EXPECT_EQ(spriteOf(chloe, "Face")->name, "Characters/Chloe/face_HAPPY_closed");
}

TEST(StageScene, AThinkingCharacterSettlesIntoTheThinkingFaceByItself) {
    BuiltStage s;
    SceneObject& peter = *s.parts.registry->peterChar;
    peter.setActive(true);
    Animator& anim = *peter.get<Animator>();
    anim.play("THINKING");
    s.app->runFor(1);
    EXPECT_EQ(anim.currentStateName(), "THINKING");
    // No other state is played in between, so the change comes from the animator itself, somewhere
    // between 1 and 3.5 seconds after play.
    s.app->runFor(2.5);
    EXPECT_EQ(anim.currentStateName(), "IDDLETHINKING");
    EXPECT_EQ(spriteOf(peter, "Face")->name, "Characters/Peter/face_THINKING_closed");
}

TEST(StageScene, DuzaTalksBySquashingWhicheverLipsAreOnAboutHerMouth) {
    BuiltStage s;
    SceneObject& duza = *s.parts.registry->duzaChar;
    // The rig holds pointers to the objects, so its entries stay usable after the lips are renamed
    // below.
    character_art::DuzaRig rig = character_art::findDuzaRig(duza);
    ASSERT_EQ(rig.lips.size(), 4u);
    ASSERT_EQ(rig.hairs.size(), 5u);
    ASSERT_NE(rig.eyeL, nullptr);
    EXPECT_EQ(rig.lips[0]->name(), "Usta");
    // Put the third lips on, as the change room does.
    for (SceneObject* l : rig.lips) {
        l->setActive(false);
        l->setName("Unused");
    }
    rig.lips[2]->setName("Usta");
    rig.lips[2]->setActive(true);

    duza.setActive(true);
    Animator& anim = *duza.get<Animator>();
    anim.play("SAD");
    // The squash changes from frame to frame and a single sample could catch the lips near full
    // height, so the lowest scale of 20 frames is kept. Starting at 1 means that lips which never
    // move fail the check below.
    float smallest = 1;
    for (int i = 0; i < 20; ++i) {
        s.app->runFrames(1);
        smallest = std::min(smallest, rig.lips[2]->localScale().y);
    }
    EXPECT_LT(smallest, 0.7f);
    EXPECT_EQ(rig.lips[0]->localScale().y, 1) << "lips not on are left alone";
    EXPECT_EQ(spriteOf(duza, "Face")->name, "Characters/Duza/face_SAD");
    anim.play("IDDLESAD");
    s.app->runFrames(1);
    // One frame of the idle state is enough to bring the lips back to full height.
    EXPECT_EQ(rig.lips[2]->localScale().y, 1);

    // The lips' pivot is the mouth, and their place in the lips' group puts the mouth where
    // the art has it (the group moves with the head's pose).
    const Sprite& lips = *rig.lips[2]->get<SpriteRenderer>()->sprite;
    Vec3 mouth = rig.lips[2]->localPosition();
    // Turns the local position into art pixels at 100 to the unit. A position of (0.1, 2) gives
    // 330 from the left and 500 from the top; y is subtracted because it grows upwards while the
    // art is measured downwards.
    float mouthFromLeft = mouth.x * 100 + 320;
    float mouthFromTop = 700 - mouth.y * 100;
    EXPECT_NEAR(mouthFromLeft, lips.pivot.x * lips.fullWidth(), 0.01);
    // The pivot is a fraction measured from the bottom, hence 1 - y: a pivot of 0.4 in a sprite
    // 1000 high lies 600 from the top.
    EXPECT_NEAR(mouthFromTop, (1 - lips.pivot.y) * lips.fullHeight(), 0.01);
}

TEST(NameSetsData, EveryLanguageHasTwelveSafeDistinctNames) {
    RefScript reg;
    fillNameSets(reg);
    const NameSet& def = reg.defaultNames;
    EXPECT_EQ(def.Duza, "Duza");
    EXPECT_EQ(def.Tyler, "Tyler");
    EXPECT_EQ(reg.englishNames.Sister, "Lily");
    struct Set {
        const char* language;
        const NameSet* names;
    } sets[] = {{"default", &reg.defaultNames}, {"en", &reg.englishNames},   {"it", &reg.italianNames},
                {"fr", &reg.frenchNames},       {"tr", &reg.turkishNames},   {"ru", &reg.rusianNames},
                {"de", &reg.germanNames},       {"pt", &reg.portugeseNames}, {"es", &reg.spanishNames},
                {"sr", &reg.serbianNames},      {"pl", &reg.polishNames},    {"ar", &reg.arabicNames}};
    for (const Set& s : sets) {
        std::set<std::string> seen;
        auto names = s.names->inOrder();
        // inOrder lists the roles in the same order for each set, so index i means the same
        // character in both lists.
        auto defaults = def.inOrder();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = *names[i];
            EXPECT_FALSE(name.empty()) << s.language << " " << *defaults[i];
            // Names are compared in upper case, so two that differ only in case count as
            // duplicates. insert reports false in second when the name is already there.
            EXPECT_TRUE(seen.insert(text::toUpper(name)).second) << s.language << ": " << name << " twice";
            // Imports replace the default names one after another: a name holding another
            // default name would be replaced again.
            if (name == *defaults[i]) continue;
            // Looks for a default name anywhere inside the translated one: "Tylers" would fail
            // because it holds "Tyler".
            for (const std::string* d : defaults)
                EXPECT_EQ(name.find(*d), std::string::npos) << s.language << ": " << name << " holds " << *d;
        }
    }
    for (const std::string* n : reg.arabicNames.inOrder())
        EXPECT_TRUE(ArabicShaper::ContainsArabic(*n)) << *n;
    // Kept in display form: "دوزا" as the shaper gives it.
    EXPECT_EQ(text::toUtf16(reg.arabicNames.Duza), (std::u16string{0xFE8D, 0xFEAF, 0xFEED, 0xFEA9}));
}
