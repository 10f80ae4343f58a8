// Scene items: characters on stage, background words with their pending change, places
// and the camera focus.

#include <gtest/gtest.h>

#include "platform/audio_channel.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "stage/background_words.h"
#include "stage/stage_fixture.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "support/log_capture.h"

using audio::AudioManager;
using stage::BackgroundWord;
using stage::findBackgroundWord;
using stage::kBackgroundWords;
using stage::RefScript;
using story::ChapterControl;
using story::ChapterScript;
using story::PassagScript;

using namespace platform;

namespace {

// A passage object that is current while a scene line is applied (never active, so it
// runs nothing of its own).
SceneObject& currentPassage(StageFixture& f, const std::string& name, int chapter = 0) {
    // The chapter number becomes part of the settings key for the resume point, so chapter 2 is
    // stored under "lastPlayedPassage2".
    ChapterControl::currentChapterID = chapter;
    SceneObject& o = f.app->scene().createRoot(name);
    // This has to come before the script is added, or the script would join an active object and
    // could start running.
    o.setActive(false);
    ChapterScript::currentPassage = &o.add<PassagScript>();
    return o;
}

std::string resumePoint(int chapter) {
    return settings().getString("lastPlayedPassage" + std::to_string(chapter), "<none>");
}

const Sprite* background(StageFixture& f) {
    return f.stage->get<SpriteRenderer>()->sprite.get();
}

AudioChannel& music(StageFixture& f) {
    return *f.audio->musicAsrc;
}

}  // namespace

// Each row names its music operation as a string, which the compiler cannot check. The loop makes
// sure that the audio manager knows every one of them.
TEST(BackgroundWords, TheVocabularyHasTwentyFourWordsAndCarShowsTheBus) {
    EXPECT_EQ(kBackgroundWords.size(), 24u);
    const BackgroundWord* car = findBackgroundWord("CAR");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->spritePath, "BGS/BUS");
    EXPECT_EQ(car->musicOperation, "PlayBusMusic");
    EXPECT_EQ(findBackgroundWord("car"), nullptr) << "the table holds upper-case words";
    for (const BackgroundWord& b : kBackgroundWords)
        EXPECT_TRUE(AudioManager().hasOperation(b.musicOperation)) << b.word;
}

TEST(SceneItems, ABackgroundWordWaitsForTheTransitionThenShowsItsPictureAndMusic) {
    StageFixture f;
    f.audio->EnableAudio();
    currentPassage(f, "lake_start", 2);
    f.reg->ActivateItem("CAR");
    // The word in force and the resume point change as soon as the line is applied. Only the
    // picture and the music wait in the pending change.
    EXPECT_EQ(RefScript::currentActiveBg, std::optional<std::string>("CAR"));
    EXPECT_EQ(resumePoint(2), "lake_start");
    EXPECT_EQ(background(f), nullptr) << "nothing changes before the transition's half-way point";
    EXPECT_EQ(music(f).clip(), nullptr);

    // DoChange is called by hand here, in place of the transition that runs it half-way through.
    RefScript::DoChange();
    ASSERT_NE(background(f), nullptr);
    EXPECT_EQ(background(f)->name, "BGS/BUS");
    EXPECT_EQ(music(f).clip(), f.audio->busAudio);
    EXPECT_TRUE(music(f).isPlaying());
    RefScript::DoChange();  // the pending change survives its run
    EXPECT_EQ(background(f)->name, "BGS/BUS");
}

// The second BROOM equals the word in force, so ActivateItem stops before it stores a resume
// point. That is why the stored passage tells whether a call counted as a new background.
TEST(SceneItems, TheSameBackgroundTwiceDoesNothingTheSecondTime) {
    StageFixture f;
    currentPassage(f, "first");
    f.reg->ActivateItem("BROOM");
    currentPassage(f, "second");
    f.reg->ActivateItem("BROOM");
    EXPECT_EQ(resumePoint(0), "first");

    // A letter-case variant counts as new: compared before upper-casing.
    f.reg->ActivateItem("broom");
    EXPECT_EQ(resumePoint(0), "second");
    // The word is kept in upper case, so a following "BROOM" would count as the same background
    // again.
    EXPECT_EQ(RefScript::currentActiveBg, std::optional<std::string>("BROOM"));

    // Going home empties the word in force, so the next chapter's first background runs
    // the transition even when it is the one last shown.
    RefScript::currentActiveBg = "";
    currentPassage(f, "third");
    f.reg->ActivateItem("BROOM");
    EXPECT_EQ(resumePoint(0), "third");
}

TEST(SceneItems, OfTwoBackgroundsInOneLineTheSecondIsShown) {
    StageFixture f;
    f.audio->EnableAudio();
    currentPassage(f, "scene");
    f.reg->ActivateItem("CAMP");
    f.reg->ActivateItem("WOODS");
    // There is room for one pending change only. WOODS replaced CAMP in it, so a single run shows
    // the woods and plays their music.
    RefScript::DoChange();
    EXPECT_EQ(background(f)->name, "BGS/WOODS");
    EXPECT_EQ(music(f).clip(), f.audio->woodsAudio);
}

