// Social rewards: each of the five actions pays one gem once, shared between the main menu's
// two controls and the social panel; pages open on every use; sharing goes to the host.

#include <gtest/gtest.h>

#include "game/config.h"
#include "menu/main_menu_script.h"
#include "menu_fixture.h"
#include "platform/host_transport.h"
#include "platform/system.h"

namespace config = game::config;

namespace {
int opened(const std::string& url) {
    int n = 0;
    for (auto& u : platform::System::openedUrls()) n += u == url;
    return n;
}
}  // namespace

TEST(Community, EachActionPaysOnceInTotal) {
    MenuScene s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    auto* calls = host.get();
    s.app->setHost(std::move(host));
    const int fbBefore = opened(config::kFacebookMainMenu);
    const int ytBefore = opened(config::kYoutube);
    const int instaBefore = opened(config::kInstagramMainMenu);

    // The main menu's Facebook control: a gem after half a second, its badge goes.
    EXPECT_TRUE(s.shows("MainMenu/Social/Facebook/GemBadge"));
    ASSERT_TRUE(s.click("MainMenu/Social/Facebook"));
    EXPECT_EQ(opened(config::kFacebookMainMenu), fbBefore + 1);
    s.app->runFor(0.55);
    EXPECT_EQ(s.wallet(), "6");
    EXPECT_FALSE(s.shows("MainMenu/Social/Facebook/GemBadge"));
    EXPECT_TRUE(s.shows("AfterRateOrLikeReward"));
    ASSERT_TRUE(s.click("AfterRateOrLikeReward/Card/OK"));

    // The social panel: its Facebook control pays nothing more but still opens the page.
    ASSERT_TRUE(s.click("MainMenu/Social/Follow"));
    ASSERT_TRUE(s.shows("SocialPanel"));
    EXPECT_FALSE(s.shows("SocialPanel/Card/Actions/Facebook"));  // already taken, hidden on opening
    s.obj("SocialPanel/Card/Actions/Facebook")->setActive(true);
    ASSERT_TRUE(s.click("SocialPanel/Card/Actions/Facebook"));
    s.app->runFor(1.45);
    EXPECT_TRUE(s.shows("SocialPanel/Card/Actions/Facebook"));
    s.app->runFor(0.1);
    EXPECT_FALSE(s.shows("SocialPanel/Card/Actions/Facebook"));  // 1.5 s after its use
    EXPECT_FALSE(s.shows("ShopPanel/Card/Social/Facebook"));
    EXPECT_EQ(s.wallet(), "6");

    // The other four, each used twice.
    for (const char* action : {"YouTube", "Instagram", "Pinterest", "Share"}) {
        SCOPED_TRACE(action);
        for (int use = 0; use < 2; ++use) {
            s.obj(std::string("SocialPanel/Card/Actions/") + action)->setActive(true);
            ASSERT_TRUE(s.click(std::string("SocialPanel/Card/Actions/") + action));
            s.app->runFor(1.6);
            if (s.shows("AfterRateOrLikeReward")) {
                ASSERT_TRUE(s.click("AfterRateOrLikeReward/Card/OK"));
            }
        }
        // The thanks, and after the last one the panel's word that every reward is in.
        EXPECT_NE(s.shows("SocialPanel/Card/PanelGet"), std::string(action) == "Share");
        EXPECT_EQ(s.shows("SocialPanel/Card/AllClaimed"), std::string(action) == "Share");
    }
    EXPECT_EQ(s.wallet(), "10");  // exactly 5 from the social actions
    EXPECT_EQ(s.store().getInt("gems"), 10);
    for (const char* key : {"clickedFB", "clickedyt", "clickshare", "clickedpint", "clickedInsta"})
        EXPECT_EQ(s.store().getInt(key), 1) << key;
    EXPECT_EQ(calls->count("Share"), 2);  // asked every time, paid once
    EXPECT_EQ(calls->lastArgument("Share"), std::optional<std::string>(""));
    EXPECT_EQ(opened(config::kYoutube), ytBefore + 2);

    // The main menu's Instagram control: the page, no second gem.
    ASSERT_TRUE(s.click("SocialPanel/Card/Close"));
    ASSERT_TRUE(s.click("MainMenu/Social/Instagram"));
    EXPECT_EQ(opened(config::kInstagramMainMenu), instaBefore + 3);  // the same page as the panel's
    s.app->runFor(1);
    EXPECT_EQ(s.wallet(), "10");
}

