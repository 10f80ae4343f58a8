// Passage nodes played through the headless application: the reveal, taps, choices,
// priced choices, the chapter end and the scene-change and change-room branches.

#include <gtest/gtest.h>

#include "changeroom/game_control.h"
#include "menu/main_menu_script.h"
#include "model/language.h"
#include "model/wallet.h"
#include "platform/input.h"
#include "story/story_menus.h"
#include "story_fixture.h"
#include "support/log_capture.h"

using changeroom::GameControl;
using menu::MainMenuScript;
using story::ChapterControl;
using story::ChapterScript;
using story::PassagScript;
using story::StoredChapter;
using story::StoredPassage;
using story::StoryMenus;

using namespace story_test;

namespace {

// The menus as the story sees them, doing nothing but telling whether the scene-change
// transition runs.
class TransitionMenus : public platform::ComponentOf<TransitionMenus>, public StoryMenus {
  public:
    // Set by the test before the chapter starts and handed to the story through
    // SceneChangeRunning.
    bool running = false;
    // Adding the component registers it as the menus the story talks to, so it has to be added
    // before StartChapter.
    void onCreate() override { StoryMenus::Instance.set(*this); }
    void CheckForVideoAndActivateButton() override {}
    void ShowPassageInDebug(const std::string&) override {}
    void ShowShopPanel() override {}
    bool SceneChangeRunning() const override { return running; }
    void ShowChapterDoneMenu() override {}
    void SetChapterUnlockTime(int) override {}
    void GoHome() override {}
    void ShowTimerPanelFor(const platform::SpriteRef*, int) override {}
    void OfferContinue(const platform::SpriteRef*) override {}
    void StartStory() override {}
    bool IsComingSoon(int) const override { return false; }
};

}  // namespace

using platform::SceneObject;

namespace {

// Records the cue operations an event list runs.
class CueRecorder : public platform::ComponentOf<CueRecorder> {
  public:
    // The arguments of the Cue calls in the order they ran, which lets a test check order as well
    // as presence.
    std::vector<std::string> heard;
    void Cue(std::string what) { heard.push_back(what); }
    // Event lists name their operation by a string, and this table is where "Cue" is tied to the
    // method. It is static, so it is built once and shared by all recorders.
    const platform::OperationTable* operations() const override {
        static const platform::OperationTable t =
            platform::OperationTable::Builder<CueRecorder>().add("Cue", &CueRecorder::Cue).build();
        return &t;
    }
};

}  // namespace

TEST(PassageReveal, TwoFramesPerLetterThenATapMovesOn) {
    Story s;
    s.load(chapter({line("START", "Duza", "abc", "Next"), line("Next", "Duza", "x", "")}));
    s.control->StartChapter(0);
    PassagScript* start = s.passage("START");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(ChapterScript::currentPassage.get(), start);
    EXPECT_EQ(PassagScript::Instance.get(), start);
    // The first letter is out as soon as the chapter starts, so it is read before any frame runs.
    std::vector<std::string> seen{s.line("START")};
    // With two frames to a letter, "ab" appears at frame 2 and "abc" at frame 4. The last two
    // frames show that the finished text stays as it is.
    for (int f = 0; f < 6; ++f) {
        s.app->runFrame();
        seen.push_back(s.line("START"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "ab", "ab", "abc", "abc", "abc"}));
    EXPECT_FALSE(start->isAnimatingText());
    EXPECT_TRUE(start->isCheckingInput());
    // A tap on a finished line moves on at once.
    s.tap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Next"});
}

