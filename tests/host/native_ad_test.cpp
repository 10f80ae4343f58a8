// Native ads and cross-promotion: the controller's creation, the host's content text, the
// image fetch from the native-ad folder, the shared rotation and the slots' behaviour.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/native_ad_control.h"
#include "host/native_ad_unit.h"
#include "host/png_file.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/host_transport.h"
#include "platform/system.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using host::NativeADControl;
using host::NativeADUnit;
using host::PngFile;

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Clears what an earlier run left, so a test starts without an old picture. The name must be the
// test's own, since another user of it would have its files deleted.
std::string freshDir(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / "host-tests" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Replaces the file and closes it within the one statement, so the bytes are there for a fetch
// that follows at once. Binary mode keeps the picture data unchanged.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// A sprite with nothing but a name, which is enough to tell which promotion's picture a slot
// shows.
SpriteRef icon(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Builds a slot with the three parts it fills in: picture, headline and caption. The panel owns
// it, so the returned reference lasts as long as the panel.
NativeADUnit& makeSlot(SceneObject& panel, const std::string& name) {
    SceneObject& slot = panel.createChild(name);
    // Slots start hidden; a test that finds one active knows that a show call or a check-up turned
    // it on.
    slot.setActive(false);
    auto& unit = slot.add<NativeADUnit>();
    unit.nativeAdTexture = &slot.createChild("Picture").add<Image>();
    unit.headlineContent = &slot.createChild("Headline").add<TextLabel>();
    unit.callToActionContent = &slot.createChild("Caption").add<TextLabel>();
    // The panel whose own active flag decides whether the slot takes a promotion and goes on
    // checking for a native ad.
    unit.rootObject = &panel;
    unit.autoRefresh = true;
    return unit;
}

// Four panels with a slot each, and the controller with three promotions.
struct AdScene {
    std::unique_ptr<Application> app;
    // Borrowed from the application; null in a scene built without a host.
    RecordingHostTransport* host = nullptr;
    NativeADControl* control = nullptr;
    NativeADUnit *main = nullptr, *settings = nullptr, *shop = nullptr, *chapters = nullptr;
    SceneObject *mainPanel = nullptr, *settingsPanel = nullptr;

    // Each test gets a data folder of its own: tests run side by side, and some write the
    // native ad's picture file.
    explicit AdScene(bool withHost = true, const std::string& dataDir = "")
        : app(makeTestApp(dataDir.empty()
                              ? freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name())
                              : dataDir)) {
        if (withHost) {
            auto h = std::make_unique<RecordingHostTransport>();
            // Taken before the move; afterwards the application owns the transport.
            host = h.get();
            app->setHost(std::move(h));
        }
        // The slots are made before the controller, which needs pointers to the four of them.
        auto menus = std::make_unique<SceneObject>("Menus");
        mainPanel = &menus->createChild("MainMenu");
        settingsPanel = &menus->createChild("SettingsMenu");
        main = &makeSlot(*mainPanel, "Ad");
        settings = &makeSlot(*settingsPanel, "Ad");
        shop = &makeSlot(menus->createChild("Shop"), "Ad");
        chapters = &makeSlot(menus->createChild("Chapters"), "Ad");
        app->scene().addRoot(std::move(menus));
        // Comes last because the controller talks to the host as soon as it is created, so host
        // and slots must be in place.
        control = &addController();
    }

    // Puts a controller into the scene and can be called again to create a second one over the
    // same slots.
    NativeADControl& addController() {
        auto o = std::make_unique<SceneObject>("NativeADControl");
        auto& c = o->add<NativeADControl>();
        // The fields are filled before the object enters the scene, because creation publishes the
        // list and the slots as static members.
        c._crossPromos = {{"Alpha", icon("a"), "pkg.alpha"},
                          {"Beta", icon("b"), "pkg.beta"},
                          {"Gamma", icon("c"), "pkg.gamma"}};
        c._mainMenuAd = main;
        c._settingsMenuAd = settings;
        c._shopMenuAd = shop;
        c._chaptersMenuAd = chapters;
        app->scene().addRoot(std::move(o));
        return c;
    }

    // Plays the host's part when an ad has loaded. A picture that should be found must already be
    // in the folder, since this message starts the fetch.
    void content(const std::string& text) {
        app->host().post({"NativeADControl", "GetNativeAdContent", text});
        app->runFrames(3);  // delivery, then the fetch arrives a frame later
    }
};

// The text on the slot itself, as opposed to the controller's static headlineContent.
std::string headline(NativeADUnit* u) {
    return u->headlineContent->text;
}

}  // namespace

