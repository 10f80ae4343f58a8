// A chapter played in the game's own main scene: the speaker's actor talks while the line
// is revealed and relaxes after it, the cue lists ring and stop the phone, and the tap
// that completes a line plays the text click.

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "model/wallet.h"
#include "platform/audio_channel.h"
#include "platform/text.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "story_fixture.h"
#include "support/log_capture.h"

using audio::AudioManager;
using game::buildMainScene;
using menu::MainMenuScript;
using stage::CharacterScript;
using stage::RefScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::PassagScript;
using story::StoredChapter;
using story::StoredPassage;

using namespace story_test;

namespace {

struct Game {
    std::unique_ptr<platform::Application> app = makeTestApp();
    ChapterControl* control = nullptr;

    Game() {
        MainMenuScript::showingAd = false;
        app->registerScene("Main", [](auto& roots) { buildMainScene(roots); });
        app->loadScene("Main");
        app->runFor(2);  // past the opening splash
        control = ChapterControl::Instance.get();
        // The names in force (the text catalogue puts them in force at its start).
        if (RefScript* stage = RefScript::Instance.get()) stage->SwapNameset("local_en");
    }
    PassagScript* passage(const std::string& name) const {
        platform::SceneObject* copy = control->currentChapter.get();
        platform::SceneObject* node = copy ? copy->findChild(name) : nullptr;
        return node ? node->get<PassagScript>() : nullptr;
    }
};

}  // namespace

TEST(StoryInGame, TheSpeakerTalksDuringTheRevealAndTheCuesRingAndStop) {
    Game g;
    ASSERT_NE(g.control, nullptr);
    AudioManager* audio = AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->audioOn());
    StoredPassage talk = line("talk", "Chloe", "Hello there, Duza!", "end");
    talk.emotion = "HAPPY";
    talk.onStart = {"IncomingCall"};
    talk.onDisable = {"StopRinging"};
    g.control->importedChapters.chapters[0] = buildChapterTree(
        chapter({sceneChange("START", {"CHLOE"}, "talk"), talk, line("end", "Narrator", "Later.", "")}));
    g.control->StartChapter(0);
    // The story view at once (as 1.5 s later), so the taps below reach no menu control.
    MainMenuScript::Instance->StartStory();

    PassagScript* p = g.passage("talk");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->object().activeSelf());
    CharacterScript* chloe = p->speaker();
    ASSERT_NE(chloe, nullptr);
    EXPECT_EQ(chloe, RefScript::Instance->GetCharScript("Chloe"));
    platform::Animator* anim = chloe->animator();
    ASSERT_NE(anim, nullptr);
    g.app->runFrames(4);
    EXPECT_TRUE(p->isAnimatingText());
    EXPECT_EQ(anim->currentStateName(), "HAPPY");
    EXPECT_TRUE(anim->getBool("isTalking"));
    EXPECT_TRUE(audio->ringingAsrc->isPlaying());

    // The first tap completes the line with the text click; the actor relaxes into the
    // idle of the state it talked in.
    int clicks = audio->effectsAsrc->oneShotCount();
    g.app->tap(540, 1000);
    EXPECT_EQ(p->contentDisplay->text, "Hello there, Duza!");
    EXPECT_EQ(audio->effectsAsrc->oneShotCount(), clicks + 1);
    EXPECT_EQ(audio->effectsAsrc->lastOneShot(), audio->textClickSound);
    g.app->runFor(1.0);
    EXPECT_EQ(anim->currentStateName(), "IDDLEHAPPY");

    // Leaving the passage stops the ringing it started.
    g.app->tap(540, 1000);
    EXPECT_TRUE(g.passage("end")->object().activeSelf());
    EXPECT_FALSE(audio->ringingAsrc->isPlaying());
}

TEST(StoryInGame, InArabicTheLineAndTheSpeakerLabelCarryTheArabicNames) {
    Game g;
    RefScript* stage = RefScript::Instance.get();
    ASSERT_NE(stage, nullptr);
    stage->SwapNameset("local_ar");
    ASSERT_TRUE(PassagScript::isArabic);
    const std::string stored = "!Duza ﺎﻳ ﺍﺮًﻴﺧﺃ";
    const std::string expectedLine = stage->ReplaceArabicNames(stored, "");
    const std::string expectedSpeaker = stage->ReplaceArabicNames("Chloe", "Chloe");
    ASSERT_NE(expectedLine, stored);
    StoredChapter c = chapter({line("START", "Chloe", stored, "")});
    c.arabic = true;
    g.control->importedChapters.chapters[0] = buildChapterTree(c);
    g.control->StartChapter(0);
    PassagScript* p = g.passage("START");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->charNameDisplay->text, expectedSpeaker);
    // The reveal grows from the end of the line.
    const std::u16string units = platform::text::toUtf16(expectedLine);
    EXPECT_EQ(p->contentDisplay->text, platform::text::toUtf8(units.substr(units.size() - 1)));
    g.app->tap(540, 1000);
    EXPECT_EQ(p->contentDisplay->text, expectedLine);
}