TEST(PassageReveal, TapDuringTheRevealShowsTheWholeLineOnceAndTheNextTapMovesOn) {
    Story s;
    s.load(chapter({line("START", "Duza", "Hello there", "Next"), line("Next", "Duza", "x", "")}));
    s.control->StartChapter(0);
    // One letter at the start and one more for every two frames: after six frames 1 + 3 = 4
    // letters, "Hell".
    s.app->runFrames(6);
    EXPECT_EQ(s.line("START"), "Hell");
    s.press();
    EXPECT_EQ(s.line("START"), "Hello there");
    EXPECT_FALSE(s.passage("START")->isAnimatingText());
    // Enough frames for the rest of the reveal, had it kept running. The text must not shrink back
    // to a partial line, and the passage must not move on by itself.
    s.app->runFrames(30);
    EXPECT_EQ(s.line("START"), "Hello there");
    EXPECT_TRUE(s.showing("START"));
    s.tap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Next"});
}

TEST(PassageReveal, EmptyLineEndsAtOnce) {
    Story s;
    s.load(chapter({line("START", "Duza", "", "Next"), line("Next", "Duza", "x", "")}));
    s.control->StartChapter(0);
    // No frame has run yet, so an empty text never enters the reveal. Other tests use empty lines
    // for this reason: their first tap moves on at once.
    EXPECT_FALSE(s.passage("START")->isAnimatingText());
    EXPECT_EQ(s.line("START"), "");
}

TEST(PassageReveal, ArabicGrowsFromTheEndOfTheStoredLine) {
    Story s;
    model::Language::set(model::Language::kArabic);
    s.load(chapter({line("START", "Duza", "abc", "Next"), line("Next", "Duza", "x", "")}));
    s.control->StartChapter(0);
    std::vector<std::string> seen{s.line("START")};
    for (int f = 0; f < 2; ++f) {
        // Each step of two frames adds one letter at the front. The Arabic text is stored in
        // display order, so its last character is the first one read.
        s.app->runFrames(2);
        seen.push_back(s.line("START"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "bc", "abc"}));
}

// A character outside the basic plane is two 16-bit units: it takes two steps and shows
// whole at the second, so the label never holds half of it.
TEST(PassageReveal, CharactersOfTwoUnitsAppearWhole) {
    struct Case {
        bool arabic;
        std::vector<std::string> steps;
    };
    const std::string text = "a\U0001F600b";
    // The text has four units: a, the two halves of the emoji, and b. From the left the second
    // step adds nothing visible, since it reaches just the first half; the third shows the emoji
    // whole. From the right the same happens after b.
    for (const Case& c : {Case{false, {"a", "a", "a\U0001F600", "a\U0001F600b"}},
                          Case{true, {"b", "b", "\U0001F600b", "a\U0001F600b"}}}) {
        Story s;
        model::Language::set(c.arabic ? model::Language::kArabic : model::Language::kEnglish);
        s.load(chapter({line("START", "Duza", text, "")}));
        s.control->StartChapter(0);
        std::vector<std::string> seen{s.line("START")};
        for (int f = 0; f < 3; ++f) {
            s.app->runFrames(2);
            seen.push_back(s.line("START"));
        }
        EXPECT_EQ(seen, c.steps) << (c.arabic ? "arabic" : "left to right");
    }
}

TEST(PassageTaps, IgnoredInTheTopFifthAndUnderEveryOverlay) {
    struct Case {
        const char* why;
        // Points at the static reference the passage consults, so one loop can put the same test
        // panel in the place of each overlay in turn.
        platform::Ref<SceneObject>* panel;  // nullptr: no overlay, tap in the top fifth
    };
    const std::vector<Case> cases = {
        {"top fifth", nullptr},
        {"shop", &PassagScript::shopPanel},
        {"video finished", &PassagScript::videoFinished},
        {"video not finished", &PassagScript::videoNotFinished},
        {"ask to watch", &PassagScript::askTowatchVideo},
        {"drop-down menu", &PassagScript::dropDownMenu},
        {"change room", &PassagScript::changeroom},
    };
    for (const Case& c : cases) {
        Story s;
        // The empty line is finished at once, so a tap that counts would go straight to Next;
        // staying on START means that the tap was ignored.
        s.load(chapter({line("START", "Duza", "", "Next"), line("Next", "Duza", "x", "")}));
        // Overlays belong to the menus; a hidden parent does not matter, the own flag does.
        SceneObject& menus = s.app->scene().createRoot("Menus");
        menus.setActive(false);
        SceneObject& panel = menus.createChild("Panel");
        if (c.panel) *c.panel = &panel;
        s.control->StartChapter(0);
        if (c.panel) {
            s.tap();
        } else {
            // Taps are measured from the top of a screen 1920 high: the fifth ends at 384, so this
            // one lands at 383.
            s.app->tap(540, 1920 * 0.2f - 1);  // just inside the top fifth
        }
        EXPECT_EQ(s.shown(), std::vector<std::string>{"START"}) << c.why;
        if (c.panel) {
            // The same tap works once the panel's own flag is off, which ties the refusal to the
            // overlay and not to the passage.
            panel.setActive(false);
            s.tap();
            EXPECT_EQ(s.shown(), std::vector<std::string>{"Next"}) << c.why << " closed";
        }
    }
}

