// The story and the menus as a player meets them: the game started from the loading scene
// with the recording host, chapters written in the test put into the chapter controller's
// first slot, and every step a tap on a control on screen. Faults that sit between two
// subsystems (the change room's start and the music, the home button and the drop-down,
// one passage's end list and the next one's start list) only show here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "audio/audio_manager.h"
#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "game/player_driver.h"
#include "host/native_ad_control.h"
#include "menu/main_menu_script.h"
#include "model/chapter_catalogue.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/audio_channel.h"
#include "platform/host_transport.h"
#include "platform/text.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using audio::AudioManager;
using game::buildLoadingScene;
using game::buildMainScene;
using game::GameOptions;
using game::PlayerDriver;
using host::NativeADControl;
using menu::MainMenuScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::ChapterScript;
using story::PassagScript;
using story::StoredChapter;
using story::StoredPassage;

using namespace platform;

namespace {

// Counts the drawn frames of the main scene that show an object of a given name (or
// anything under it).
class FrameWatcher : public FrameRenderer {
  public:
    explicit FrameWatcher(std::string name) : name_(std::move(name)) {}
    void drawFrame(const Scene&, const std::vector<DrawItem>& items) override {
        if (Application::current()->activeSceneName() != "mainScene") return;
        ++frames;
        for (const DrawItem& item : items)
            for (const SceneObject* o = item.object; o; o = o->parent())
                if (o->name() == name_) {
                    ++showing;
                    return;
                }
    }
    int frames = 0;
    int showing = 0;

  private:
    std::string name_;
};

struct Game {
    std::unique_ptr<Application> app;
    RecordingHostTransport* host = nullptr;
    GameOptions options;
    std::ostringstream transcript;
    std::unique_ptr<PlayerDriver> player;

    // A game on a data folder of its own ("" keeps the store in memory); `seed` writes the
    // store before the game starts.
    explicit Game(const std::string& dataDir = "", const std::function<void(SettingsStore&)>& seed = {},
                  FrameRenderer* renderer = nullptr) {
        app = makeTestApp(dataDir);
        auto recording = std::make_unique<RecordingHostTransport>();
        host = recording.get();
        app->setHost(std::move(recording));
        if (seed) seed(app->settings());
        if (renderer) app->setRenderer(renderer);
        app->registerScene("loadingScene", buildLoadingScene);
        app->registerScene("mainScene", buildMainScene);
        app->loadScene("loadingScene");
        player = std::make_unique<PlayerDriver>(*app, options, transcript);
    }

    MainMenuScript& menu() const { return *MainMenuScript::Instance; }
    AudioManager& audio() const { return *AudioManager::Instance; }

    // Puts a chapter into the first slot, where the chapter 1 card finds it.
    void loadChapter(const StoredChapter& c) {
        ChapterControl::Instance->importedChapters.chapters[0] = buildChapterTree(c);
    }
    // Opens chapter 1 from the main menu and waits for the story view.
    void openChapter() {
        ASSERT_EQ(player->openChapter(0), 0) << player->error();
        app->runFor(2);
        ASSERT_TRUE(menu().gameMenu->activeSelf());
    }
    PassagScript* shown() const { return ChapterScript::currentPassage.get(); }
    std::string shownName() const { return shown() ? shown()->object().name() : "<none>"; }
    std::string line() const {
        PassagScript* p = shown();
        return p && p->contentDisplay ? p->contentDisplay->text : "<no line>";
    }
    // A tap in the middle of the story view.
    void tap() { app->tap(540, 1000); }
    // Reads the line to its end, then taps on.
    void readOn() {
        app->runFor(3);
        tap();
    }
};

StoredPassage line(std::string name, std::string text, std::string next,
                   std::vector<std::string> onStart = {}, std::vector<std::string> onDisable = {}) {
    StoredPassage p;
    p.name = std::move(name);
    p.charName = "Narrator";
    p.text = std::move(text);
    p.emotion = "NORMAL";
    if (!next.empty()) p.links = {std::move(next)};
    p.onStart = std::move(onStart);
    p.onDisable = std::move(onDisable);
    return p;
}

StoredChapter chapter(std::vector<StoredPassage> passages, bool arabic = false) {
    StoredChapter c;
    c.rootName = "enChapter1";
    c.firstPassage = "START";
    c.arabic = arabic;
    c.passages = std::move(passages);
    return c;
}

// What the story tool bakes for a call tag: the sound when the passage shows, the ringing
// stopped when the player leaves it.
StoredPassage call(std::string name, std::string cue, std::string text, std::string next) {
    return line(std::move(name), std::move(text), std::move(next), {std::move(cue)}, {"StopRinging"});
}

}  // namespace

// ---- music ----