TEST(NativeAds, ContentIsSplitAtStarsWithEmptyPiecesDropped) {
    struct Case {
        std::string content;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"Head*Call", {"Head", "Call"}},
        {"Head***Call", {"Head", "Call"}},
        {"**Head*Call**", {"Head", "Call"}},
        {"Head*Call*Third", {"Head", "Call", "Third"}},
        {"Head", {"Head"}},
        {"", {}},
        {"***", {}},
        {"\xff*\n", {"\xff", "\n"}},
    };
    // Runs of stars count as one separator and stars at the ends add nothing: "**Head*Call**"
    // gives Head and Call. The bytes are not checked, so invalid UTF-8 and line feeds pass
    // through.
    for (const Case& c : cases) EXPECT_EQ(NativeADControl::SplitContent(c.content), c.pieces) << c.content;
}

TEST(NativeAds, ContentSetsHeadlineAndCaptionPieceByPieceAndFetchesTheImageEveryTime) {
    struct Case {
        std::string content;
        std::string headline, caption;  // starting from "OldHead" and "OldCall"
    };
    // Pieces are used by position: the first is the headline, the second the caption, and a third
    // is ignored. A missing piece leaves the old text alone.
    const Case cases[] = {
        {"Head*Call", "Head", "Call"},
        {"*Head**Call*", "Head", "Call"},
        {"Head*Call*Ignored", "Head", "Call"},
        {"Head", "Head", "OldCall"},  // one piece: only the headline
        {"", "OldHead", "OldCall"},   // nothing: neither text
        {"***", "OldHead", "OldCall"},
        {std::string(200000, 'h') + "*c", std::string(200000, 'h'), "c"},
    };
    int size = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 20));
        AdScene s;
        // Set after the scene is built so that creating the controller cannot change the starting
        // texts.
        NativeADControl::headlineContent = "OldHead";
        NativeADControl::callToActionContent = "OldCall";
        // A picture of a new size for each case shows the image was fetched again.
        ++size;
        writeFile(fs::path(s.control->nativeAdsPath) / "mainImageNativeAd.png",
                  PngFile::solid(size, 7, 1, 2, 3));
        s.content(c.content);
        EXPECT_EQ(NativeADControl::headlineContent, c.headline);
        EXPECT_EQ(NativeADControl::callToActionContent, c.caption);
        // Also holds for the cases without text: the message alone triggers the fetch, whatever it
        // says.
        ASSERT_TRUE(NativeADControl::nativeAdTexture);
        EXPECT_EQ(NativeADControl::nativeAdTexture->width, size);
        EXPECT_EQ(NativeADControl::nativeAdTexture->pivot, (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(NativeADControl::nativeAdTexture->pixelsPerUnit, 100.f);
    }
}