TEST(PassageTaps, JustBelowTheTopFifthCounts) {
    Story s;
    s.load(chapter({line("START", "Duza", "", "Next"), line("Next", "Duza", "x", "")}));
    s.control->StartChapter(0);
    // The limit is measured from the bottom: 1920 * 0.8 = 1536. The tap below is at 385 from the
    // top, which is 1535 from the bottom and so just under the limit.
    EXPECT_FLOAT_EQ(PassagScript::topLimit, platform::Input::screenSize().y * 0.8f);
    s.app->tap(540, 1920 * 0.2f + 1);
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Next"});
}

TEST(PassageChoices, ShownAtOnceAndEachButtonTakesItsLink) {
    for (int k = 0; k < 3; ++k) {
        Story s;
        StoredChapter c = lakeChapter();
        c.passages[0] = line("START", "Duza", "Hi!", "Ask");
        c.firstPassage = "Ask";
        // Choice 1 normally has a price. Without it, all three buttons can be tested alike, with
        // no gems involved.
        c.passages[1].choices[1].price = 0;
        s.load(c);
        s.control->StartChapter(0);
        PassagScript* ask = s.passage("Ask");
        ASSERT_TRUE(ask->optionsHolder && ask->optionsHolder->activeSelf());
        EXPECT_EQ(s.line("Ask"), "Where now?");
        EXPECT_FALSE(ask->isAnimatingText());
        ASSERT_EQ(ask->options.size(), 3u);
        EXPECT_EQ(ask->options[1]->text, "Take the boat");
        // A tap beside the buttons neither moves on nor chooses.
        s.app->tap(540, 300);
        EXPECT_EQ(s.shown(), std::vector<std::string>{"Ask"});
        ASSERT_TRUE(s.app->click("enChapter1/Ask/Options/Choice" + std::to_string(k)));
        // In the order of the passage's links: button k has to lead to link k.
        const char* targets[] = {"Swim", "Boat", "Stay"};
        EXPECT_EQ(s.shown(), std::vector<std::string>{targets[k]}) << "choice " << k;
    }
}

TEST(PassageChoices, EmptySlotIsAHiddenButton) {
    Story s;
    s.load(chapter({choice("START", "Duza", "Two ways.", {{"Left", 0}, {"Right", 0}}, {"L", "R"}),
                    line("L", "Duza", "l", ""), line("R", "Duza", "r", "")}));
    s.control->StartChapter(0);
    PassagScript* start = s.passage("START");
    // The chapter gives two choices but the passage has three slots. The spare one has no label in
    // options, and its button is there but hidden.
    EXPECT_FALSE(start->options[2]);
    EXPECT_FALSE(s.node("START")->find("Options/Choice2")->activeSelf());
    LogCapture log;
    // Called directly, since a hidden button cannot be clicked: the method itself must refuse an
    // empty slot and leave the passage on screen.
    start->SelectOption2();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});
    EXPECT_TRUE(log.contains("Passage START has no choice 2"));
}