TEST(MainSceneMusic, TheMainMenuPlaysItsMusicOnEveryStartAndAgainAfterTheSoundIsToggled) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "music-every-start";
    std::filesystem::remove_all(dir);
    auto toggle = [](Game& g) {
        ASSERT_TRUE(g.player->press("MusicToggle")) << g.player->error();
        g.app->runFrames(2);
    };
    // Two starts with sound on, over the same store (the second reads the first's save).
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Game g(dir.string());
        ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
        AudioChannel& music = *g.audio().musicAsrc;
        ASSERT_NE(g.audio().mainMenuAudio, nullptr);
        EXPECT_EQ(music.clip(), g.audio().mainMenuAudio);
        EXPECT_TRUE(music.isPlaying());

        ASSERT_TRUE(g.player->press("ShowSettingsMenu")) << g.player->error();
        g.app->runFrames(30);
        toggle(g);
        EXPECT_FALSE(music.isPlaying());
        EXPECT_EQ(g.app->settings().getInt("musicOn"), 1);
        toggle(g);
        EXPECT_EQ(g.app->settings().getInt("musicOn"), 0);
        EXPECT_EQ(music.clip(), g.audio().mainMenuAudio);
        EXPECT_TRUE(music.isPlaying());
        g.app->settings().save();
    }
    // A start with sound off is silent; switching it on at the menus brings the menu's music.
    Game g(dir.string(), [](SettingsStore& s) { s.setInt("musicOn", 1); });
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    AudioChannel& music = *g.audio().musicAsrc;
    EXPECT_FALSE(music.isPlaying());
    ASSERT_TRUE(g.player->press("ShowSettingsMenu")) << g.player->error();
    g.app->runFrames(30);
    toggle(g);
    EXPECT_EQ(music.clip(), g.audio().mainMenuAudio);
    EXPECT_TRUE(music.isPlaying());
}

// ---- the line of a passage shown again ----

TEST(PassageShownAgain, TypesItsLineIntoAnEmptyLabelInBothDirections) {
    struct Case {
        const char* lang;
        bool arabic;
        std::string text;
    };
    // The Arabic line is stored in display order and grows from its end.
    for (const Case& c :
         {Case{"", false, "The radio plays our song."}, Case{"ar", true, "ﺎﻨﺘﻴﻨﻏﺃ ﻮﻳﺩﺍﺮﻟﺍ ﻊﻳﺬﻳ"}}) {
        SCOPED_TRACE(c.arabic ? "right to left" : "left to right");
        Game g;
        ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
        ASSERT_TRUE(g.player->chooseLanguage(c.lang)) << g.player->error();
        ASSERT_EQ(PassagScript::isArabic, c.arabic);
        StoredPassage ask = line("Ask", "Again?", "");
        ask.charName = "Duza";
        ask.isChoice = true;
        ask.choices = {{"Listen again?", 0}, {"Go on", 0}};
        ask.links = {"START", "chapterend"};
        g.loadChapter(
            chapter({line("START", c.text, "Ask"), ask, line("chapterend", "The end.", "")}, c.arabic));
        g.player->toMainMenu();
        g.openChapter();

        // The first showing has typed its line while the story view came up.
        for (int visit = 1; visit <= 3; ++visit) {
            SCOPED_TRACE("visit " + std::to_string(visit));
            ASSERT_EQ(g.shownName(), "START");
            if (visit > 1) {
                // Part of the way through, the label holds the start of the line (the end,
                // in Arabic) and nothing else.
                g.app->runFrames(6);
                const std::u16string whole = text::toUtf16(c.text);
                const std::u16string shown = text::toUtf16(g.line());
                ASSERT_FALSE(shown.empty());
                ASSERT_LT(shown.size(), whole.size());
                EXPECT_EQ(
                    c.arabic ? whole.substr(whole.size() - shown.size()) : whole.substr(0, shown.size()),
                    shown);
                g.app->runFor(3);
            }
            EXPECT_EQ(g.line(), c.text);
            g.tap();
            ASSERT_EQ(g.shownName(), "Ask");
            ASSERT_TRUE(g.app->click("enChapter1/Ask/Options/Choice0"));
        }
        ASSERT_EQ(g.shownName(), "START");
        g.tap();  // a tap during the reveal completes the line, once
        EXPECT_EQ(g.line(), c.text);
    }
}

// ---- call sounds and the phone's vibration ----