TEST(NativeAds, AFailedImageFetchKeepsThePreviousPicture) {
    const std::string good = PngFile::solid(32, 16, 9, 9, 9);
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file
    };
    // A header claiming 100000 x 1 pixels, with its CRC put right.
    std::string bigHeader = good;
    // A PNG keeps its width in bytes 16 to 19, highest byte first: 0x000186A0 is 65536 + 134 * 256
    // + 160 = 100000.
    bigHeader[16] = 0, bigHeader[17] = 1, bigHeader[18] = char(0x86), bigHeader[19] = char(0xA0);
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12.
    std::uint32_t crc = PngFile::crc32(std::string_view(bigHeader).substr(12, 17));
    // Stored right after the header data, at bytes 29 to 32, highest byte first, with shifts of
    // 24, 16, 8 and 0. With a matching checksum, the picture has to be refused for some other
    // reason.
    for (int i = 0; i < 4; ++i) bigHeader[29 + i] = char(crc >> (24 - 8 * i));
    // The closing IEND chunk is 12 bytes long, so cutting 12 removes exactly that, while cutting
    // 20 also damages the chunk before it.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"truncated", good.substr(0, good.size() - 20)},
        {"no IEND", good.substr(0, good.size() - 12)},
        {"not a PNG", std::string("GIF89a and then some bytes")},
        {"empty", std::string()},
        {"huge picture", bigHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdScene s;
        fs::path file = fs::path(s.control->nativeAdsPath) / "mainImageNativeAd.png";
        // A good picture is loaded first, so that there is a previous one to keep.
        writeFile(file, good);
        s.content("Head*Call");
        SpriteRef before = NativeADControl::nativeAdTexture;
        ASSERT_TRUE(before);
        // Removed in each case; the "missing" case then writes nothing in its place.
        fs::remove(file);
        if (c.file) writeFile(file, *c.file);
        LogCapture log;
        s.content("Other*Text");
        // The very same sprite object, not a reloaded copy.
        EXPECT_EQ(NativeADControl::nativeAdTexture, before);
        // The texts do not wait for the picture: they change even when its fetch fails.
        EXPECT_EQ(NativeADControl::headlineContent, "Other");
        EXPECT_TRUE(log.containsSubstring("mainImageNativeAd.png"));
    }
}

TEST(NativeAds, TheImageAddressIsJoinedWithoutCleanUp) {
    EXPECT_EQ(NativeADControl::ImageAddress("/data/app/NativeAds", "mainImageNativeAd"),
              "file:////data/app/NativeAds/mainImageNativeAd.png");
    EXPECT_EQ(NativeADControl::ImageAddress("rel/dir/", "x"), "file:///rel/dir//x.png");
    // The fetch uses that address for a folder the host named.
    AdScene s;
    s.app->host().post({"NativeADControl", "SetNativeAdsPath", "/no/such/folder"});
    s.app->runFrame();
    EXPECT_EQ(s.control->nativeAdsPath, "/no/such/folder");
    LogCapture log;
    s.content("a*b");
    EXPECT_TRUE(log.containsSubstring("file:////no/such/folder/mainImageNativeAd.png"));
    // No picture was loaded earlier in this test, so the failed fetch leaves nothing to show.
    EXPECT_FALSE(NativeADControl::nativeAdTexture);
}

TEST(NativeAds, CreationPublishesTheSlotsMakesTheFolderAndTellsTheHost) {
    std::string data = freshDir("creation");
    AdScene s(true, data);
    EXPECT_EQ(NativeADControl::Instance.get(), s.control);
    EXPECT_EQ(NativeADControl::mainMenuAd.get(), s.main);
    EXPECT_EQ(NativeADControl::chaptersMenuAd.get(), s.chapters);
    EXPECT_EQ(NativeADControl::crossPromos.size(), 3u);
    EXPECT_EQ(s.control->nativeAdsPath, data + "/NativeAds");
    EXPECT_TRUE(fs::is_directory(data + "/NativeAds"));
    EXPECT_TRUE(NativeADControl::obj_Activity);
    // The order matters: the host must know where to put the picture before it is asked for an ad.
    EXPECT_EQ(s.host->methods(), (std::vector<std::string>{"SetNativeAdsPath", "refresh_Native_AdMob"}));
    EXPECT_EQ(s.host->lastArgument("SetNativeAdsPath"), data + "/NativeAds");
    // No argument at all, which differs from an empty string; the development host refuses the
    // latter for this method.
    EXPECT_EQ(s.host->calls[1].argument, std::nullopt);
}

