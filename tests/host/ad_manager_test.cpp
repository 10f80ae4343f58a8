// The ad manager's requests, its two rewarded-video flags and the vibration hook.

#include <gtest/gtest.h>

#include "host/ad_manager.h"
#include "host/vibrate_scr.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using host::AdManager;
using host::vibrateScr;

using namespace platform;

namespace {

// Gives a test an application whose scene holds a root named AdManager with the component on it,
// with a recording host unless the test asks for none. The two video flags are static, so tests
// read them through the class and not through the fixture. The loop over odd strings relies on a
// new fixture starting with didFinishWatchingVideo false, although the round before left it true.
struct Fixture {
    std::unique_ptr<Application> app = makeTestApp();
    // Borrowed: the application owns the transport. It stays null when the fixture is built
    // without a host, so such a test must not use it.
    RecordingHostTransport* host = nullptr;

    explicit Fixture(bool withHost = true) {
        if (withHost) {
            auto h = std::make_unique<RecordingHostTransport>();
            // The raw pointer has to be taken before the move, which leaves h empty.
            host = h.get();
            app->setHost(std::move(h));
        }
        // The root's name matters: callback() addresses its messages to "AdManager".
        app->scene().createRoot("AdManager").add<AdManager>();
    }
    // A host callback, delivered by the next frame's message step.
    void callback(const std::string& method, const std::string& text) {
        app->host().post({"AdManager", method, text});
        app->runFrame();
    }
};

}  // namespace

// Follows one video through its states: offered, started, watched, then started again.
TEST(AdManager, RewardedVideoFlagCycle) {
    Fixture f;
    AdManager::CheckIfVideoAvailable();
    EXPECT_EQ(f.host->lastArgument("ImaLiVideoReward"), "");

    f.callback("IzAS_statusRewardVideo", "");
    EXPECT_TRUE(AdManager::isVideoAvailable);
    // It stays up across frames until a video is started.
    f.app->runFor(3);
    EXPECT_TRUE(AdManager::isVideoAvailable);
    EXPECT_FALSE(AdManager::didFinishWatchingVideo);

    AdManager::ShowRewardVideo();
    // Starting a video withdraws the offer at once, before the host has sent anything back.
    EXPECT_FALSE(AdManager::isVideoAvailable);
    // The method name ends in the digit 0, not the letter o, and has to match character for
    // character.
    EXPECT_EQ(f.host->lastArgument("ShowRewardVide0"), "");

    f.callback("IzAS_OdgledaoVideo", "");
    EXPECT_TRUE(AdManager::didFinishWatchingVideo);
    // Finishing a video does not offer another one; that takes a new status callback.
    EXPECT_FALSE(AdManager::isVideoAvailable);

    // The next video starts from a clean slate.
    AdManager::ShowRewardVideo();
    EXPECT_FALSE(AdManager::didFinishWatchingVideo);
}

