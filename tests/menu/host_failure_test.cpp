// The menus when the host fails a request (an ad, a video check, an analytics event, an ad
// slot's query): the failure is logged and the menu step still does everything else.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/host_transport.h"
#include "support/log_capture.h"

TEST(MenuHostFailures, AFailedRequestSkipsOnlyItself) {
    struct Case {
        const char* method;
        std::function<void(MenuScene&)> act;
        std::function<void(MenuScene&)> check;
    };
    const Case cases[] = {
        // The start-up interstitial: the wallet is still loaded, so no later credit
        // overwrites the stored gems with the last run's value.
        {"Ruzader_Reklame",
         [](MenuScene& s) {
             s.store().setInt("gems", 40);
             s.start();
         },
         [](MenuScene& s) {
             EXPECT_EQ(s.wallet(), "40");
             EXPECT_EQ(s.store().getInt("numberOfStarts"), 2);
             EXPECT_TRUE(s.shows("MainMenu"));
         }},
        // The analytics event of a finished chapter: the award is still paid and stored.
        {"callFlurry", [](MenuScene& s) { s.menu->ShowChapterDoneMenu(); },
         [](MenuScene& s) {
             EXPECT_EQ(s.store().getInt("gems"), 6);
             s.app->runFor(1.35);
             EXPECT_TRUE(s.shows("ChapterDoneMenu"));
         }},
        // The video check that opening the shop makes first.
        {"ImaLiVideoReward", [](MenuScene& s) { s.menu->ShowShopPanel(); },
         [](MenuScene& s) { EXPECT_TRUE(s.shows("ShopPanel")); }},
        // The banner when the shop closes over the bare main menu.
        {"ShowBanner",
         [](MenuScene& s) {
             s.menu->ShowShopPanel();
             s.menu->CloseShopPanel();
         },
         [](MenuScene& s) {
             EXPECT_FALSE(s.shows("ShopPanel"));
             EXPECT_TRUE(s.shows("MainMenu/FlareEffect"));
         }},
        // The banner that starting a story hides.
        {"HideBanner", [](MenuScene& s) { s.menu->StartStory(); },
         [](MenuScene& s) {
             EXPECT_TRUE(s.shows("GameMenu"));
             EXPECT_FALSE(s.shows("MainMenu"));
         }},
        // The ad slot's question whether a native ad is loaded.
        {"IsNativeAdLoaded", [](MenuScene& s) { s.menu->ShowChaptersMenu(); },
         [](MenuScene& s) {
             EXPECT_TRUE(s.shows("ChapterMenu"));
             EXPECT_FALSE(s.shows("MainMenu/FlareEffect"));
         }},
        // The video itself: the player is told it did not pay.
        {"ShowRewardVide0", [](MenuScene& s) { s.menu->ShowVideo(); },
         [](MenuScene& s) {
             s.app->runFor(1.25);
             EXPECT_TRUE(s.shows("VideoNotFinished"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        MenuScene s;
        auto host = std::make_unique<platform::RecordingHostTransport>();
        host->failing.push_back(c.method);
        s.app->setHost(std::move(host));
        LogCapture log;
        c.act(s);
        c.check(s);
        EXPECT_TRUE(log.containsSubstring(std::string(" failed: host call ") + c.method + " failed"));
    }
}