TEST(NativeAds, ASecondCreationPicksANewStartButAsksForNoNewAd) {
    AdScene s;
    // The generator is seeded, read once for the expected index and seeded again, so that the
    // controller draws the same number.
    Random::seed(77);
    int expected = Random::range(0, 3);
    Random::seed(77);
    // Outside the three promotions, so a start index that was not drawn again would stand out.
    NativeADControl::crossPromoId = 99;
    s.addController();
    EXPECT_EQ(NativeADControl::crossPromoId, expected);
    // The one request is from the first controller. The folder is announced by both, hence the
    // count of 2 below.
    EXPECT_EQ(s.host->count("refresh_Native_AdMob"), 1);
    EXPECT_EQ(s.host->count("SetNativeAdsPath"), 2);
}

TEST(NativeAds, AllSlotsShareOneRotationStartingAfterTheRandomIndex) {
    AdScene s;
    // The index is advanced before use: from 2 it wraps to 0, so Alpha comes first, then Beta,
    // Gamma and Alpha again.
    NativeADControl::crossPromoId = 2;
    std::vector<std::string> shown;
    NativeADControl::ShowMainMenuNativeAD();
    shown.push_back(headline(s.main));
    NativeADControl::ShowSettingsMenuNativeAD();
    shown.push_back(headline(s.settings));
    NativeADControl::ShowShopMenuNativeAD();
    shown.push_back(headline(s.shop));
    EXPECT_EQ(NativeADControl::ShowChaptersMenuNativeAD(), s.chapters);
    shown.push_back(headline(s.chapters));
    // Fills the same chapters slot as the call before it, but still takes a turn in the rotation.
    NativeADControl::ShowChapNativeAD();
    shown.push_back(headline(s.chapters));
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Alpha", "Beta"}));
    // One slot shows at a time: the one shown last.
    EXPECT_TRUE(s.chapters->object().activeSelf());
    for (NativeADUnit* other : {s.main, s.settings, s.shop}) EXPECT_FALSE(other->object().activeSelf());
    // The main slot keeps what it was given on its turn, although later shows have hidden it.
    EXPECT_TRUE(s.main->isCrossPromo);
    EXPECT_EQ(s.main->appId, "pkg.alpha");
    EXPECT_EQ(s.main->callToActionContent->text, "INSTALL");
    EXPECT_EQ(s.main->nativeAdTexture->sprite->name, "a");
    EXPECT_TRUE(s.main->nativeAdTexture->preserveAspect);
}

TEST(NativeAds, WithoutAHostEverySlotShowsPromotionsAndNothingIsCalled) {
    AdScene s(false);
    EXPECT_FALSE(NativeADControl::obj_Activity);
    EXPECT_FALSE(NativeADControl::IsNativeAdLoaded());
    // These calls only have to return: without a host there is nobody to ask, to hand a click to
    // or to open a store with.
    NativeADControl::ShowMainMenuNativeAD();
    NativeADControl::ClickOnNativeAd();
    NativeADControl::OpenApp("pkg");
    s.control->DeleteNativeAdContentFromMemory();
    NativeADControl::ShowShopMenuNativeAD();
    EXPECT_TRUE(s.shop->isCrossPromo);
    EXPECT_TRUE(s.shop->object().activeSelf());
}

TEST(NativeAds, ShowingPicksTheNativeAdWhileTheHostReportsOne) {
    AdScene s;
    writeFile(fs::path(s.control->nativeAdsPath) / "mainImageNativeAd.png", PngFile::solid(20, 10, 5, 5, 5));
    s.content("Big sale*Get it");
    // Content alone is not enough. The host is asked at the moment of showing, and without this
    // yes the slot would take a promotion.
    s.host->setAnswer("IsNativeAdLoaded", true);
    NativeADControl::ShowSettingsMenuNativeAD();
    EXPECT_FALSE(s.settings->isCrossPromo);
    EXPECT_TRUE(s.settings->object().activeSelf());
    EXPECT_EQ(headline(s.settings), "Big sale");
    EXPECT_EQ(s.settings->callToActionContent->text, "Get it");
    // The slot shares the controller's sprite and does not load the picture for itself.
    EXPECT_EQ(s.settings->nativeAdTexture->sprite, NativeADControl::nativeAdTexture);
}