TEST(SceneItems, AMissingPictureLeavesTheBackgroundEmptyButTheMusicStarts) {
    StageFixture f;
    f.audio->EnableAudio();
    currentPassage(f, "scene");
    // A picture that does load is shown first, so the null further down means that the old
    // background was taken away and not that none was ever set.
    f.reg->ActivateItem("PARTY");
    RefScript::DoChange();
    ASSERT_NE(background(f), nullptr);

    // The resource root and cache are shared by the whole test program. The root is remembered
    // here and put back right after the change, before the checks, so later tests find their
    // pictures.
    std::string root = Resources::root();
    Resources::clearCache();
    Resources::setRoot(::testing::TempDir() + "no-such-resources");
    LogCapture log;
    f.reg->ActivateItem("LAKENIGHT");
    RefScript::DoChange();
    Resources::setRoot(root);
    EXPECT_EQ(background(f), nullptr);
    // The music does not depend on the picture: its operation runs even though the sprite could
    // not be loaded.
    EXPECT_EQ(music(f).clip(), f.audio->lakenigAudio);
}

// A word that is neither a character on this stage nor a background ends in a log line with the
// word in upper case. It must leave no word in force, no pending change and no resume point.
TEST(SceneItems, AnUnknownWordIsLoggedAndChangesNothing) {
    StageFixture f;
    LogCapture log;
    currentPassage(f, "scene");
    f.reg->ActivateItem("Narrator");
    f.reg->ActivateItem("spaceship");
    EXPECT_TRUE(log.contains("INVALID ACTIVATE    NARRATOR"));
    EXPECT_TRUE(log.contains("INVALID ACTIVATE    SPACESHIP"));
    EXPECT_FALSE(RefScript::currentActiveBg.has_value());
    EXPECT_FALSE(RefScript::OnChangeDelegate.has_value());
    EXPECT_EQ(resumePoint(0), "<none>");
    RefScript::DoChange();  // nothing pending: nothing happens
    EXPECT_EQ(background(f), nullptr);
}

TEST(SceneItems, WithoutACurrentPassageTheResumePointIsSkippedWithALogLine) {
    StageFixture f;
    LogCapture log;
    ChapterControl::currentChapterID = 0;
    // The current passage is shared by all tests in the program, so one left by an earlier test
    // has to be cleared for this case.
    ChapterScript::currentPassage.reset();
    f.reg->ActivateItem("BUS");
    EXPECT_TRUE(log.contains("RefScript: no current passage to resume from for BUS"));
    EXPECT_EQ(resumePoint(0), "<none>");
    // Only the resume point is dropped. The background change itself is still pending and would
    // run with the next DoChange.
    EXPECT_TRUE(RefScript::OnChangeDelegate.has_value());
}

TEST(Places, TheFirstTwoCharactersTakeLeftAndRightAndAThirdStaysWhereItStood) {
    StageFixture f;
    // This spot is far from both places, so a move to either of them would show.
    f.duza->setWorldPosition({7, 7, 0});
    f.reg->DeactivateAll();
    f.reg->ActivateItem("chloe");  // lower case still finds her
    f.reg->ActivateItem("DAVID");
    f.reg->ActivateItem("DUZA");
    EXPECT_TRUE(f.chloe->activeSelf());
    EXPECT_EQ(f.chloe->worldPosition(), f.left->worldPosition());
    // A place sets the scale as well as the position: Normal on the left, Flip on the right.
    EXPECT_EQ(f.chloe->localScale(), f.reg->Normal);
    EXPECT_EQ(f.david->worldPosition(), f.right->worldPosition());
    EXPECT_EQ(f.david->localScale(), f.reg->Flip);
    EXPECT_TRUE(f.duza->activeSelf());
    EXPECT_EQ(f.duza->worldPosition(), Vec3(7, 7, 0));
    EXPECT_FALSE(RefScript::OnChangeDelegate.has_value()) << "characters need no transition";

    // Naming a character on stage again changes nothing, not even its place.
    f.chloe->setWorldPosition({1, 1, 0});
    f.reg->ActivateItem("Chloe");
    EXPECT_EQ(f.chloe->worldPosition(), Vec3(1, 1, 0));
}

