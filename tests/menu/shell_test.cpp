// The menu shell: first start, the rate prompt cycle, the back key's order, the story view
// and going home, the splash overlay and the scene-change transition, the debug tools.

#include <gtest/gtest.h>

#include "changeroom/game_control.h"
#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/animator.h"
#include "platform/system.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "support/log_capture.h"

using changeroom::GameControl;
using menu::MainMenuScript;
using story::ChapterScript;
using story::PassagScript;

using platform::SceneObject;

// The fixture's constructor makes the first start, and each start() is one more over the same
// store. The stored count runs 1, 2 and then back to 0 on the start that shows the prompt.
TEST(MenuShell, FirstStartThenTheRatePromptOnEveryThirdStart) {
    MenuScene s;
    EXPECT_EQ(s.wallet(), "5");
    EXPECT_EQ(s.store().getInt("gems"), 5);
    // The opening gems and the start count must be saved by the start itself, so that closing the
    // game at once loses neither.
    EXPECT_FALSE(s.store().hasUnsavedChanges());
    EXPECT_EQ(s.store().getInt("numberOfStarts"), 1);
    EXPECT_TRUE(s.shows("MainMenu"));
    EXPECT_TRUE(s.shows("MainMenu/FlareEffect"));
    EXPECT_FALSE(s.shows("RateMenu"));
    EXPECT_FALSE(s.shows("ChapterMenu"));
    EXPECT_FALSE(s.shows("GameMenu"));
    EXPECT_FALSE(s.shows("Splash"));

    s.start();
    EXPECT_EQ(s.store().getInt("numberOfStarts"), 2);
    EXPECT_FALSE(s.shows("RateMenu"));
    s.start();
    EXPECT_EQ(s.store().getInt("numberOfStarts"), 0);
    EXPECT_TRUE(s.shows("RateMenu"));
    EXPECT_FALSE(s.shows("MainMenu/FlareEffect"));
    // The prompt was left unanswered, yet counting simply goes on from 0: these two starts make 1
    // and 2, and the next one asks again.
    s.start();
    s.start();
    EXPECT_FALSE(s.shows("RateMenu"));
    s.start();
    ASSERT_TRUE(s.shows("RateMenu"));

    // "Never": the prompt goes for good, and the starts are no longer counted.
    ASSERT_TRUE(s.click("RateMenu/Card/Never"));
    EXPECT_FALSE(s.shows("RateMenu"));
    EXPECT_TRUE(s.shows("MainMenu/FlareEffect"));
    EXPECT_EQ(s.store().getInt("rated"), 1);
    // Four starts are more than a full cycle of three, so a count still running would bring the
    // prompt up within this loop.
    for (int i = 0; i < 4; ++i) {
        s.start();
        EXPECT_FALSE(s.shows("RateMenu"));
    }
    EXPECT_EQ(s.store().getInt("numberOfStarts"), 0);
}

// A stored count of 2 is the value from which the next start would ask. The rated flag has to win
// over it and also leave the number as it was.
TEST(MenuShell, RatedPlayersKeepTheirCount) {
    MenuScene s([](platform::SettingsStore& st) {
        st.setInt("rated", 1);
        st.setInt("numberOfStarts", 2);
    });
    EXPECT_EQ(s.store().getInt("numberOfStarts"), 2);
    EXPECT_FALSE(s.shows("RateMenu"));
}

TEST(MenuShell, MenuButtonsSwitchPanels) {
    MenuScene s;
    ASSERT_TRUE(s.click("MainMenu/Play"));
    EXPECT_TRUE(s.shows("ChapterMenu"));
    EXPECT_FALSE(s.shows("MainMenu/FlareEffect"));
    EXPECT_FALSE(s.shows("MainMenu/MainMenuEffect"));
    ASSERT_TRUE(s.click("ChapterMenu/Close"));
    EXPECT_FALSE(s.shows("ChapterMenu"));
    EXPECT_TRUE(s.shows("MainMenu/FlareEffect"));

    ASSERT_TRUE(s.click("MainMenu/Settings"));
    EXPECT_TRUE(s.shows("SettingsMenu"));
    EXPECT_FALSE(s.shows("GemDisplayHolder"));
    // Opening the settings moves two animators to "Main", the panel's own and the main menu's.
    // Closing must send the main menu back to "Normal", or it would stay in its settings pose.
    EXPECT_EQ(s.obj("SettingsMenu")->get<platform::Animator>()->currentStateName(), "Main");
    EXPECT_EQ(s.obj("MainMenu")->get<platform::Animator>()->currentStateName(), "Main");
    s.app->pressBack();
    s.app->runFrame();
    EXPECT_FALSE(s.shows("SettingsMenu"));
    EXPECT_TRUE(s.shows("GemDisplayHolder"));
    EXPECT_EQ(s.obj("MainMenu")->get<platform::Animator>()->currentStateName(), "Normal");

    ASSERT_TRUE(s.click("MainMenu/Shop"));
    EXPECT_TRUE(s.shows("ShopPanel"));
    ASSERT_TRUE(s.click("ShopPanel/Card/Close"));
    EXPECT_FALSE(s.shows("ShopPanel"));
    EXPECT_TRUE(s.shows("MainMenu/FlareEffect"));
}