TEST(NativeAds, APromotionOnASlotWhosePanelIsOffLeavesTheSlotAsItWas) {
    AdScene s;
    s.settingsPanel->setActive(false);
    // Recognisable old values, so that even a partial change by the refused promotion would be
    // noticed.
    s.settings->appId = "before";
    s.settings->headlineContent->text = "keep";
    s.settings->ShowCrossPromoAd({"Alpha", icon("a"), "pkg.alpha"});
    EXPECT_EQ(s.settings->appId, "before");
    EXPECT_EQ(headline(s.settings), "keep");
    EXPECT_FALSE(s.settings->object().activeSelf());
    EXPECT_FALSE(s.settings->isCrossPromo);
    // The panel is tested by its own flag, not its parents'.
    s.settingsPanel->setActive(true);
    // Switches off the object above the panel, so the panel is hidden in effect while its own flag
    // stays on; the promotion is accepted all the same.
    s.settingsPanel->parent()->setActive(false);
    s.settings->ShowCrossPromoAd({"Alpha", icon("a"), "pkg.alpha"});
    EXPECT_EQ(s.settings->appId, "pkg.alpha");
}

TEST(NativeAds, TappingAPromotionOpensTheStoreMovesOnAndKeepsOneRecheckWhileThePanelIsOn) {
    AdScene s;
    // The index moves from 0 to 1 on showing, which gives Beta; the tap then moves it to 2, Gamma.
    NativeADControl::crossPromoId = 0;
    NativeADControl::ShowMainMenuNativeAD();  // Beta
    LogCapture log;
    // Showing the slot has already asked the host, so the checks below count from here.
    int asked = s.host->count("IsNativeAdLoaded");
    s.main->AdOnClick();
    EXPECT_TRUE(log.contains("pkg.beta"));
    EXPECT_EQ(s.host->lastArgument("OpenStore"), "pkg.beta");
    EXPECT_EQ(headline(s.main), "Gamma");
    EXPECT_EQ(s.host->count("IsNativeAdLoaded"), asked + 1);  // the check-up ran at once
    // A second tap while the re-check waits replaces it.
    s.main->AdOnClick();
    // Without replacing the waiting call, two taps would leave two chains of checks running.
    EXPECT_EQ(s.app->scene().pendingInvokeCount(), 1u);
    asked = s.host->count("IsNativeAdLoaded");
    // The check-up repeats every 2 s while only promotions are to be had, so 2.05 s holds exactly
    // one.
    s.app->runFor(2.05);
    EXPECT_EQ(s.host->count("IsNativeAdLoaded"), asked + 1);
    // Once the host has a native ad, the next check-up fills the slot and stops.
    NativeADControl::headlineContent = "Native";
    s.host->setAnswer("IsNativeAdLoaded", true);
    s.app->runFor(2.05);
    EXPECT_FALSE(s.main->isCrossPromo);
    EXPECT_EQ(headline(s.main), "Native");
    // With a native ad in the slot there is nothing left to look for, and no call stays queued.
    EXPECT_EQ(s.app->scene().pendingInvokeCount(), 0u);
}

TEST(NativeAds, ChecksStopWithThePanelOrWhenTheSlotIsHidden) {
    AdScene s;
    NativeADControl::ShowMainMenuNativeAD();
    LogCapture log;
    s.main->AdOnClick();
    // The tap has left a check-up waiting; switching the panel off does not cancel it, but that
    // check-up does not queue another.
    s.mainPanel->setActive(false);
    int asked = s.host->count("IsNativeAdLoaded");
    // Time for three checks 2 s apart, of which only the first may happen.
    s.app->runFor(6);
    EXPECT_EQ(s.host->count("IsNativeAdLoaded"), asked + 1);  // one last look, then no more
    s.mainPanel->setActive(true);
    // Starts the checks again with the panel on, so that hiding the slot has a waiting call to
    // cancel.
    s.main->DoCheckup();
    NativeADControl::HideMainMenuNativeAD();
    EXPECT_FALSE(s.main->object().activeSelf());
    EXPECT_EQ(s.app->scene().pendingInvokeCount(), 0u);
}