TEST(AdManager, CallbacksSetTheirFlagWhateverTheStringAndDoNothingElse) {
    // The length given with the embedded NUL keeps all three bytes; built from the bare literal,
    // the string would end after the "a".
    const std::string cases[] = {
        "",                         // the usual, empty
        "ready",                    // some word
        std::string(1 << 20, '*'),  // huge
        std::string("a\0b", 3),     // an embedded NUL
        "\xff\xfe\x80",             // not UTF-8
        "line\nfeed\r\n\t",         // control characters
        "IzAS_OdgledaoVideo***1",   // looks like something else
    };
    for (const std::string& text : cases) {
        // Cut to 24 characters so that a failure does not print the string of 1048576 stars.
        SCOPED_TRACE(text.substr(0, 24));
        Fixture f;
        // Created after the fixture, so that lines logged while the scene is built are not counted
        // below.
        LogCapture log;
        f.callback("IzAS_statusRewardVideo", text);
        EXPECT_TRUE(AdManager::isVideoAvailable);
        // The two callbacks are independent: an offer does not mark a video as watched.
        EXPECT_FALSE(AdManager::didFinishWatchingVideo);
        f.callback("IzAS_OdgledaoVideo", text);
        EXPECT_TRUE(AdManager::didFinishWatchingVideo);
        // A second callback of the same kind changes nothing.
        f.callback("IzAS_statusRewardVideo", text);
        EXPECT_TRUE(AdManager::isVideoAvailable);
        EXPECT_TRUE(AdManager::didFinishWatchingVideo);
        // The callbacks only set flags: they make no request back to the host and log nothing
        // about odd text.
        EXPECT_TRUE(f.host->calls.empty());
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(AdManager, WithoutAHostEveryCallIsSkippedAndShowRewardVideoStillClearsTheFlags) {
    Fixture f(false);
    // Both flags are raised by hand first; otherwise the checks after the call would pass without
    // anything having been cleared.
    AdManager::isVideoAvailable = true;
    AdManager::didFinishWatchingVideo = true;
    AdManager::ShowRewardVideo();
    EXPECT_FALSE(AdManager::isVideoAvailable);
    EXPECT_FALSE(AdManager::didFinishWatchingVideo);
    // Nothing else happens and nothing fails.
    AdManager::ShowBanner();
    AdManager::HideBanner();
    AdManager::CheckIfVideoAvailable();
    AdManager::ShowInterstitial();
    AdManager::ShowInterstitialOnStart();
    AdManager::FlurrySingle("x");
    AdManager::FlurryStackedEvent("ChapterStart", "1");
    // With no host there is nobody to answer the availability request, so the flag stays down.
    EXPECT_FALSE(AdManager::isVideoAvailable);
}

TEST(AdManager, EachRequestCallsItsHostMethodWithItsArgument) {
    struct Case {
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*request)();
        const char* method;
        const char* argument;
    };
    const Case cases[] = {
        {[] { AdManager::ShowBanner(); }, "ShowBanner", ""},
        {[] { AdManager::HideBanner(); }, "HideBanner", ""},
        {[] { AdManager::CheckIfVideoAvailable(); }, "ImaLiVideoReward", ""},
        {[] { AdManager::ShowRewardVideo(); }, "ShowRewardVide0", ""},
        {[] { AdManager::ShowInterstitial(); }, "Ruzader_Reklame", ""},
        {[] { AdManager::ShowInterstitialOnStart(); }, "Ruzader_Reklame_Start", ""},
        {[] { AdManager::FlurrySingle("Opened"); }, "callFlurry_single", "Opened"},
        {[] { AdManager::FlurryStackedEvent("ChapterStart", "3"); }, "callFlurry", "ChapterStart***3"},
        {[] { AdManager::FlurryStackedEvent("Dress:", "0"); }, "callFlurry", "Dress:***0"},
        // An empty value: the name and the joiner, nothing after it.
        {[] { AdManager::FlurryStackedEvent("Eyes:", ""); }, "callFlurry", "Eyes:***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Fixture f;
        c.request();
        // Exactly one call also shows that creating the component sends the host nothing by
        // itself.
        ASSERT_EQ(f.host->calls.size(), 1u);
        EXPECT_EQ(f.host->calls[0].method, c.method);
        // Compared as an optional, so an empty argument is told apart from no argument at all.
        EXPECT_EQ(f.host->calls[0].argument, std::optional<std::string>(c.argument));
    }
}

TEST(AdManager, AFailedHostCallReachesTheCaller) {
    Fixture f;
    // Methods listed here make the recording host throw instead of answering.
    f.host->failing = {"ShowRewardVide0", "ShowBanner"};
    EXPECT_THROW(AdManager::ShowBanner(), HostCallError);
    // Raised before the failing call so that the clearing can be seen even though the request
    // throws.
    AdManager::isVideoAvailable = true;
    AdManager::didFinishWatchingVideo = true;
    EXPECT_THROW(AdManager::ShowRewardVideo(), HostCallError);
    // The flags were cleared before the host was asked.
    EXPECT_FALSE(AdManager::isVideoAvailable);
    EXPECT_FALSE(AdManager::didFinishWatchingVideo);
}

TEST(VibrateScr, AnimationEventWritesItsLineAlsoWithoutAChangeRoom) {
    Fixture f;
    auto& v = f.app->scene().createRoot("Hanger").add<vibrateScr>();
    LogCapture log;
    // The method is called by its name, with nothing in the scene besides the two roots made here.
    EXPECT_TRUE(v.call("Vibrate"));
    // The two spaces before the last word are part of the expected text.
    EXPECT_TRUE(log.contains("Vibrate kroz anim  ispod"));
}