// One back press with several things showing closes only the first of them in the order.
TEST(MenuShell, BackKeyClosesTheFirstMatchInOrder) {
    struct Case {
        const char* why;
        std::vector<const char*> showing;  // paths shown before the press
        const char* closes;                // the one hidden by the press
    };
    // From the social reward row on, the panel left open in one row is the one closed in the next,
    // apart from the two rows for panels inside the settings. The pairs therefore chain into one
    // order down to the rate prompt, and a panel added to the back key's order needs a row on each
    // side of it.
    const Case cases[] = {
        {"drop-down before the shop", {"GameMenu/DropdownMenu", "ShopPanel"}, "GameMenu/DropdownMenu"},
        {"a panel hidden only through its parent still counts",
         {"GameMenu/DropdownMenu"},
         "GameMenu/DropdownMenu"},
        {"ask-to-watch before the timer panel", {"AskToWatchVideo", "TimerPanel"}, "AskToWatchVideo"},
        {"social reward before bought gems",
         {"AfterRateOrLikeReward", "GemsBoughtPopup"},
         "AfterRateOrLikeReward"},
        {"bought gems before the timer panel", {"GemsBoughtPopup", "TimerPanel"}, "GemsBoughtPopup"},
        {"timer panel before video finished", {"TimerPanel", "VideoFinished"}, "TimerPanel"},
        {"video finished before not finished", {"VideoFinished", "VideoNotFinished"}, "VideoFinished"},
        {"video not finished before chapter done",
         {"VideoNotFinished", "ChapterDoneMenu"},
         "VideoNotFinished"},
        {"chapter done before the shop", {"ChapterDoneMenu", "ShopPanel"}, "ChapterDoneMenu"},
        {"shop before the options panel", {"ShopPanel", "OptionsPanel"}, "ShopPanel"},
        {"options panel before settings", {"OptionsPanel", "SettingsMenu"}, "OptionsPanel"},
        {"languages inside settings",
         {"SettingsMenu", "SettingsMenu/LanguagesMenu"},
         "SettingsMenu/LanguagesMenu"},
        {"information inside settings", {"SettingsMenu", "SettingsMenu/InfoMenu"}, "SettingsMenu/InfoMenu"},
        {"settings before the chapter menu", {"SettingsMenu", "ChapterMenu"}, "SettingsMenu"},
        {"chapter menu before the rate prompt", {"ChapterMenu", "RateMenu"}, "ChapterMenu"},
        {"rate prompt last of the panels", {"RateMenu"}, "RateMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new scene for each row keeps panels left open by one case from catching the next
        // case's press.
        MenuScene s;
        // Panels are switched on directly because normal play could not bring up every pair.
        // shows() reads an object's own flag, not its parents', which is why the drop-down counts
        // here under a hidden GameMenu.
        for (const char* p : c.showing) s.obj(p)->setActive(true);
        s.app->pressBack();
        s.app->runFrame();
        EXPECT_FALSE(s.shows(c.closes));
        for (const char* p : c.showing) {
            if (std::string(p) != c.closes) {
                EXPECT_TRUE(s.shows(p)) << p;
            }
        }
        // A press that closed a panel is used up and must not open the exit prompt as well.
        EXPECT_FALSE(s.shows("ExitMenu"));
    }
}

TEST(MenuShell, BackKeyOnTheBareMenuTogglesTheExitPrompt) {
    MenuScene s;
    s.app->pressBack();
    s.app->runFrame();
    EXPECT_TRUE(s.shows("ExitMenu"));
    s.app->pressBack();
    s.app->runFrame();
    EXPECT_FALSE(s.shows("ExitMenu"));
    // The second press closed the prompt, so a third is needed before Yes can be clicked. Quitting
    // is recorded as a request, which lets the test read it afterwards.
    s.app->pressBack();
    s.app->runFrame();
    ASSERT_TRUE(s.click("ExitMenu/Card/Yes"));
    EXPECT_TRUE(platform::System::quitRequested());
}

// The order table checks just which panel closes. Here the back key must also restore both effects
// that Play hid, as the Close button does for the flare.
TEST(MenuShell, BackKeyClosingTheChapterMenuBringsTheEffectsBack) {
    MenuScene s;
    ASSERT_TRUE(s.click("MainMenu/Play"));
    s.app->pressBack();
    s.app->runFrame();
    EXPECT_FALSE(s.shows("ChapterMenu"));
    EXPECT_TRUE(s.shows("MainMenu/FlareEffect"));
    EXPECT_TRUE(s.shows("MainMenu/MainMenuEffect"));
}

TEST(MenuShell, GoingHomeFromTheStoryViewEndsOnTheChapterMenu) {
    MenuScene s;
    s.menu->StartStory();  // as the chapter controller does 1.5 s after a chapter starts
    EXPECT_TRUE(s.shows("GameMenu"));
    for (const char* p : {"MainMenu", "ChapterMenu", "SettingsMenu", "ShopPanel", "OptionsPanel"})
        EXPECT_FALSE(s.shows(p)) << p;
    platform::Camera* cam = s.app->scene().mainCamera();
    // Moved sideways as a story would leave it; going home has to bring x back to 0 while z stays
    // at -10.
    cam->object().setWorldPosition({2.5f, 0, -10});
    s.store().setString("lastPlayedPassage0", "P7");  // progress not yet saved

    s.app->pressBack();
    s.app->runFrame();
    EXPECT_FALSE(s.shows("GameMenu"));
    EXPECT_TRUE(s.shows("MainMenu"));
    EXPECT_TRUE(s.shows("ChapterMenu"));
    EXPECT_FALSE(s.shows("MainMenu/FlareEffect"));
    EXPECT_FALSE(s.shows("MainMenu/MainMenuEffect"));
    // The first entry offers Play and the second still shows its lock.
    EXPECT_EQ(s.state(0), "P");  // the catalogue was refreshed
    EXPECT_EQ(s.state(1), "L");
    EXPECT_FALSE(s.store().hasUnsavedChanges());
    EXPECT_EQ(cam->object().worldPosition(), (platform::Vec3{0, 0, -10}));
    EXPECT_TRUE(s.shows("Splash"));
    EXPECT_EQ(s.menu->splashAnimator->currentStateName(), "LogoDemoEnd");
    s.app->runFor(1.5);
    EXPECT_FALSE(s.shows("Splash"));
    EXPECT_TRUE(s.shows("ChapterMenu"));
}

TEST(MenuShell, BackKeyInTheChangeRoomContinuesTheStory) {
    MenuScene s;
    GameControl* room = GameControl::Instance.get();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->changeRoom);
    s.menu->StartStory();
    s.app->runFrame();

    // The drop-down's "Dress up" opens the room over the passage on screen.
    ASSERT_TRUE(s.click("GameMenu/MenuButton"));
    ASSERT_TRUE(s.click("GameMenu/DropdownMenu/ChangeRoomButton"));
    EXPECT_TRUE(room->changeRoom->activeSelf());
    EXPECT_FALSE(s.shows("GameMenu/DropdownMenu"));
    // The room was opened from the drop-down and not by a passage, so there is no node to go on
    // from and closing it must leave the story where it was.
    EXPECT_FALSE(room->nodeToContinueFromAfterChange);
    // Hidden by hand so that the check after the press can tell that closing the room shows the
    // button again.
    s.obj("GameMenu/DropdownMenu/ChangeRoomButton")->setActive(false);

    s.app->pressBack();
    s.app->runFrame();
    EXPECT_FALSE(room->changeRoom->activeSelf());
    EXPECT_TRUE(s.shows("GameMenu"));  // still in the story
    EXPECT_FALSE(s.shows("ChapterMenu"));
    EXPECT_TRUE(s.shows("GameMenu/DropdownMenu/ChangeRoomButton"));

    s.app->pressBack();  // the room closed: the next press goes home
    s.app->runFrame();
    EXPECT_FALSE(s.shows("GameMenu"));
    EXPECT_TRUE(s.shows("ChapterMenu"));
}