TEST(NativeAds, TappingTheNativeAdHandsTheClickToTheHostAndFallsBackToPromotions) {
    AdScene s;
    s.host->setAnswer("IsNativeAdLoaded", true);
    NativeADControl::ShowShopMenuNativeAD();
    // The slot already shows the native ad. From here on the host has none, so the tapped slot
    // must fall back to a promotion.
    s.host->setAnswer("IsNativeAdLoaded", false);
    s.shop->AdOnClick();
    EXPECT_EQ(s.host->count("prikaziNativeP"), 1);
    // Being the last call, it shows that the fallback did not ask the host again straight away,
    // unlike a tap on a promotion.
    EXPECT_EQ(s.host->calls.back().method, "prikaziNativeP");  // no store page, no check-up yet
    EXPECT_FALSE(s.main->object().activeSelf());
    EXPECT_FALSE(s.settings->object().activeSelf());
    // The tapped slot shows the next promotion and looks for a native ad 5 s later.
    EXPECT_TRUE(s.shop->object().activeSelf());
    EXPECT_TRUE(s.shop->isCrossPromo);
    EXPECT_TRUE(s.shop->isInvoking("DoCheckup"));
    s.app->runFor(4.9);
    // Still the one question from showing the slot: 4.9 s is just short of the check-up, and the
    // next 0.2 s go past it.
    EXPECT_EQ(s.host->count("IsNativeAdLoaded"), 1);
    s.app->runFor(0.2);
    EXPECT_EQ(s.host->count("IsNativeAdLoaded"), 2);
}

TEST(NativeAds, TheInformationButtonOpensTheConfiguredPage) {
    AdScene s;
    NativeADControl::adInfoAddress = "https://example.org/ads";
    LogCapture log;
    s.chapters->AdInfo();
    // Stops the test here if no page was opened, since back() on an empty list is undefined.
    ASSERT_FALSE(System::openedUrls().empty());
    EXPECT_EQ(System::openedUrls().back(), "https://example.org/ads");
}

TEST(NativeAds, AnEmptyPromotionListShowsNothingInsteadOfFailing) {
    AdScene s;
    NativeADControl::crossPromos.clear();
    LogCapture log;
    NativeADControl::ShowMainMenuNativeAD();
    EXPECT_FALSE(s.main->object().activeSelf());
    // The rotation returns a blank promotion when there is nothing to choose from, so callers can
    // tell by the empty package.
    EXPECT_TRUE(NativeADControl::NextCrossPromo().package.empty());
    EXPECT_TRUE(log.containsSubstring("promotion list is empty"));
}

// A panel opened over another shows its own slot and takes the one below away; a re-check
// of the slot below that finds a native ad waits while the panel on top shows its slot.
TEST(NativeAds, OneSlotShowsAtATimeTheOneOfThePanelOnTop) {
    AdScene s;
    s.mainPanel->setActive(true);
    NativeADControl::ShowMainMenuNativeAD();
    ASSERT_TRUE(s.main->object().activeSelf());
    NativeADControl::ShowSettingsMenuNativeAD();
    EXPECT_TRUE(s.settings->object().activeSelf());
    EXPECT_FALSE(s.main->object().activeSelf());

    // A native ad is now to be had, so the covered slot is held back only by the settings' slot on
    // top.
    s.host->setAnswer("IsNativeAdLoaded", true);
    s.main->DoCheckup();
    EXPECT_FALSE(s.main->object().activeSelf()) << "the settings' slot is on top";
    EXPECT_TRUE(s.main->isInvoking("DoCheckup")) << "it looks again while its panel is open";

    // Hiding the top slot does not wake the one below directly; its waiting check-up, 2 s apart,
    // does so on its next run.
    s.settings->DeactivateAd();  // the settings close
    s.app->runFor(2.1);
    EXPECT_TRUE(s.main->object().activeSelf()) << "nothing is on top any more: the native ad shows";
    EXPECT_FALSE(s.main->isCrossPromo);

    // Hides the slots whichever of them is showing, here the main menu's.
    NativeADControl::HideAllNativeAds();  // the shop opens over the menus
    for (NativeADUnit* slot : {s.main, s.settings, s.shop, s.chapters})
        EXPECT_FALSE(slot->object().activeSelf());
}