TEST(PassagePricedChoice, TooPoorThenBoughtThenFreeOnTheNextVisit) {
    Story s;
    // The boat costs 3 gems, so the balances below are one too few, exactly enough, and none at
    // all.
    StoredChapter c = lakeChapter();
    c.firstPassage = "Ask";
    s.load(c);
    auto& store = s.app->settings();

    // Too few gems: the passage and the balance stay, nothing is remembered.
    model::Wallet::set(2);
    s.control->StartChapter(0);
    ASSERT_TRUE(s.app->click("enChapter1/Ask/Options/Choice1"));
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Ask"});
    EXPECT_FALSE(store.hasKey("Take the boat"));
    EXPECT_EQ(MainMenuScript::totalGems, 2);

    // Enough gems: the choice is remembered under its label's text and taken.
    model::Wallet::set(3);
    ASSERT_TRUE(s.app->click("enChapter1/Ask/Options/Choice1"));
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Boat"});
    // The key is the label's text itself, not the passage or the slot, so changing the wording of
    // a choice also changes the key under which the purchase is found.
    EXPECT_EQ(store.getInt("Take the boat"), 1);

    // A later visit (a fresh copy): the tag is gone and the choice is free.
    model::Wallet::set(0);
    s.control->StartOverChapter();
    // Lets the old copy leave the scene, so that the lookup by name finds the new one.
    s.app->runFrame();
    SceneObject* button = s.node("Ask")->find("Options/Choice1");
    // Just the label is left: a choice with a price has the tag as its second child.
    EXPECT_EQ(button->childCount(), 1u);
    ASSERT_TRUE(s.app->click("enChapter1/Ask/Options/Choice1"));
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Boat"});
}

TEST(PassagePricedChoice, TreeCarriesThePriceAsTheTagsFirstChild) {
    Story s;
    s.load(lakeChapter());
    s.control->StartChapter(0);
    PassagScript* ask = s.passage("Ask");
    // The label and the price tag are siblings under the button, and the price text is the tag's
    // first child. The selection reads the price by these positions, so their order in the tree
    // matters.
    SceneObject* labelParent = ask->options[1]->object().parent();
    ASSERT_EQ(labelParent->childCount(), 2u);
    auto* price = labelParent->child(1)->child(0)->get<platform::TextLabel>();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text, "3");
    EXPECT_EQ(ask->options[0]->object().parent()->childCount(), 1u);
}

TEST(PassagePricedChoice, PriceThatIsNotANumberMakesTheSelectionDoNothing) {
    // A word, an empty text, a number with words after it, a negative number, and one too large
    // for a 32-bit int. None of them may be read as a price, not even by using the 3 at the start
    // of "3 gems".
    for (const char* bad : {"three", "", "3 gems", "-2", "99999999999"}) {
        Story s;
        StoredChapter c = lakeChapter();
        c.firstPassage = "Ask";
        s.load(c);
        // More than the real price, so the refusal cannot be for lack of gems.
        model::Wallet::set(50);
        s.control->StartChapter(0);
        PassagScript* ask = s.passage("Ask");
        // Changes the tag in the playing copy, because that text is what the selection reads.
        ask->options[1]->object().parent()->child(1)->child(0)->get<platform::TextLabel>()->text = bad;
        LogCapture log;
        ask->SelectOption1();
        EXPECT_EQ(s.shown(), std::vector<std::string>{"Ask"}) << bad;
        EXPECT_FALSE(s.app->settings().hasKey("Take the boat")) << bad;
        EXPECT_TRUE(log.containsSubstring("the price of choice 1 is not a number of gems")) << bad;
    }
}

