// The desktop development host end to end: rewarded videos watched to the end and closed
// early, interstitials, the banner, the native ad with its image file, analytics.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/dev_host_transport.h"
#include "game/main_scene_parts.h"
#include "host/ad_manager.h"
#include "host/native_ad_control.h"
#include "host/native_ad_unit.h"
#include "host/png_file.h"
#include "platform/application.h"
#include "platform/time.h"
#include "support/log_capture.h"
#include "support/temp_files.h"
#include "support/test_app.h"
#include "ui/ui_kit.h"

using game::buildHostObjects;
using game::DevHostTransport;
using game::MainSceneParts;
using host::AdManager;
using host::NativeADControl;
using host::NativeADUnit;
using host::PngFile;

using namespace platform;
namespace fs = std::filesystem;
using support::readAll;

namespace {

// Empties the folder before handing it out, so files from an earlier run cannot make a test pass
// or fail. Tests must use different names, or one would delete the other's data.
std::string freshDir(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / "host-tests" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Counts taps that reach the game.
class TapCounter : public ComponentOf<TapCounter> {
  public:
    int taps = 0;
    void Tapped() { ++taps; }
    const OperationTable* operations() const override {
        // Built on the first call and shared by later ones; the button below finds the method
        // through the name "Tapped".
        static const OperationTable t =
            OperationTable::Builder<TapCounter>().add("Tapped", &TapCounter::Tapped).build();
        return &t;
    }
};

// The host objects as the main scene builds them, the main-menu slot placed in a panel,
// and a full-screen control of the game under everything the host shows.
struct DevHostGame {
    // Must stay declared before app: members are initialised in declaration order, and makeTestApp
    // reads this path.
    std::string data;
    std::unique_ptr<Application> app;
    // Borrowed from the application, which owns the transport after setHost.
    DevHostTransport* host = nullptr;
    MainSceneParts parts;
    TapCounter* game = nullptr;
    // A member, so it is already capturing when the constructor body builds the host objects.
    LogCapture log;

    explicit DevHostGame(const std::string& name) : data(freshDir(name)), app(makeTestApp(data)) {
        auto h = std::make_unique<DevHostTransport>();
        host = h.get();
        app->setHost(std::move(h));

        // Collects the roots until they are handed to the scene. parts.roots points at this local
        // vector, so it may be used only while the constructor runs.
        std::vector<std::unique_ptr<SceneObject>> roots;
        parts.roots = &roots;
        auto canvas = ui::canvasRoot("MenuCanvas", 10);
        parts.menuCanvas = canvas.get();
        game = &canvas->add<TapCounter>();
        // Covers the whole canvas, so a tap that the host does not keep for itself ends up in the
        // counter.
        ui::button(*canvas, "Under", RectLayout::stretch(), nullptr, game, "Tapped");
        buildHostObjects(parts);
        // The ad slot is moved under this panel, which gives it the path
        // MenuCanvas/MainMenu/MainMenuAd that the native-ad test clicks.
        SceneObject& panel = ui::node(*canvas, "MainMenu", RectLayout::stretch());
        parts.mainMenuAdSlot->setParent(&panel);
        roots.push_back(std::move(canvas));
        // The roots enter the scene last, when the host is set and the slot has its panel, so
        // nothing starts up half wired.
        for (auto& r : roots) app->scene().addRoot(std::move(r));
    }

    // Taps the close button of what the host shows.
    void tapClose() {
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(host->closeButton());
        // canvasRect and tap count y from opposite edges, so it is flipped: a centre 100 below
        // kCanvasHeight in the rectangle's terms is tapped at y = 100.
        Vec2 c = host->closeButton()->canvasRect().center();
        app->tap(c.x, kCanvasHeight - c.y);
    }
};

}  // namespace

TEST(DevHost, RewardedVideoWatchedToTheEndPausesTheGameAndReportsIt) {
    DevHostGame g("video-watched");
    AdManager::CheckIfVideoAvailable();
    g.app->runFor(1.5);
    // The host answers with a delay: no offer yet after 1.5 s, but one by 2.5 s.
    EXPECT_FALSE(AdManager::isVideoAvailable);
    g.app->runFor(1.0);
    ASSERT_TRUE(AdManager::isVideoAvailable);

    AdManager::ShowRewardVideo();
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::Video);
    // The video stops the game but not the host, which goes on counting down while frames run.
    EXPECT_TRUE(g.app->paused());
    ASSERT_NE(g.host->overlay(), nullptr);
    const double gameTime = Time::time();
    g.app->runFrames(180);
    EXPECT_EQ(Time::time(), gameTime);
    // At 60 frames a second the 180 frames are 3 s, so 3 s left means a video of about 6 s.
    EXPECT_NEAR(g.host->videoRemaining(), 3.0, 0.05);
    EXPECT_FALSE(AdManager::didFinishWatchingVideo);