namespace {
// A passage on screen and the one after it, for the transition to hand over.
struct TwoPassages {
    // Plain pointers into a tree that the scene owns from addRoot on. They are valid until that
    // tree is destroyed or the scene is loaded again.
    SceneObject* root;
    SceneObject* first;
    SceneObject* next;
    explicit TwoPassages(MenuScene& s) {
        auto tree = std::make_unique<SceneObject>("TestChapter");
        first = &tree->createChild("P1");
        next = &tree->createChild("P2");
        auto& p = first->add<PassagScript>();
        p.setEnabled(false);  // only its links matter here
        p.linkRefs.emplace_back(next);
        // Starts hidden, so that seeing it active later proves the hand-over took place.
        next->setActive(false);
        // The transition finds the passage to leave, and through its link the one to show, by way
        // of this static pointer. It points into the tree as well and does not keep it alive.
        ChapterScript::currentPassage = &p;
        root = &s.app->scene().addRoot(std::move(tree));
    }
};
}  // namespace

// The transition has two halves of about 1.5 s: the splash covers the stage until ShowAd runs,
// then its end clip plays until the next passage appears. The waits stop at 1.51, 2.96 and 3.06 s,
// just after the first change and on either side of the second.
TEST(MenuShell, SceneChangeTransitionHandsOverAfterThreeSeconds) {
    MenuScene s;
    s.menu->StartStory();
    TwoPassages story(s);
    s.menu->ShowSplashForAd();
    EXPECT_TRUE(MainMenuScript::showingAd);
    EXPECT_FALSE(story.first->activeSelf());
    EXPECT_TRUE(s.shows("Splash"));
    EXPECT_EQ(s.menu->splashAnimator->currentStateName(), "LogoDemoStart");
    EXPECT_TRUE(s.menu->isInvoking("ShowAd"));

    s.app->runFor(1.51);
    EXPECT_FALSE(s.menu->isInvoking("ShowAd"));
    EXPECT_EQ(s.menu->splashAnimator->currentStateName(), "LogoDemoEnd");
    // The flag must hold through both halves; it drops only when the splash is hidden and the next
    // passage takes over.
    EXPECT_TRUE(MainMenuScript::showingAd);
    s.app->runFor(1.45);
    EXPECT_TRUE(s.shows("Splash"));
    EXPECT_FALSE(story.next->activeSelf());
    s.app->runFor(0.1);
    EXPECT_FALSE(MainMenuScript::showingAd);
    EXPECT_FALSE(s.shows("Splash"));
    EXPECT_TRUE(story.next->activeSelf());
}