TEST(StoryInGame, PricedChoiceOpensTheShopWhenTooPoorTakesTheGemsOnceAndIsFreeLater) {
    Game g;
    MainMenuScript* menu = MainMenuScript::Instance.get();
    ASSERT_NE(menu, nullptr);
    g.control->importedChapters.chapters[0] = buildChapterTree(chapter({
        choice("START", "Duza", "Which way?", {{"Walk round", 0}, {"Row across", 3}}, {"Walk", "Boat"}),
        line("Walk", "Duza", "Long way.", "chapterend"),
        line("Boat", "Duza", "Splash.", "chapterend"),
        line("chapterend", "Narrator", "The end.", ""),
    }));
    auto start = [&] {
        g.control->StartChapter(0);
        menu->StartStory();
        g.app->runFrame();
    };
    auto& store = g.app->settings();
    model::Wallet::set(2);
    start();
    ASSERT_TRUE(g.app->click("enChapter1/START/Options/Choice1"));
    EXPECT_TRUE(menu->shopPanel->activeSelf());
    EXPECT_EQ(MainMenuScript::totalGems, 2);
    EXPECT_TRUE(g.passage("START")->object().activeSelf());
    EXPECT_FALSE(store.hasKey("Row across"));

    menu->CloseShopPanel();
    model::Wallet::set(5);
    ASSERT_TRUE(g.app->click("enChapter1/START/Options/Choice1"));
    EXPECT_TRUE(g.passage("Boat")->object().activeSelf());
    EXPECT_EQ(MainMenuScript::totalGems, 2);
    EXPECT_EQ(store.getInt("gems"), 2);
    EXPECT_EQ(store.getInt("Row across"), 1);

    // Played again: the tag is gone and the choice costs nothing.
    menu->GoHome();
    g.app->runFor(2);  // past the splash of going home
    start();
    EXPECT_EQ(g.passage("START")->options[1]->object().parent()->childCount(), 1u);
    ASSERT_TRUE(g.app->click("enChapter1/START/Options/Choice1"));
    EXPECT_TRUE(g.passage("Boat")->object().activeSelf());
    EXPECT_EQ(MainMenuScript::totalGems, 2);
}

TEST(StoryInGame, OnlyTheFirstCompletionPaysTheReward) {
    Game g;
    MainMenuScript* menu = MainMenuScript::Instance.get();
    ASSERT_NE(menu, nullptr);
    g.control->importedChapters.chapters[0] = buildChapterTree(
        chapter({line("START", "Duza", "", "chapterend"), line("chapterend", "Narrator", "", "")}));
    LogCapture log;
    model::Wallet::set(5);
    for (int play = 0; play < 2; ++play) {
        g.control->StartChapter(0);
        menu->StartStory();
        g.app->runFrame();
        g.app->tap(540, 1000);  // to the end passage
        g.app->tap(540, 1000);  // leaves it
        EXPECT_EQ(g.app->settings().getInt("chapterUnlocked1"), 1);
        EXPECT_EQ(g.app->settings().getString("lastPlayedPassage0"), "Start");
        EXPECT_EQ(g.control->currentChapter.get(), nullptr) << "going home closes the chapter";
    }
    EXPECT_EQ(MainMenuScript::totalGems, 6);
    EXPECT_EQ(log.count("ChapterFinished je 1"), 1);
}

TEST(StoryInGame, InArabicAPassageVisitedAgainStillFindsItsSpeaker) {
    Game g;
    RefScript* stage = RefScript::Instance.get();
    ASSERT_NE(stage, nullptr);
    stage->SwapNameset("local_ar");
    // START (Chloe) -> again (Narrator) -> START: the second visit runs activation again
    // on the node whose speaker label already carries the Arabic name.
    StoredChapter c =
        chapter({line("START", "Chloe", "A", "again"), line("again", "Narrator", "B", "START")});
    c.arabic = true;
    g.control->importedChapters.chapters[0] = buildChapterTree(c);
    g.control->StartChapter(0);
    MainMenuScript::Instance->StartStory();
    g.app->runFrame();
    PassagScript* p = g.passage("START");
    ASSERT_NE(p, nullptr);
    CharacterScript* chloe = stage->GetCharScript("Chloe");
    ASSERT_NE(chloe, nullptr);
    const std::string arabicChloe = stage->ReplaceArabicNames("Chloe", "Chloe");
    EXPECT_EQ(p->speaker(), chloe);
    EXPECT_EQ(p->charNameDisplay->text, arabicChloe);
    PassagScript* again = g.passage("again");
    ASSERT_NE(again, nullptr);
    for (int tap = 0; tap < 4 && !again->object().activeSelf(); ++tap) g.app->tap(540, 1000);
    ASSERT_TRUE(again->object().activeSelf());
    for (int tap = 0; tap < 4 && !p->object().activeSelf(); ++tap) g.app->tap(540, 1000);
    ASSERT_TRUE(p->object().activeSelf());
    EXPECT_EQ(p->speaker(), chloe) << "the speaker is looked up by the stored name on every visit";
    EXPECT_EQ(p->charNameDisplay->text, arabicChloe);
    EXPECT_EQ(p->charName, arabicChloe);
}
