// The character actor with a real animator whose clips are empty, named like the states.

#include <gtest/gtest.h>

#include "platform/animator.h"
#include "platform/sprite_renderer.h"
#include "stage/character_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using stage::CharacterScript;
using stage::SetRenderers;
using stage::SetSprites;

using platform::Animator;
using platform::SceneObject;

namespace {

// Each Actor owns its own application, so nothing carries over between tests. The three raw
// pointers refer to objects held by the scene inside app and are valid only while that app lives.
struct Actor {
    std::unique_ptr<platform::Application> app = makeTestApp();
    SceneObject* object = nullptr;
    CharacterScript* actor = nullptr;
    Animator* anim = nullptr;

    Actor() {
        object = &app->scene().createRoot("Chloe");
        anim = &object->add<Animator>();
        // Every emotion gets two states: the bare word for talking and the word with "IDDLE" in
        // front for the idle pose, so SAD gives "SAD" and "IDDLESAD". The spelling matters,
        // because the script looks its idle states up under exactly that prefix.
        for (const char* e : {"NORMAL", "HAPPY", "SAD", "ANGRY", "THINKING", "WORRIED"}) {
            auto clip = std::make_shared<platform::AnimationClip>();
            clip->name = e;
            anim->addState(e, clip);
            auto idle = std::make_shared<platform::AnimationClip>();
            idle->name = std::string("IDDLE") + e;
            anim->addState(idle->name, idle);
        }
        // The animator is already on the object at this point, so the script finds it whether it
        // looks as soon as it is added or later.
        actor = &object->add<CharacterScript>();
    }
};

}  // namespace

// StartTalking sets the flag and plays the state at once. No frame runs between the call and the
// checks, so a fade would still show as a transition here.
TEST(CharacterActor, TakesTheAnimatorOfItsOwnObjectAndTalks) {
    Actor a;
    EXPECT_EQ(a.actor->animator(), a.anim);
    a.actor->StartTalking("SAD");
    EXPECT_TRUE(a.anim->getBool("isTalking"));
    EXPECT_EQ(a.anim->currentStateName(), "SAD");
    EXPECT_FALSE(a.anim->isInTransition());
}

// The state the animator is in decides, not the argument; the four talking states fade
// for a tenth of their length and leave "isTalking" as it is.
TEST(CharacterActor, StopTalkingTable) {
    struct Case {
        const char* current;
        const char* argument;
        const char* fadesTo;  // nullptr: played at once
        const char* endsIn;
        bool talkingAfter;
    };
    // In the first row the animator is in SAD, so StopTalking("HAPPY") fades to IDDLESAD and
    // ignores the argument. From an idle state, THINKING or WORRIED there is no fade and the
    // argument picks the idle state: THINKING with "HAPPY" plays IDDLEHAPPY and clears the flag.
    // An argument of THINKING changes neither state nor flag.
    const std::vector<Case> cases = {
        {"SAD", "HAPPY", "IDDLESAD", "IDDLESAD", true},
        {"HAPPY", "SAD", "IDDLEHAPPY", "IDDLEHAPPY", true},
        {"HAPPY", "WORRIED", "IDDLEHAPPY", "IDDLEHAPPY", true},
        {"NORMAL", "ANGRY", "IDDLENORMAL", "IDDLENORMAL", true},
        {"ANGRY", "NORMAL", "IDDLEANGRY", "IDDLEANGRY", true},
        {"IDDLEHAPPY", "SAD", nullptr, "IDDLESAD", false},
        {"THINKING", "HAPPY", nullptr, "IDDLEHAPPY", false},
        {"WORRIED", "WORRIED", nullptr, "IDDLEWORRIED", false},
        {"HAPPY", "THINKING", nullptr, "HAPPY", true},  // thinking is held
        {"SAD", "THINKING", nullptr, "SAD", true},
    };
    for (const Case& c : cases) {
        // A fresh actor for each row keeps a fade or flag from one row out of the next.
        Actor a;
        a.anim->play(c.current);
        // The flag starts as true in every row, so a false afterwards can only come from
        // StopTalking.
        a.anim->setBool("isTalking", true);
        a.actor->StopTalking(c.argument);
        std::string what = std::string(c.current) + " / " + c.argument;
        if (c.fadesTo) {
            // The target is checked while the fade is still running, and the current state only
            // after the frames below have let it finish.
            EXPECT_TRUE(a.anim->isInTransition()) << what;
            EXPECT_EQ(a.anim->transitionTarget(), c.fadesTo) << what;
            a.app->runFrames(10);  // a tenth of a one-second clip
        } else {
            EXPECT_FALSE(a.anim->isInTransition()) << what;
        }
        EXPECT_EQ(a.anim->currentStateName(), c.endsIn) << what;
        EXPECT_EQ(a.anim->getBool("isTalking"), c.talkingAfter) << what;
    }
}