TEST(PassagePricedChoice, ChoiceThatCannotMoveOnCostsNothing) {
    Story s;
    // The paid choice links to "Nowhere", which is not in the chapter. The target has to be
    // checked before paying, or the gems would be spent with the player still on the same passage.
    s.load(chapter({choice("START", "Duza", "Pay?", {{"Free", 0}, {"Paid", 2}}, {"Free", "Nowhere"}),
                    line("Free", "Duza", "f", "")}));
    // Five gems cover the price of 2, so the missing passage is the one obstacle.
    model::Wallet::set(5);
    s.control->StartChapter(0);
    LogCapture log;
    s.passage("START")->SelectOption1();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});
    EXPECT_FALSE(s.app->settings().hasKey("Paid"));
    EXPECT_TRUE(log.contains("Passage START has no passage for choice 1"));
}

TEST(PassageChapterEnd, LeavingItUnlocksTheNextChapterStoresStartAndSaves) {
    // The first completion and a replay write the same keys (the reward on the first is
    // the wallet's, checked with it).
    for (bool replay : {false, true}) {
        Story s;
        s.load(lakeChapter(), 2);
        auto& store = s.app->settings();
        if (replay) store.setInt("chapterUnlocked3", 1);
        store.setString("lastPlayedPassage2", "Swim");
        // StartOverChapter is called without StartChapter before it, so the current chapter has to
        // be set by hand; the keys checked below are formed from it.
        ChapterControl::currentChapterID = 2;
        s.control->StartOverChapter();
        // SelectOption0 is also the plain continuation of a line without choices, so calling it
        // walks through the chapter without waiting for the reveal.
        s.passage("START")->SelectOption0();
        s.passage("Ask")->SelectOption0();
        s.passage("Swim")->SelectOption0();
        ASSERT_EQ(s.shown(), std::vector<std::string>{"chapterend"});
        s.passage("chapterend")->SelectOption0();
        // Unlock keys carry the zero-based index of the chapter that opens: finishing id 2 writes
        // chapterUnlocked3.
        EXPECT_EQ(store.getInt("chapterUnlocked3"), 1);
        EXPECT_EQ(store.getString("lastPlayedPassage2"), "Start");
        // The changes have been written out by the time the call returns, not left for a later
        // save.
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
}

TEST(PassageChapterEnd, MatchedWithoutRegardToCaseButChoicesOneAndTwoNeverFinish) {
    Story s;
    s.load(chapter({choice("START", "Duza", "End?", {{"Finish", 0}, {"Again", 0}}, {"", "START"}),
                    line("ChapterEnd1", "Narrator", "The end.", "")}));
    s.control->StartChapter(0);
    s.passage("START")->SelectOption1();
    EXPECT_FALSE(s.app->settings().hasKey("chapterUnlocked1"));
    // The second choice links back to START itself, so the same passage is showing again and
    // nothing was unlocked.
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});

    Story t;
    t.load(chapter(
        {line("START", "Duza", "a", "ChapterEnd1"), line("ChapterEnd1", "Narrator", "The end.", "")}));
    t.control->StartChapter(0);
    t.passage("START")->SelectOption0();
    // "ChapterEnd1" differs from "chapterend" in its capitals and in the digit at its end, and
    // leaving it still unlocks the next chapter.
    t.passage("ChapterEnd1")->SelectOption0();
    EXPECT_EQ(t.app->settings().getInt("chapterUnlocked1"), 1);
}

TEST(PassageLinks, MissingLinkKeepsThePassageOnScreen) {
    Story s;
    // Capturing starts before load, because the broken link is first reported while the tree is
    // built; the second message comes when the tap tries to follow it.
    LogCapture log;
    s.load(chapter({line("START", "Duza", "", "Gone"), line("Other", "Duza", "", "")}));
    EXPECT_TRUE(log.contains(
        "Stored chapter enChapter1: passage START links to Gone, which the chapter does not have"));
    s.control->StartChapter(0);
    s.tap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});
    EXPECT_TRUE(log.contains("Passage START has no passage to continue to"));
}