TEST(CallPassages, ASecondCallRightAfterTheFirstRingsAndTheRingStopsAfterTheLast) {
    Game g;
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    g.loadChapter(
        chapter({call("START", "IncomingCall", "The phone rings.", "again"),
                 call("again", "IncomingCall", "It rings again!", "door"),
                 call("door", "Knocking", "Someone knocks.", "quiet"), line("quiet", "Silence.", "")}));
    g.openChapter();
    AudioChannel& ringing = *g.audio().ringingAsrc;
    struct Step {
        const char* passage;
        bool rings;
        AudioClipRef clip;
    };
    for (const Step& s :
         {Step{"START", true, g.audio().ringingSound}, Step{"again", true, g.audio().ringingSound},
          Step{"door", true, g.audio().knockingSound}, Step{"quiet", false, nullptr}}) {
        SCOPED_TRACE(s.passage);
        ASSERT_EQ(g.shownName(), s.passage);
        g.app->runFrames(2);
        EXPECT_EQ(ringing.isPlaying(), s.rings);
        if (s.rings) {
            EXPECT_EQ(ringing.clip(), s.clip);
        }
        g.readOn();
    }
}

TEST(CallPassages, AnIncomingCallVibratesThePhoneThroughItsAnimationAtEveryShowing) {
    Game g;
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    StoredPassage ask = line("Ask", "Answer?", "");
    ask.charName = "Duza";
    ask.isChoice = true;
    ask.choices = {{"Let it ring", 0}, {"Answer", 0}};
    ask.links = {"START", "door"};
    g.loadChapter(
        chapter({call("START", "IncomingCall", "The phone rings.", "Ask"), ask,
                 call("door", "Knocking", "Someone knocks.", "quiet"), line("quiet", "Silence.", "")}));
    LogCapture log;
    g.openChapter();
    EXPECT_EQ(g.host->count("Vibrate"), 1);
    EXPECT_EQ(g.host->lastArgument("Vibrate"), std::optional<std::string>(""));
    EXPECT_EQ(log.count("Vibrate kroz anim  ispod"), 1);

    g.readOn();
    ASSERT_EQ(g.shownName(), "Ask");
    ASSERT_TRUE(g.app->click("enChapter1/Ask/Options/Choice0"));  // the call again
    g.app->runFrames(2);
    EXPECT_EQ(g.host->count("Vibrate"), 2);

    g.readOn();
    ASSERT_TRUE(g.app->click("enChapter1/Ask/Options/Choice1"));  // a knock does not vibrate
    g.app->runFor(1);
    ASSERT_EQ(g.shownName(), "door");
    EXPECT_EQ(g.host->count("Vibrate"), 2);
}

// ---- the chapter row ----

TEST(ChapterRow, TurningTheRowFlipsAPageAndNoArrowLeadsOffItsEnds) {
    Game g;
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    ASSERT_TRUE(g.player->press("ShowChaptersMenu")) << g.player->error();
    g.app->runFrames(5);
    AudioChannel& effects = *g.audio().effectsAsrc;
    const auto& flips = g.audio().flipSnds;
    ASSERT_FALSE(flips.empty());
    auto isFlip = [&](const AudioClipRef& c) {
        return std::find(flips.begin(), flips.end(), c) != flips.end();
    };
    ASSERT_EQ(g.menu().vrednostmax, 0);
    EXPECT_EQ(g.player->findControl("MoveRight"), nullptr) << "no arrow to the left of the first card";

    for (const char* arrow : {"MoveLeft", "MoveRight"}) {
        SCOPED_TRACE(arrow);
        int before = effects.oneShotCount();
        ASSERT_TRUE(g.player->press(arrow)) << g.player->error();
        g.app->runFrames(30);
        EXPECT_EQ(effects.oneShotCount(), before + 2);  // the button's click and the flip
        EXPECT_TRUE(isFlip(effects.lastOneShot()));
    }
}

// A swipe across the row turns it by one card whichever card it ends nearer, a short drag
// snaps back, and a long swipe the other way comes back; the card brought into view is
// refreshed (chapter 2 waits with a countdown), and at the last card there is no arrow to
// the right.
TEST(ChapterRow, ASwipeTurnsItByACardAndTheArrowsStopAtItsEnds) {
    Game g("", [](SettingsStore& s) {
        model::Progress(s).setChapterUnlocked(1);
        model::ChapterCatalogue::startUnlockTimer(1, TimeSpan::fromHms(1, 0, 0));
    });
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    ASSERT_TRUE(g.player->press("ShowChaptersMenu")) << g.player->error();
    g.app->runFrames(5);
    MainMenuScript& m = g.menu();
    ASSERT_EQ(m.vrednostmax, 1) << "the newest unlocked chapter is in view";
    auto settle = [&] { g.app->runFor(0.6); };
    auto cardInView = [&] {
        // The card whose middle is nearest the middle of the screen.
        int best = -1;
        float nearest = 1e9f;
        for (std::size_t i = 0; i < m.chapterButtons.size(); ++i) {
            float d = std::fabs(m.chapterButtons[i]->canvasRect().center().x - kCanvasWidth / 2);
            if (d < nearest) nearest = d, best = static_cast<int>(i);
        }
        return best;
    };
    g.app->swipe({700, 960}, {660, 960});  // a short way: a drag, not a swipe
    settle();
    EXPECT_EQ(m.vrednostmax, 1);
    EXPECT_EQ(cardInView(), 1);
    g.app->swipe({380, 960}, {700, 960});  // to the right: the card before
    settle();
    EXPECT_EQ(m.vrednostmax, 0);
    EXPECT_EQ(cardInView(), 0);
    EXPECT_FALSE(m.previousArrow->activeSelf());
    g.app->swipe({800, 960}, {200, 960});
    settle();
    EXPECT_EQ(m.vrednostmax, 1);
    EXPECT_EQ(cardInView(), 1);
    EXPECT_TRUE(m.chapterButtons[1]->findChild("Timer")->activeSelf()) << "the card in view was refreshed";
    EXPECT_TRUE(m.previousArrow->activeSelf());

    const int last = static_cast<int>(m.chapterButtons.size()) - 1;
    for (int i = 0; i < 2 * last && m.vrednostmax < last; ++i) {
        ASSERT_TRUE(g.player->press("MoveLeft")) << g.player->error();
        settle();
    }
    ASSERT_EQ(m.vrednostmax, last);
    EXPECT_EQ(cardInView(), last);
    EXPECT_EQ(g.player->findControl("MoveLeft"), nullptr) << "no arrow to the right of the last card";
    g.app->swipe({800, 960}, {200, 960});  // nothing after the last card
    settle();
    EXPECT_EQ(m.vrednostmax, last);
    EXPECT_EQ(cardInView(), last);
}