    // Waits in frames because game time does not advance during the pause; 600 of them are far
    // more than the remaining 3 s.
    ASSERT_TRUE(g.app->runUntil([&] { return !g.app->paused(); }, 600));
    // The game resumes first; one more frame gives the host's message time to be delivered.
    g.app->runFrame();
    EXPECT_TRUE(AdManager::didFinishWatchingVideo);
    EXPECT_GT(Time::time(), gameTime);
    // The control under the overlay saw none of this.
    EXPECT_EQ(g.game->taps, 0);
}

TEST(DevHost, RewardedVideoClosedEarlyReportsNothingAndTheCloseTapStaysWithTheHost) {
    DevHostGame g("video-closed");
    // Started without asking for availability first: the host plays it on request.
    AdManager::ShowRewardVideo();
    g.app->runFrames(60);
    g.tapClose();
    g.app->runFrame();
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::None);
    EXPECT_FALSE(g.app->paused());
    EXPECT_TRUE(g.log.contains("dev host: rewarded video closed early, no reward"));
    // Longer than the whole video, so a reward that was merely late would show up here.
    g.app->runFor(10);
    EXPECT_FALSE(AdManager::didFinishWatchingVideo);
    EXPECT_EQ(g.game->taps, 0);
    // A tap away from the X does not close it.
    AdManager::ShowRewardVideo();
    // The middle of the screen. The game must not get this tap either: the count of 1 at the end
    // leaves room for the last tap alone.
    g.app->tap(540, 960);
    g.app->runFrame();
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::Video);
    // With nothing showing, taps are the game's again.
    g.app->pressBack();
    g.app->runFrames(2);
    g.app->tap(540, 960);
    EXPECT_EQ(g.game->taps, 1);
}

TEST(DevHost, InterstitialsAndTheBannerShowAsOverlays) {
    DevHostGame g("interstitial");
    EXPECT_EQ(g.host->overlay(), nullptr);
    AdManager::ShowBanner();
    EXPECT_TRUE(g.host->bannerShown());
    EXPECT_NE(g.host->overlay(), nullptr);
    // Unlike a video or an interstitial, the banner leaves the game running.
    EXPECT_FALSE(g.app->paused());

    AdManager::ShowInterstitialOnStart();
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::Interstitial);
    EXPECT_TRUE(g.app->paused());
    AdManager::ShowInterstitial();  // one at a time
    g.app->runFrames(300);          // (game time stands still: frames, not seconds)
    // An interstitial does not close by itself, however long it is left.
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::Interstitial);
    g.tapClose();
    g.app->runFrame();
    // One close is enough, which shows that the second request was dropped and not queued behind
    // the first.
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::None);

    AdManager::ShowInterstitial();
    g.app->pressBack();
    g.app->runFrames(2);
    EXPECT_EQ(g.host->screen(), DevHostTransport::Screen::None);

    AdManager::HideBanner();
    // The overlay exists as long as the banner or a full-screen ad needs it, and goes with the
    // last of them.
    EXPECT_EQ(g.host->overlay(), nullptr);
}

TEST(DevHost, NativeAdArrivesWithItsPictureAndATapUsesItUp) {
    DevHostGame g("native");
    NativeADUnit* slot = g.parts.mainMenuAdSlot->get<NativeADUnit>();
    fs::path image = fs::path(g.data) / "NativeAds" / "mainImageNativeAd.png";
    // The request went out when the controller was created, but the ad takes time to load.
    EXPECT_FALSE(NativeADControl::IsNativeAdLoaded());
    g.app->runFor(2);
    ASSERT_TRUE(fs::exists(image));
    // Checked as a whole PNG, not just as a file that exists.
    EXPECT_TRUE(PngFile::isComplete(readAll(image)));
    EXPECT_TRUE(NativeADControl::IsNativeAdLoaded());
    EXPECT_EQ(NativeADControl::headlineContent, "Headline");
    EXPECT_EQ(NativeADControl::callToActionContent, "Install now");
    ASSERT_TRUE(NativeADControl::nativeAdTexture);

    NativeADControl::ShowMainMenuNativeAD();
    g.app->runFrame();
    // False means that the slot shows the host's ad and not one of the promotions.
    EXPECT_FALSE(slot->isCrossPromo);
    EXPECT_EQ(slot->headlineContent->text, "Headline");
    ASSERT_TRUE(g.app->click("MenuCanvas/MainMenu/MainMenuAd"));
    EXPECT_TRUE(g.log.contains("dev host: The advertiser's page opens"));
    // A tap uses the ad up at once, so the slot has to fall back to a promotion straight away.
    EXPECT_FALSE(NativeADControl::IsNativeAdLoaded());
    EXPECT_TRUE(slot->isCrossPromo);
    EXPECT_EQ(g.game->taps, 0);
    // The host loads the next ad; the slot's check-up 5 s after the tap finds it.
    g.app->runFor(5.1);
    // 5.1 s is just past the 5 s check-up, by which time the host has loaded a new ad.
    EXPECT_FALSE(slot->isCrossPromo);
    EXPECT_TRUE(slot->object().activeSelf());

    // A promotion's tap opens its store page through the host.
    g.host->call("DeleteNativeAdsContent", std::nullopt);
    EXPECT_FALSE(fs::exists(image));
    NativeADControl::ShowMainMenuNativeAD();
    // Copied before the click, because a tap moves the slot on to the next promotion and changes
    // appId.
    std::string package = slot->appId;
    ASSERT_TRUE(g.app->click("MenuCanvas/MainMenu/MainMenuAd"));
    EXPECT_TRUE(g.log.contains("dev host: Store page: " + package));
}