// Going home while a transition runs ends it: its remaining steps would change the stage
// and music on the menus, cut the home splash short, or show a passage of the next chapter.
TEST(MenuShell, GoingHomeEndsARunningTransition) {
    // At 1.0 s ShowAd is still waiting to run; at 2.0 s it has run and HideSplashForAd is the step
    // left over. Going home has to cancel whichever is pending.
    for (double homeAt : {1.0, 2.0}) {
        SCOPED_TRACE(homeAt);
        MenuScene s;
        s.menu->StartStory();
        TwoPassages story(s);
        s.menu->ShowSplashForAd();
        s.app->runFor(homeAt);
        s.app->pressBack();
        s.app->runFrame();
        story.root->destroy();  // as closing the chapter does
        ASSERT_TRUE(s.shows("ChapterMenu"));
        EXPECT_FALSE(s.menu->isInvoking("ShowAd"));
        EXPECT_FALSE(s.menu->isInvoking("HideSplashForAd"));
        // With home at 2.0 s, a leftover hide would fall due at about 3.0 s, one second into the
        // home splash, and this check at 1.4 s would find it gone. The further 0.2 s passes the
        // splash's own end at 1.5 s.
        s.app->runFor(1.4);
        EXPECT_TRUE(s.shows("Splash"));  // the home splash keeps its full time
        s.app->runFor(0.2);
        EXPECT_FALSE(s.shows("Splash"));
        EXPECT_FALSE(MainMenuScript::showingAd);
        EXPECT_FALSE(s.menu->isInvoking("DeactivateSplash"));
    }
}

TEST(MenuShell, NetworkReport) {
    MenuScene s;
    for (bool online : {true, false}) {
        // A new capture for each pass, so that the first message cannot satisfy the second check.
        LogCapture log;
        platform::System::setNetworkReachable(online);
        s.menu->CheckInternet();
        EXPECT_TRUE(
            log.contains(online ? "U have internet connection!" : "Error. Check internet connection!"));
    }
    // The reachability setting is static and outlives the scene, so the forced value is lifted for
    // the tests that follow.
    platform::System::setNetworkReachable(std::nullopt);
}

TEST(MenuShell, DebugTools) {
    MenuScene s;
    EXPECT_FALSE(s.shows("GameMenu/DebugMenu"));  // a release layout
    // The hundred gems go to the wallet on display and not to the store, so the next start loads
    // the 5 again.
    s.menu->AddGemsSpecialyForMorvel();
    EXPECT_EQ(s.wallet(), "105");
    EXPECT_EQ(s.store().getInt("gems"), 5);
    s.start();
    EXPECT_EQ(s.wallet(), "5");

    {
        LogCapture log;
        s.menu->FinishChapter();
        EXPECT_TRUE(log.contains("FinishChapter: no chapter is playing"));
    }
    // A root with a ChapterScript is enough to count as a chapter being played. Both children
    // begin hidden, so the checks show that chapterend was opened and the ordinary passage was
    // left alone.
    SceneObject& root = s.app->scene().createRoot("TestChapter");
    root.add<ChapterScript>();
    SceneObject& a = root.createChild("Start");
    SceneObject& end = root.createChild("chapterend");
    a.setActive(false);
    end.setActive(false);
    s.menu->FinishChapter();
    EXPECT_TRUE(end.activeSelf());
    EXPECT_FALSE(a.activeSelf());
}
