// The cast acts: every emotion is a pose of its own, talking nods and gestures, idle breathes
// at each character's own pace, blinks come at natural times and never two at once, and the
// lettering on clothes reads right on either place.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "built_stage.h"
#include "game/character_art.h"
#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/animator.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "stage/character_life.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using namespace platform;
using namespace stage;
using namespace story;
using namespace menu;
using namespace game;

namespace {

std::string spriteName(SceneObject& character, const std::string& part) {
    SceneObject* o = character.find(part);
    const SpriteRenderer* r = o ? o->get<SpriteRenderer>() : nullptr;
    return r && r->sprite ? r->sprite->name : "<none>";
}

}  // namespace

// What the player sees of a pose: the body with the far arm, the near arm, the head. Every
// emotion of every character must differ from every other in it, Duza's (whose outfit's
// pose is put on by OutfitPose) as much as the rest.
TEST(CharacterActing, EveryEmotionIsAPoseOfItsOwn) {
    BuiltStage s;
    for (const char* id : character_art::kCastIds) {
        SceneObject& c = s.character(id);
        c.setActive(true);
        Animator& anim = *c.get<Animator>();
        std::set<std::string> poses;
        for (const char* e : character_art::kEmotions) {
            anim.play(std::string("IDDLE") + e);
            s.app->runFrames(1);
            const std::string pose =
                spriteName(c, "Body") + " " + spriteName(c, "ArmR") + " " + spriteName(c, "Head");
            EXPECT_TRUE(spriteName(c, "Body").ends_with(std::string("_") + e))
                << id << " " << e << ": " << pose;
            poses.insert(pose);
        }
        EXPECT_EQ(poses.size(), character_art::kEmotions.size()) << id;
        c.setActive(false);
    }
}