// ---- going home from the drop-down ----

TEST(DropdownMenu, GoingHomeClosesItSoTheStoryTakesTapsAfterContinuing) {
    Game g("", [](SettingsStore& s) { s.setString("lastPlayedPassage0", "a"); });
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    g.loadChapter(chapter({line("START", "First.", "a"), line("a", "Second.", "b"), line("b", "Third.", "c"),
                           line("c", "Fourth.", "")}));
    g.openChapter();
    ASSERT_EQ(g.shownName(), "a");

    ASSERT_TRUE(g.player->press("ToggleDropdownMenu")) << g.player->error();
    g.app->runFrames(5);
    ASSERT_TRUE(g.menu().dropdownMenu->activeSelf());
    ASSERT_TRUE(g.player->press("GoHome")) << g.player->error();
    g.app->runFor(2);
    EXPECT_FALSE(g.menu().dropdownMenu->activeSelf());

    ASSERT_TRUE(g.player->press("TapChapterEntry", Arg(0))) << g.player->error();
    g.app->runFrames(5);
    ASSERT_TRUE(g.player->press("ContinueChapter")) << g.player->error();
    g.app->runFor(2);
    ASSERT_TRUE(g.menu().gameMenu->activeSelf());
    ASSERT_EQ(g.shownName(), "a");
    g.readOn();
    EXPECT_EQ(g.shownName(), "b");
}

// ---- the daily reward panel ----

TEST(DailyRewardPanel, NoDrawnFrameOfTheStartShowsItAndTheWalletStaysAsItWas) {
    FrameWatcher watcher("DailyRewardPanel");
    Game g("", {}, &watcher);
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    g.app->runFor(2);
    EXPECT_GT(watcher.frames, 60);
    EXPECT_EQ(watcher.showing, 0);
    EXPECT_FALSE(g.menu().dailyRewardPanel);  // it was there and is gone
    EXPECT_EQ(MainMenuScript::totalGems, 5);
}

// ---- the shop's ad slot ----

TEST(ShopAdSlot, StopsAskingTheHostForANativeAdOnceTheShopIsClosed) {
    Game g;
    ASSERT_TRUE(g.player->throughLoadingScene()) << g.player->error();
    ASSERT_TRUE(g.player->press("ShowShopPanel")) << g.player->error();
    g.app->runFor(2);  // the shop's video button and ad slot are set up a moment after it opens
    SceneObject* shop = g.menu().shopPanel.get();
    ASSERT_TRUE(NativeADControl::shopMenuAd && NativeADControl::shopMenuAd->object().activeInScene());

    // A tap on the promotion opens its store page and starts the checks for a native ad.
    ASSERT_TRUE(g.player->press("AdOnClick", std::nullopt, shop)) << g.player->error();
    EXPECT_EQ(g.host->count("OpenStore"), 1);
    int asked = g.host->count("IsNativeAdLoaded");
    g.app->runFor(6.5);
    EXPECT_GE(g.host->count("IsNativeAdLoaded"), asked + 3);  // every 2 s while the shop is open

    ASSERT_TRUE(g.player->press("CloseShopPanel", std::nullopt, shop)) << g.player->error();
    g.app->runFor(3);  // the check already waiting finds the shop closed
    asked = g.host->count("IsNativeAdLoaded");
    g.app->runFor(20);
    EXPECT_EQ(g.host->count("IsNativeAdLoaded"), asked);
}