// On an active object this same start, IDDLEHAPPY with the argument "SAD", would end in IDDLESAD
// with the flag cleared, as the table above shows. Both values staying put proves that the call
// stops at the inactive object.
TEST(CharacterActor, InactiveCharacterIsLeftAlone) {
    Actor a;
    a.anim->play("IDDLEHAPPY");
    a.anim->setBool("isTalking", true);
    a.object->setActive(false);
    a.actor->StopTalking("SAD");
    EXPECT_EQ(a.anim->currentStateName(), "IDDLEHAPPY");
    EXPECT_TRUE(a.anim->getBool("isTalking"));
}

// Both calls have to return quietly when the animator pointer is null. There is no state to
// compare afterwards, so getting to the end is the check.
TEST(CharacterActor, WithoutAnAnimatorNothingHappens) {
    auto app = makeTestApp();
    SceneObject& o = app->scene().createRoot("Sister");
    CharacterScript& actor = o.add<CharacterScript>();
    EXPECT_EQ(actor.animator(), nullptr);
    actor.StartTalking("HAPPY");
    actor.StopTalking("HAPPY");
}

TEST(CharacterActor, NewClothesGoOnBodyAndArm) {
    auto app = makeTestApp();
    SceneObject& duza = app->scene().createRoot("Duza");
    CharacterScript& actor = duza.add<CharacterScript>();
    auto& body = duza.createChild("Body").add<platform::SpriteRenderer>();
    auto& arm = duza.createChild("ArmR").add<platform::SpriteRenderer>();
    actor.clothesRends.bodyRend = &body;
    actor.clothesRends.armRRend = &arm;
    // Two separate sprites are compared by pointer, so putting the body's picture on the arm or
    // the other way round would fail.
    SetSprites dress{std::make_shared<platform::Sprite>(), std::make_shared<platform::Sprite>()};
    actor.clothesRends.SetNewClothes(dress);
    EXPECT_EQ(body.sprite, dress.bodySprite);
    EXPECT_EQ(arm.sprite, dress.armRSprite);
    // A missing renderer is skipped.
    SetRenderers half;
    half.armRRend = &arm;
    // The empty set carries null sprites, and the arm still wears the dress from above. Its sprite
    // turning null shows both that the missing body renderer did not stop the arm and that a null
    // sprite is written like any other.
    half.SetNewClothes(SetSprites{});
    EXPECT_EQ(arm.sprite, nullptr);
}

// A word no character has an animation for plays NORMAL (talking, then idle), with one log
// line each time, rather than leaving the character in whatever it showed before.
TEST(CharacterActor, AnEmotionWithoutAnAnimationPlaysNormal) {
    Actor a;
    LogCapture log;
    a.anim->play("IDDLESAD");
    a.actor->StartTalking("FURIOUS");
    EXPECT_EQ(a.anim->currentStateName(), "NORMAL");
    EXPECT_TRUE(log.contains("character Chloe has no animation FURIOUS; it plays NORMAL"));
    // The animator goes back to an idle state first. From NORMAL, StopTalking would fade to
    // IDDLENORMAL because of the current state and would never look for the argument's animation,
    // so the second log line would not appear.
    a.anim->play("IDDLESAD");
    a.actor->StopTalking("FURIOUS");
    EXPECT_EQ(a.anim->currentStateName(), "IDDLENORMAL");
    EXPECT_TRUE(log.contains("character Chloe has no animation IDDLEFURIOUS; it plays IDDLENORMAL"));
}
