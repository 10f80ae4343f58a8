// Rewarded-video offers: the story view's button cycle, the shop's button, the reward.

#include <gtest/gtest.h>

#include "host/ad_manager.h"
#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/image.h"

using host::AdManager;

namespace {
// In the story view, with a video ready and the start's cool-down over.
struct StoryWithVideo : MenuScene {
    // The video flag is a static of AdManager and outlives the scene, so it is set here before the
    // story starts rather than left as an earlier test had it.
    StoryWithVideo() {
        AdManager::isVideoAvailable = true;
        menu->StartStory();
        // The start's cool-down must be over before a test calls passageBecomesActive(), or the
        // offer would be refused for that reason alone.
        app->runFor(5.05);
    }
    float fill() const { return menu->watchVideoButton->fillAmount; }
    bool buttonOut() const { return shows("GameMenu/VideoButton"); }
    void passageBecomesActive() { menu->CheckForVideoAndActivateButton(); }
};
}  // namespace

// Follows one offer on a running clock: growing until about 1 s, full until about 6 s, then
// shrinking. The checks fall at 0.5, 1.05, 5.85, 6.55 and 7.55 s, each a little away from a change
// so that frame steps don't decide the result.
TEST(VideoOffer, GrowsStaysFullShrinksThenCoolsDown) {
    StoryWithVideo s;
    ASSERT_FALSE(s.menu->wasButtonActive);
    s.passageBecomesActive();
    EXPECT_TRUE(s.buttonOut());
    s.app->runFor(0.5);
    EXPECT_NEAR(s.fill(), 0.5f, 0.05f);
    s.passageBecomesActive();  // while out: changes nothing
    // Had the second call restarted the growth, the fill would be near 0.55 here instead of 1.
    s.app->runFor(0.55);
    EXPECT_FLOAT_EQ(s.fill(), 1.f);
    s.app->runFor(4.8);
    EXPECT_FLOAT_EQ(s.fill(), 1.f);  // full for 5 s
    s.app->runFor(0.7);
    EXPECT_LT(s.fill(), 1.f);  // shrinking
    EXPECT_TRUE(s.buttonOut());
    s.app->runFor(1.0);
    EXPECT_FALSE(s.buttonOut());
    EXPECT_FLOAT_EQ(s.fill(), 0.f);

    s.passageBecomesActive();  // cooling down
    EXPECT_FALSE(s.buttonOut());
    // The button left before 7.55 s, so another 5.1 s outlasts the cool-down and the next call may
    // offer again.
    s.app->runFor(5.1);
    s.passageBecomesActive();
    EXPECT_TRUE(s.buttonOut());
}

// At 0.4 s the growing routine is still running. No frame passes between GoHome() and the first
// two checks, so hiding the button and emptying its fill must happen inside that call.
TEST(VideoOffer, GoingHomeWhileItGrowsTakesItAwayAtOnce) {
    StoryWithVideo s;
    s.passageBecomesActive();
    s.app->runFor(0.4);
    s.menu->GoHome();
    EXPECT_FALSE(s.buttonOut());
    EXPECT_FLOAT_EQ(s.fill(), 0.f);
    s.app->runFor(0.2);
    EXPECT_FALSE(s.menu->isInvoking("HideVideoButtonDelay"));  // the stopped routine schedules nothing
    // Going home does not clear the flag, so 0.2 s later the offer still counts as recently made.
    EXPECT_TRUE(s.menu->wasButtonActive);
}

TEST(VideoOffer, NoOfferWithoutAVideoOrOverTheRewardPanel) {
    StoryWithVideo s;
    AdManager::isVideoAvailable = false;
    s.passageBecomesActive();
    EXPECT_FALSE(s.buttonOut());
    AdManager::isVideoAvailable = true;
    // The video flag is true again, which leaves the open reward panel as the reason for the
    // refusal. The panel is switched on directly, without a video being played.
    s.obj("VideoFinished")->setActive(true);
    s.passageBecomesActive();
    EXPECT_FALSE(s.buttonOut());
}