TEST(PassageSceneChange, MovesOnInTheSameActivationUnlessTheTransitionRuns) {
    for (bool transition : {false, true}) {
        Story s;
        s.load(
            chapter({sceneChange("START", {"SCHOOLYARD", "DUZA"}, "Next"), line("Next", "Duza", "x", "")}));
        // The menus as the story sees them, with the transition running or not.
        TransitionMenus& menus = s.app->scene().createRoot("Menus").add<TransitionMenus>();
        menus.running = transition;
        s.control->StartChapter(0);
        // No frame or tap comes between the start and this check, so the move to Next happened
        // inside StartChapter itself. With the transition running, the passage stays current
        // instead.
        EXPECT_EQ(s.shown(), std::vector<std::string>{transition ? "START" : "Next"});
        EXPECT_EQ(ChapterScript::currentPassage.get(), s.passage(transition ? "START" : "Next"));
        // Its line is never shown.
        EXPECT_FALSE(s.node("START")->findChild("SpeechBox")->activeSelf());
    }
}

TEST(PassageChangeRoom, OpensTheChangeRoomAndWaitsForIt) {
    Story s;
    SceneObject& room = s.app->scene().createRoot("ChangeRoom");
    GameControl& control = room.add<GameControl>();
    // The passage reaches the change room through this static instance, so it has to be set before
    // the chapter starts.
    GameControl::Instance = &control;
    StoredPassage dress = line("START", "Narrator", "Time to get ready.", "Next");
    dress.isChangeRoom = true;
    s.load(chapter({dress, line("Next", "Duza", "x", "")}));
    s.control->StartChapter(0);
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});
    // The passage hands itself over as the place to return to. The change room needs this
    // reference to call SelectOption0 on it later.
    EXPECT_EQ(control.nodeToContinueFromAfterChange.get(), s.passage("START"));
    EXPECT_TRUE(GameControl::isDuzaActive);
    // The change room continues the story through the plain continuation.
    s.passage("START")->SelectOption0();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Next"});
}

TEST(PassageCues, StartAndEndListsRunOnActivationAndDeactivation) {
    Story s;
    StoredPassage ring = line("START", "Duza", "", "Next");
    ring.onStart = {"IncomingCall"};
    ring.onDisable = {"StopRinging"};
    s.load(chapter({ring, line("Next", "Duza", "", "")}));
    // The stored lists call the passage's own cue handlers.
    const platform::SceneObject& stored = *s.control->importedChapters.chapters[0];
    const PassagScript* storedStart = stored.findChild("START")->get<PassagScript>();
    // A fatal check, because the next lines read the first entry of the list.
    ASSERT_EQ(storedStart->OnStartEvent.actions.size(), 1u);
    EXPECT_EQ(storedStart->OnStartEvent.actions[0].operation, "IncomingCall");
    EXPECT_EQ(storedStart->OnStartEvent.actions[0].target.get(), storedStart);
    EXPECT_EQ(storedStart->OnDisableEvent.actions[0].operation, "StopRinging");

    // The copy's lists point at the copy, and run when the passage shows and when it goes.
    s.control->StartChapter(0);
    PassagScript* start = s.passage("START");
    // Copying the tree has to redirect the target as well. If it still pointed at the stored
    // passage, a cue would run on a node that is not the one playing.
    EXPECT_EQ(start->OnStartEvent.actions[0].target.get(), start);
    // The recorder and its entries are added while Next is still hidden, so its first activation
    // already finds them in the lists.
    CueRecorder& rec = s.node("Next")->add<CueRecorder>();
    PassagScript* next = s.passage("Next");
    next->OnStartEvent.add(rec, "Cue", std::string("start"));
    next->OnDisableEvent.add(rec, "Cue", std::string("end"));
    s.tap();
    EXPECT_EQ(rec.heard, std::vector<std::string>{"start"});
    // Hides the node directly: the end list runs on deactivation however it comes about, not just
    // when a tap moves the story on.
    s.node("Next")->setActive(false);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"start", "end"}));
}