// A claim takes its own badge off every control that offers it at once, and no other
// badge: YouTube on the panel leaves both of the main menu's badges.
TEST(Community, AClaimTakesItsOwnBadgeOffEveryControlAtOnce) {
    MenuScene s;
    ASSERT_TRUE(s.click("MainMenu/Social/Follow"));
    ASSERT_TRUE(s.click("SocialPanel/Card/Actions/YouTube"));
    s.app->runFrame();
    EXPECT_FALSE(s.shows("SocialPanel/Card/Actions/YouTube/GemBadge"));
    EXPECT_FALSE(s.shows("ShopPanel/Card/Social/YouTube/GemBadge"));
    EXPECT_TRUE(s.shows("SocialPanel/Card/Actions/Pinterest/GemBadge"));
    s.app->runFor(1.05);
    EXPECT_EQ(s.wallet(), "6");
    EXPECT_TRUE(s.shows("MainMenu/Social/Instagram/GemBadge"));
    EXPECT_TRUE(s.shows("MainMenu/Social/Facebook/GemBadge"));
    ASSERT_TRUE(s.click("AfterRateOrLikeReward/Card/OK"));

    // The panel's Instagram: the main menu's Instagram badge goes with it at once.
    ASSERT_TRUE(s.click("SocialPanel/Card/Actions/Instagram"));
    s.app->runFrame();
    EXPECT_FALSE(s.obj("MainMenu/Social/Instagram/GemBadge")->activeSelf());
    EXPECT_TRUE(s.obj("MainMenu/Social/Facebook/GemBadge")->activeSelf());
    ASSERT_TRUE(s.click("SocialPanel/Card/Close"));

    // The main menu's Facebook: the shop's Facebook control goes at once.
    ASSERT_TRUE(s.click("MainMenu/Social/Facebook"));
    s.app->runFrame();
    EXPECT_FALSE(s.obj("ShopPanel/Card/Social/Facebook")->activeSelf());
    s.start();
    EXPECT_FALSE(s.shows("ShopPanel/Card/Social/YouTube"));
    EXPECT_TRUE(s.obj("ShopPanel/Card/Social/Pinterest")->activeSelf());
    EXPECT_FALSE(s.shows("MainMenu/Social/Instagram/GemBadge"));
}

// The controls left stay centred in both rows; with every action claimed the panel says so
// in the row's place, and so does the shop in place of its row and heading.
TEST(Community, TheRowsStayCentredAndTheLastClaimIsSaid) {
    MenuScene s;
    auto centreOfShown = [&](const std::string& row) {
        float sum = 0;
        int n = 0;
        for (const char* a : {"YouTube", "Instagram", "Facebook", "Pinterest", "Share"})
            if (platform::SceneObject* o = s.obj(row + "/" + a); o && o->activeSelf()) {
                sum += o->canvasRect().center().x;
                ++n;
            }
        return n ? sum / static_cast<float>(n) : 0.f;
    };
    const float middle = s.obj("SocialPanel/Card/Actions")->canvasRect().center().x;
    ASSERT_TRUE(s.click("MainMenu/Social/Follow"));
    std::vector<std::string> actions{"YouTube", "Pinterest", "Facebook", "Share", "Instagram"};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i]);
        EXPECT_FALSE(s.shows("SocialPanel/Card/AllClaimed"));
        ASSERT_TRUE(s.click("SocialPanel/Card/Actions/" + actions[i]));
        s.app->runFor(1.6);
        if (s.shows("AfterRateOrLikeReward")) {
            ASSERT_TRUE(s.click("AfterRateOrLikeReward/Card/OK"));
        }
        if (i + 1 < actions.size()) {
            EXPECT_NEAR(centreOfShown("SocialPanel/Card/Actions"), middle, 0.5f);
            EXPECT_NEAR(centreOfShown("ShopPanel/Card/Social"),
                        s.obj("ShopPanel/Card/Social")->canvasRect().center().x, 0.5f);
        }
    }
    EXPECT_TRUE(s.shows("SocialPanel/Card/AllClaimed"));
    EXPECT_FALSE(s.shows("SocialPanel/Card/Text"));
    EXPECT_FALSE(s.shows("SocialPanel/Card/PanelGet"));
    EXPECT_FALSE(s.obj("ShopPanel/Card/Follow")->activeSelf());
    EXPECT_TRUE(s.obj("ShopPanel/Card/AllClaimed")->activeSelf());
    EXPECT_EQ(s.wallet(), "10");
    // So again at the next start.
    s.start();
    ASSERT_TRUE(s.click("MainMenu/Social/Follow"));
    EXPECT_TRUE(s.shows("SocialPanel/Card/AllClaimed"));
}

TEST(Community, AFailingShareKeepsTheReward) {
    MenuScene s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    host->failing.push_back("Share");
    s.app->setHost(std::move(host));
    ASSERT_TRUE(s.click("MainMenu/Shop"));
    ASSERT_TRUE(s.click("ShopPanel/Card/Social/Share"));
    s.app->runFor(1.05);
    EXPECT_EQ(s.wallet(), "6");
    EXPECT_EQ(s.store().getInt("clickshare"), 1);
}