// Talking moves more than the mouth: the head dips in a nod and comes back, and where the
// hands are free the near arm makes its gesture and returns. Idle, the head rises and falls
// with the breath and the arm stays in the pose.
TEST(CharacterActing, TalkingNodsAndGesturesIdleBreathes) {
    BuiltStage s;
    SceneObject& chloe = s.character("Chloe");
    chloe.setActive(true);
    Animator& anim = *chloe.get<Animator>();
    SceneObject& head = *chloe.find("Head");

    anim.play("NORMAL");
    float lowest = 0, highest = 0;
    std::set<std::string> arms;
    for (int i = 0; i < 160; ++i) {  // one talking loop and a bit
        s.app->runFrames(1);
        lowest = std::min(lowest, head.localPosition().y);
        highest = std::max(highest, head.localPosition().y);
        arms.insert(spriteName(chloe, "ArmR"));
    }
    EXPECT_LT(lowest, -0.03f) << "a nod dips the head a few pixels";
    EXPECT_EQ(highest, 0) << "and it comes back to its place";
    EXPECT_EQ(arms,
              (std::set<std::string>{"Characters/Chloe/armR_NORMAL", "Characters/Chloe/armR_NORMAL_talk"}));

    // Blushing, her hand stays at her cheek while she talks.
    anim.play("BLUSH");
    arms.clear();
    for (int i = 0; i < 160; ++i) {
        s.app->runFrames(1);
        arms.insert(spriteName(chloe, "ArmR"));
    }
    EXPECT_EQ(arms, (std::set<std::string>{"Characters/Chloe/armR_BLUSH"}));
    EXPECT_EQ(spriteName(chloe, "Front"), "Characters/Chloe/front_BLUSH") << "the hand in front of the face";

    anim.play("IDDLEHAPPY");
    lowest = highest = 0;
    arms.clear();
    for (int i = 0; i < 60 * 5; ++i) {
        s.app->runFrames(1);
        lowest = std::min(lowest, head.localPosition().y);
        highest = std::max(highest, head.localPosition().y);
        arms.insert(spriteName(chloe, "ArmR"));
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_GT(highest, 0.01f) << "a breath lifts the head and shoulders a little";
    EXPECT_LT(highest, 0.03f);
    EXPECT_EQ(arms, (std::set<std::string>{"Characters/Chloe/armR_HAPPY"}));
    EXPECT_EQ(spriteName(chloe, "Front"), "<none>") << "no hand before the face when happy";
}

// Duza's eyes and lips are drawn once and follow her head into each pose; her outfit's pose
// follows her emotion, and her hair's back part follows the hair she wears.
TEST(CharacterActing, DuzasFeaturesAndOutfitFollowHerPose) {
    BuiltStage s;
    SceneObject& duza = s.character("Duza");
    duza.setActive(true);
    Animator& anim = *duza.get<Animator>();
    anim.play("IDDLENORMAL");
    s.app->runFrames(1);
    const float eyeAtRest = duza.find("EyeL")->localPosition().x;
    EXPECT_EQ(spriteName(duza, "Body"), "Characters/Duza/outfit0_body_NORMAL");

    anim.play("IDDLEBLUSH");  // her head leans toward the hand at her cheek
    s.app->runFrames(1);
    EXPECT_LT(duza.find("EyeL")->localPosition().x, eyeAtRest - 0.05f);
    EXPECT_EQ(spriteName(duza, "Body"), "Characters/Duza/outfit0_body_BLUSH");
    EXPECT_EQ(spriteName(duza, "ArmR"), "Characters/Duza/outfit0_armR_BLUSH");
    EXPECT_EQ(spriteName(duza, "Front"), "Characters/Duza/outfit0_front_BLUSH");
    EXPECT_EQ(spriteName(duza, "Hairs/Hair0"), "Characters/Duza/hair0_BLUSH");

    // The change room puts on the camp hoodie and the bob (a style with nothing behind).
    character_art::DuzaRig rig = character_art::findDuzaRig(duza);
    rig.actor->clothesRends.SetNewClothes(character_art::duzaOutfits()[2]);
    for (SceneObject* h : rig.hairs) h->setActive(false);
    rig.hairs[2]->setActive(true);
    s.app->runFrames(1);
    EXPECT_EQ(spriteName(duza, "Body"), "Characters/Duza/outfit2_body_BLUSH");
    for (int i = 0; i < character_art::kDuzaHairs; ++i)
        EXPECT_EQ(duza.find("HairBacks/HairBack" + std::to_string(i))->activeSelf(), i == 2) << i;
    rig.hairs[2]->setActive(false);
    rig.hairs[0]->setActive(true);
    s.app->runFrames(1);
    EXPECT_TRUE(duza.find("HairBacks/HairBack0")->activeSelf());
    EXPECT_EQ(spriteName(duza, "HairBacks/HairBack0"), "Characters/Duza/hairBack0_BLUSH");

    // Talking in the hoodie, the arm makes its gesture and comes back.
    anim.play("HAPPY");
    std::set<std::string> arms;
    for (int i = 0; i < 160; ++i) {
        s.app->runFrames(1);
        arms.insert(spriteName(duza, "ArmR"));
    }
    EXPECT_EQ(arms, (std::set<std::string>{"Characters/Duza/outfit2_armR_HAPPY",
                                           "Characters/Duza/outfit2_armR_HAPPY_talk"}));
}

// Tyler's "23" and the camp hoodie's "WILLOW LAKE" are never shown mirrored: on the right
// place (mirrored) the part shows the lettering drawn the other way round.
TEST(CharacterActing, LetteringReadsRightOnEitherPlace) {
    BuiltStage s;
    RefScript& reg = *s.parts.registry;
    reg.SwapNameset("local_en");
    reg.DeactivateAll();
    reg.ActivateItem("CHLOE");
    reg.ActivateItem("TYLER");
    SceneObject& tyler = s.character("Tyler");
    tyler.get<Animator>()->play("IDDLEANGRY");
    s.app->runFrames(1);
    ASSERT_LT(tyler.worldScale().x, 0) << "Tyler stands on the right place, mirrored";
    EXPECT_EQ(spriteName(tyler, "Print"), "Characters/Tyler/printFlip_ANGRY");

    reg.DeactivateAll();
    reg.ActivateItem("TYLER");
    s.app->runFrames(1);
    ASSERT_GT(tyler.worldScale().x, 0);
    EXPECT_EQ(spriteName(tyler, "Print"), "Characters/Tyler/print_ANGRY");

    // Chloe's clothes have no lettering; neither has Duza's t-shirt, only her camp hoodie.
    EXPECT_EQ(s.character("Chloe").find("Print")->get<SpriteRenderer>()->sprite, nullptr);
    SceneObject& duza = s.character("Duza");
    reg.ActivateItem("DUZA");
    s.app->runFrames(1);
    EXPECT_EQ(spriteName(duza, "Print"), "<none>");
    character_art::findDuzaRig(duza).actor->clothesRends.SetNewClothes(character_art::duzaOutfits()[2]);
    s.app->runFrames(2);
    EXPECT_EQ(spriteName(duza, "Print"), "Characters/Duza/outfit2_printFlip_NORMAL");
}

// Two characters talking on stage in the game's own main scene, for two minutes of game
// time: each blinks every 2 to 5.5 seconds (now and then twice in a row), every blink is
// short, no two blinks overlap or follow each other closely, and a second run with the same
// seed blinks at the same moments.
TEST(CharacterActing, BlinksComeAtNaturalTimesAndNeverTogether) {
    auto run = [](std::map<std::string, std::vector<std::pair<double, double>>>& blinks) {
        auto app = makeTestApp();
        MainMenuScript::showingAd = false;
        app->registerScene("Main", [](auto& roots) { buildMainScene(roots); });
        app->loadScene("Main");
        app->runFrames(2);
        RefScript& reg = *RefScript::Instance;
        reg.SwapNameset("local_en");
        reg.DeactivateAll();
        reg.ActivateItem("CHLOE");
        reg.ActivateItem("DAVID");
        std::vector<SceneObject*> cast = {reg.chloeChar.get(), reg.davidChar.get()};
        cast[0]->get<Animator>()->play("HAPPY");
        cast[1]->get<Animator>()->play("IDDLEWORRIED");
        std::map<std::string, double> since;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            app->runFrames(1);
            for (SceneObject* c : cast) {
                const bool shut = c->find("Lids")->activeSelf();
                const std::string& who = c->name();
                if (shut && !since.count(who)) since[who] = Time::time();
                if (!shut && since.count(who)) {
                    blinks[who].push_back({since[who], Time::time()});
                    since.erase(who);
                }
            }
        }
    };
    std::map<std::string, std::vector<std::pair<double, double>>> blinks, again;
    run(blinks);
    run(again);
    EXPECT_EQ(blinks, again) << "the same seed, the same blinks";

    for (const auto& [who, list] : blinks) {
        ASSERT_GE(list.size(), 25u) << who << " blinks too seldom";
        EXPECT_LE(list.size(), 75u) << who << " blinks too often";
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_LT(list[i].second - list[i].first, 0.2) << who << ": a blink is a moment";
            if (i > 0) {
                const double gap = list[i].first - list[i - 1].second;
                EXPECT_GT(gap, 0.1) << who;
                EXPECT_LT(gap, 6.5) << who;
            }
        }
    }
    for (const auto& [a, b] : blinks["Chloe"])
        for (const auto& [c, d] : blinks["David"])
            EXPECT_TRUE(c >= b + 0.25 || a >= d + 0.25) << "two blinks together at " << a << " and " << c;
    EXPECT_NE(blinks["Chloe"].front().first, blinks["David"].front().first);
}