TEST(Places, DeactivateCharactersKeepsThePlacesTakenDeactivateAllFreesThem) {
    StageFixture f;
    LogCapture log;
    f.reg->ActivateItem("Chloe");
    f.reg->ActivateItem("David");
    f.reg->DeactivateCharacters();
    EXPECT_TRUE(log.contains("deactivated"));
    EXPECT_FALSE(f.chloe->activeSelf());
    // Hiding the characters leaves both flags set, so a character shown afterwards finds no free
    // place and stays at (7, 7, 0).
    EXPECT_TRUE(f.reg->isLeftTaken && f.reg->isRightTaken);
    f.duza->setWorldPosition({7, 7, 0});
    f.reg->ActivateItem("Duza");
    EXPECT_TRUE(f.duza->activeSelf());
    EXPECT_EQ(f.duza->worldPosition(), Vec3(7, 7, 0)) << "shown, but not moved to a place";

    f.reg->DeactivateAll();
    EXPECT_FALSE(f.duza->activeSelf());
    EXPECT_FALSE(f.reg->isLeftTaken || f.reg->isRightTaken);
    // The places go by order of arrival and not by character: David stood on the right before, but
    // he is the first to come now and gets the left.
    f.reg->ActivateItem("David");
    f.reg->ActivateItem("Duza");
    EXPECT_EQ(f.david->worldPosition(), f.left->worldPosition());
    EXPECT_EQ(f.duza->worldPosition(), f.right->worldPosition());
}

TEST(Camera, StandsOnTheSpeakersSideShiftedByTheOffset) {
    // 1080 / 1440 is 0.75, which selects the offset 2.
    StageFixture f({1080, 1440});  // camOffset 2
    ASSERT_EQ(f.reg->camOffset, 2);
    f.reg->ActivateItem("Chloe");
    f.reg->ActivateItem("David");
    // The right place is at x 2.5 and the left at -2.5, so the camera stands at 2.5 - 2 = 0.5 or
    // at -2.5 + 2 = -0.5. Only x comes from the place: y stays 0 although the places lie at -2.6,
    // and z is -10.
    struct Case {
        const char* speaker;
        Vec3 camera;
        const char* why;
    } cases[] = {
        {"David", {0.5f, 0, -10}, "right place: its x minus the offset"},
        {"Chloe", {-0.5f, 0, -10}, "left place: its x plus the offset"},
        {"Duza", {-0.5f, 0, -10}, "not on stage: the left side"},
        {"Narrator", {-0.5f, 0, -10}, "the narrator: the left side"},
    };
    for (const Case& c : cases) {
        f.reg->FocusCamera(c.speaker);
        EXPECT_EQ(f.cam->worldPosition(), c.camera) << c.why;
    }
    // The camera has already moved by the time FocusCamera returns, as the loop shows. This frame
    // only lets the routines that were started come to their end.
    f.app->runFrames(1);
    EXPECT_EQ(f.app->scene().routineCount(), 0u) << "each focus ends after its first frame";

    // Neither value can be mistaken for the centre, so reaching x -0.5 shows that CenterCamera
    // works from the left place and the offset and does not read the focus target.
    f.reg->targetPos = {3, 0, -10};
    f.cam->setWorldPosition({9, 9, 9});
    f.reg->CenterCamera();
    EXPECT_EQ(f.cam->worldPosition(), Vec3(-0.5f, 0, -10));
    EXPECT_EQ(f.reg->targetPos, Vec3(3, 0, -10)) << "centring leaves the focus target alone";
}

TEST(Camera, WithOffsetZeroItStandsOverThePlaceAndAMiddleSpeakerKeepsTheLastTarget) {
    StageFixture f;
    // The fixture's default screen is 1080 by 1920, a ratio of 0.5625, which gives the offset 0.
    ASSERT_EQ(f.reg->camOffset, 0);
    // Both places taken, so Duza shows where her object stood: in the middle.
    f.reg->ActivateItem("Chloe");
    f.reg->ActivateItem("David");
    // An x of 0.5 matches neither place. With both places taken she is not moved when shown, so
    // focusing on her chooses no side.
    f.duza->setWorldPosition({0.5f, 0, 0});
    f.reg->ActivateItem("Duza");
    f.reg->FocusCamera("Duza");
    // The target still has its starting value, and all of it is applied: even z goes from -10 to
    // 0.
    EXPECT_EQ(f.cam->worldPosition(), Vec3(0, 0, 0)) << "no side chosen yet: the first target";
    f.reg->FocusCamera("David");
    EXPECT_EQ(f.cam->worldPosition(), Vec3(2.5f, 0, -10));
    f.reg->FocusCamera("Duza");
    // David's target, 2.5 - 0 = 2.5, is still stored, so the camera stays with him.
    EXPECT_EQ(f.cam->worldPosition(), Vec3(2.5f, 0, -10));
}

TEST(Camera, GetCharOfAnInactiveCharacterGivesTheLeftPlace) {
    StageFixture f;
    // David stands at (3, 3, 0) but is hidden, so his own position is ignored until he is active.
    // An unknown name gives the same left place.
    f.david->setWorldPosition({3, 3, 0});
    EXPECT_EQ(f.reg->GetChar("David"), f.left->worldPosition());
    EXPECT_EQ(f.reg->GetChar("nobody"), f.left->worldPosition());
    f.david->setActive(true);
    EXPECT_EQ(f.reg->GetChar("david"), Vec3(3, 3, 0));
}