// The picture is written beside its place and renamed into it. A link left under the
// name of the file it is written to must not make the host write into what it points at.
TEST(DevHost, TheNativeAdPictureIsWrittenAsANewFileNeverThroughALink) {
    DevHostGame g("native-link");
    const fs::path folder = fs::path(g.data) / "NativeAds";
    // The controller makes the folder on creation, so the link can be planted before the picture
    // arrives.
    ASSERT_TRUE(fs::is_directory(folder));
    const fs::path theirs = fs::path(g.data) / "theirs.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(theirs) << "someone else's file";
    fs::create_symlink(theirs, folder / "mainImageNativeAd.png.part");
    g.app->runFor(2);
    // Opening the .part name for writing as it stands would follow the link and replace this text.
    EXPECT_EQ(readAll(theirs), "someone else's file");
    EXPECT_TRUE(PngFile::isComplete(readAll(folder / "mainImageNativeAd.png")));
    EXPECT_FALSE(fs::is_symlink(folder / "mainImageNativeAd.png"));
    // symlink_status looks at the name itself, while exists on a plain path would follow a link to
    // its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "mainImageNativeAd.png.part")));
    EXPECT_TRUE(NativeADControl::IsNativeAdLoaded());
}

TEST(DevHost, AnalyticsEventsGoToTheLogFileOneLineEach) {
    DevHostGame g("analytics");
    AdManager::FlurryStackedEvent("ChapterStart", "1");
    // The literal holds a real line feed and a single backslash, the two characters that need
    // escaping in the log.
    AdManager::FlurrySingle("two\nlines\\");
    AdManager::FlurryStackedEvent("Eyes:", "");
    std::string text = readAll(fs::path(g.data) / "analytics.log");
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Three events give three lines; an unescaped line feed would have made four.
    ASSERT_EQ(lines.size(), 3u);
    // Only the end is compared, as a line begins with something the test does not pin down.
    EXPECT_TRUE(lines[0].ends_with(" callFlurry ChapterStart***1"));
    // The line feed is written as \x0a and the backslash is doubled, so an escape cannot be
    // mistaken for text that was sent.
    EXPECT_TRUE(lines[1].ends_with(" callFlurry_single two\\x0alines\\\\"));
    EXPECT_TRUE(lines[2].ends_with(" callFlurry Eyes:***"));
}

TEST(DevHost, UnknownMethodsAndWrongArgumentsFailLikeARealHost) {
    // Used without an application, so time passes only through the poll calls below.
    DevHostTransport host;
    EXPECT_THROW(host.call("NoSuchMethod", ""), HostCallError);
    // ShowBanner takes an argument, even an empty one, while refresh_Native_AdMob takes none; the
    // wrong form is an error and not ignored.
    EXPECT_THROW(host.call("ShowBanner", std::nullopt), HostCallError);
    EXPECT_THROW(host.call("refresh_Native_AdMob", ""), HostCallError);
    // This method answers yes or no, so it has to be asked through callBool; ShowBanner has no
    // answer and fails there.
    EXPECT_THROW(host.call("IsNativeAdLoaded", std::nullopt), HostCallError);
    EXPECT_THROW(host.callBool("ShowBanner"), HostCallError);
    EXPECT_FALSE(host.callBool("IsNativeAdLoaded"));
    // A folder that does not exist gets nothing written and no content.
    LogCapture log;
    host.call("SetNativeAdsPath", "/no/such/folder");
    host.call("refresh_Native_AdMob", std::nullopt);
    InputFrame idle;
    // 200 steps of 1/60 s are about 3.3 s, longer than the 2 s in which the tests above see an ad
    // arrive.
    for (int i = 0; i < 200; ++i) host.poll(1.0 / 60, idle);
    // No content message is sent when the picture has nowhere to go, so the game is not told of an
    // ad without an image.
    EXPECT_TRUE(host.takeMessages().empty());
    EXPECT_FALSE(host.nativeAdLoaded());
    EXPECT_TRUE(log.containsSubstring("no native-ad folder"));
}