TEST(VideoOffer, TheStoryButtonAsksThenTheVideoPays) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        // A new scene for each pass starts the wallet at 5 again.
        StoryWithVideo s;
        s.passageBecomesActive();
        s.app->runFor(1.1);
        ASSERT_TRUE(s.click("GameMenu/VideoButton"));
        ASSERT_TRUE(s.shows("AskToWatchVideo"));
        ASSERT_TRUE(s.click("AskToWatchVideo/Card/Yes"));
        EXPECT_FALSE(s.shows("AskToWatchVideo"));
        EXPECT_FALSE(s.buttonOut());
        // Set after Yes and before the wait ends, so the outcome has to be read when the wait is
        // over, not when the video is asked for.
        AdManager::didFinishWatchingVideo = watched;  // the host's report, during the video
        s.app->runFor(1.15);
        EXPECT_FALSE(s.shows("VideoFinished"));
        s.app->runFor(0.1);
        EXPECT_EQ(s.shows("VideoFinished"), watched);
        EXPECT_EQ(s.shows("VideoNotFinished"), !watched);
        EXPECT_EQ(s.wallet(), watched ? "7" : "5");
        EXPECT_EQ(s.store().getInt("gems"), watched ? 7 : 5);
        EXPECT_TRUE(s.menu->wasButtonActive);
        EXPECT_FALSE(s.shows("FlyingGem"));
        // The gem flies later than the panel opens: it is absent at 1.25 s and out by 2.05 s, and
        // only after a payment.
        s.app->runFor(0.8);
        EXPECT_EQ(s.shows("FlyingGem"), watched);
    }
}

TEST(VideoOffer, ShopButtonFollowsTheVideoFlag) {
    MenuScene s;
    // False comes first, so the flag is still true for the part after the loop, which needs the
    // shop's button.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        AdManager::isVideoAvailable = ready;
        ASSERT_TRUE(s.click("MainMenu/Shop"));
        // Opening the shop leaves the button hidden even when a video is ready; the flag takes
        // effect within the next 0.2 s.
        EXPECT_FALSE(s.shows("ShopPanel/Card/WatchVideo"));
        s.app->runFor(0.2);
        EXPECT_EQ(s.shows("ShopPanel/Card/WatchVideo"), ready);
        ASSERT_TRUE(s.click("ShopPanel/Card/Close"));
        EXPECT_FALSE(s.shows("ShopPanel/Card/WatchVideo"));
    }

    // A video from the open shop: the shop's button is decided again after the award.
    ASSERT_TRUE(s.click("MainMenu/Shop"));
    s.app->runFor(0.25);
    ASSERT_TRUE(s.click("ShopPanel/Card/WatchVideo"));
    EXPECT_FALSE(s.shows("ShopPanel/Card/WatchVideo"));
    AdManager::didFinishWatchingVideo = true;
    s.app->runFor(1.25);
    EXPECT_TRUE(s.shows("VideoFinished"));
    // Compared with the flag as it stands after the award, so the check holds whichever value it
    // has by then.
    EXPECT_EQ(s.shows("ShopPanel/Card/WatchVideo"), AdManager::isVideoAvailable);
}

TEST(VideoOffer, ClosingTheShopOverTheStoryLeavesTheMenuEffectsAlone) {
    {
        // The block ends this scene before the second one is built.
        MenuScene s;
        s.menu->StartStory();
        s.menu->ShowShopPanel();
        s.menu->CloseShopPanel();
        EXPECT_FALSE(s.shows("ShopPanel"));
        EXPECT_FALSE(s.shows("MainMenu/FlareEffect"));
        EXPECT_FALSE(s.shows("MainMenu/MainMenuEffect"));
    }
    // The same two calls without StartStory(): here closing the shop must bring back the effects
    // that opening it hid.
    MenuScene bare;
    bare.menu->ShowShopPanel();
    EXPECT_FALSE(bare.shows("MainMenu/FlareEffect"));
    bare.menu->CloseShopPanel();
    EXPECT_TRUE(bare.shows("MainMenu/FlareEffect"));
    EXPECT_TRUE(bare.shows("MainMenu/MainMenuEffect"));
}
