// The web page's host transport: what it lets through in both directions (the game's own
// list of host methods and callbacks), and the callbacks reaching the main scene's
// receivers as they do on a phone.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "game/player_driver.h"
#include "host/host_methods.h"
#include "host/native_ad_control.h"
#include "platform/application.h"
#include "platform/host_protocol.h"
#include "platform/web_host_transport.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using game::buildLoadingScene;
using game::buildMainScene;
using game::GameOptions;
using game::PlayerDriver;
using host::HostMethods;
using host::NativeADControl;
using namespace platform;

namespace {

// Records what reaches the page, answers IsNativeAdLoaded as told, fails when told.
struct FakePage {
    struct Call {
        std::string method;
        std::optional<std::string> argument;
        bool wantsBool;
    };
    std::vector<Call> calls;
    bool nativeLoaded = false;
    bool fails = false;
    bool pauses = false;

    WebHostTransport::Bridge bridge() {
        WebHostTransport::Bridge b;
        b.call = [this](const std::string& m, const std::optional<std::string>& a, bool wantsBool) {
            calls.push_back({m, a, wantsBool});
            if (fails) throw HostCallError("host call " + m + " failed: the page threw");
            return wantsBool && m == "IsNativeAdLoaded" && nativeLoaded;
        };
        b.pausesGame = [this] { return pauses; };
        return b;
    }
};

// Every call the game made, as a recording host saw it, with whether it asked for a bool.
struct SeenCall {
    std::string method;
    bool hasArgument;
    bool wantsBool;
    bool operator<(const SeenCall& o) const {
        return std::tie(method, hasArgument, wantsBool) < std::tie(o.method, o.hasArgument, o.wantsBool);
    }
};

class BoolRecordingHost : public RecordingHostTransport {
  public:
    std::set<SeenCall> seen;
    void call(const std::string& m, const std::optional<std::string>& a) override {
        seen.insert({m, a.has_value(), false});
        RecordingHostTransport::call(m, a);
    }
    bool callBool(const std::string& m) override {
        seen.insert({m, false, true});
        return RecordingHostTransport::callBool(m);
    }
};

}  // namespace

TEST(WebHost, TheGamesListLetsThroughEveryCallTheGameMakesAndReachesEveryReceiver) {
    // The loading scene, the menus, a change of language and the first passages of chapter
    // 1, with a host that records: whatever the game asks of its host there must be in the
    // list the page's transport checks against, or the web build would refuse the game's
    // own calls.
    auto app = makeTestApp();
    auto host = std::make_unique<BoolRecordingHost>();
    BoolRecordingHost* recorder = host.get();
    app->setHost(std::move(host));
    app->registerScene("loadingScene", buildLoadingScene);
    app->registerScene("mainScene", buildMainScene);
    app->loadScene("loadingScene");
    GameOptions options;
    std::ostringstream transcript;
    PlayerDriver player(*app, options, transcript);
    ASSERT_TRUE(player.throughLoadingScene()) << player.error();
    ASSERT_TRUE(player.chooseLanguage("ru")) << player.error();
    ASSERT_EQ(player.openChapter(0), 0) << player.error();
    int shown = 0;
    ASSERT_TRUE(player.playChapter(0, [&](auto&) { return ++shown < 4; })) << player.error();
    player.toMainMenu();

    const HostProtocol& protocol = HostMethods::protocol();
    ASSERT_GE(recorder->seen.size(), 10u) << "the game asked its host for too little to tell anything";
    for (const SeenCall& c : recorder->seen) {
        std::string why;
        EXPECT_TRUE(protocol.allowsCall(c.method, c.hasArgument, c.wantsBool, &why)) << why;
    }
    // Each callback of the list has its receiver in the main scene, with that operation.
    for (const HostProtocol::Callback& cb : protocol.callbacks) {
        SceneObject* receiver = app->scene().find(cb.receiver);
        ASSERT_NE(receiver, nullptr) << cb.receiver;
        bool handles = false;
        for (auto& c : receiver->components()) handles = handles || c->hasOperation(cb.method);
        EXPECT_TRUE(handles) << cb.receiver << " has no operation " << cb.method;
    }
}

TEST(WebHost, CallsOutsideTheListAreRefusedBeforeTheyReachThePage) {
    FakePage page;
    WebHostTransport t(HostMethods::protocol(), page.bridge());
    // Each refused for its own reason: the name must be one of the list exactly, and the
    // argument and the answer must have the shape the list gives.
    struct Case {
        const char* why;
        std::string method;
        std::optional<std::string> argument;
        bool wantsBool;
    };
    const Case refused[] = {
        {"not a host method", "eval", std::string("1"), false},
        {"an object property of the page's host, not a method", "constructor", std::string(""), false},
        {"a prototype name", "__proto__", std::string(""), false},
        {"case matters", "showbanner", std::string(""), false},
        {"a name with a tail", "ShowBanner ", std::string(""), false},
        {"an empty name", "", std::string(""), false},
        {"takes one string", "ShowBanner", std::nullopt, false},
        {"takes no argument", "refresh_Native_AdMob", std::string(""), false},
        {"answers nothing", "ShowBanner", std::nullopt, true},
        {"answers a bool", "IsNativeAdLoaded", std::nullopt, false},
    };
    for (const Case& c : refused) {
        if (c.wantsBool)
            EXPECT_THROW(t.callBool(c.method), HostCallError) << c.why;
        else
            EXPECT_THROW(t.call(c.method, c.argument), HostCallError) << c.why;
    }
    EXPECT_TRUE(page.calls.empty());

    t.call("callFlurry", std::string("ChapterStart***1"));
    t.call("refresh_Native_AdMob", std::nullopt);
    page.nativeLoaded = true;
    EXPECT_TRUE(t.callBool("IsNativeAdLoaded"));
    ASSERT_EQ(page.calls.size(), 3u);
    EXPECT_EQ(page.calls[0].argument, std::optional<std::string>("ChapterStart***1"));
    EXPECT_FALSE(page.calls[1].argument.has_value());
    EXPECT_TRUE(page.calls[2].wantsBool);

    // What the page throws is the game's failed host call.
    page.fails = true;
    EXPECT_THROW(t.call("ShowBanner", std::string("")), HostCallError);
}

TEST(WebHost, OnlyKnownCallbacksOfASaneSizeReachTheFrameLoop) {
    LogCapture log;
    EXPECT_FALSE(WebHostTransport::receive("AdManager", "IzAS_statusRewardVideo", ""))
        << "no transport yet: nowhere to deliver";
    FakePage page;
    {
        WebHostTransport t(HostMethods::protocol(), page.bridge());
        struct Case {
            const char* why;
            std::string receiver, method;
            std::size_t argumentBytes;
            bool accepted;
        };
        const Case cases[] = {
            {"a rewarded video is ready", "AdManager", "IzAS_statusRewardVideo", 0, true},
            {"the native ad's texts", "NativeADControl", "GetNativeAdContent", 20, true},
            {"the longest text taken", "NativeADControl", "SetNativeAdsPath", WebHostTransport::kMaxArgument,
             true},
            {"one byte longer", "NativeADControl", "SetNativeAdsPath", WebHostTransport::kMaxArgument + 1,
             false},
            {"a method of another receiver", "AdManager", "GetNativeAdContent", 0, false},
            {"any other object of the scene", "MainMenu", "Quit", 0, false},
            {"any other operation of a receiver", "AdManager", "ShowRewardVideo", 0, false},
            {"case matters", "admanager", "IzAS_statusRewardVideo", 0, false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(WebHostTransport::receive(c.receiver, c.method, std::string(c.argumentBytes, 'a')),
                      c.accepted)
                << c.why;
        EXPECT_TRUE(
            log.containsSubstring("host message Quit for MainMenu refused: not a callback of the host"));

        // Nothing is delivered before the frame loop asks; then in the order received.
        EXPECT_TRUE(t.takeMessages().empty());
        t.poll(0, InputFrame{});
        auto messages = t.takeMessages();
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0].method, "IzAS_statusRewardVideo");
        EXPECT_EQ(messages[1].method, "GetNativeAdContent");
        EXPECT_EQ(messages[2].argument.size(), WebHostTransport::kMaxArgument);

        // A page that floods the game between two frames loses the excess, not the game.
        std::size_t taken = 0;
        for (std::size_t i = 0; i < WebHostTransport::kMaxQueued + 10; ++i)
            taken += WebHostTransport::receive("AdManager", "IzAS_OdgledaoVideo", "") ? 1 : 0;
        EXPECT_EQ(taken, WebHostTransport::kMaxQueued);
        t.poll(0, InputFrame{});
        EXPECT_EQ(t.takeMessages().size(), WebHostTransport::kMaxQueued);

        // Game time stands still while the page says it shows something full-screen.
        page.pauses = true;
        t.poll(0, InputFrame{});
        EXPECT_TRUE(t.pausesGame());
        page.pauses = false;
        t.poll(0, InputFrame{});
        EXPECT_FALSE(t.pausesGame());
    }
    // The transport is gone: a late callback of the page finds nothing, and no dangling one.
    EXPECT_FALSE(WebHostTransport::receive("AdManager", "IzAS_statusRewardVideo", ""));
}

TEST(WebHost, ACallbackFromThePageReachesTheNativeAdControllerOfTheMainScene) {
    auto app = makeTestApp();
    FakePage page;
    app->setHost(std::make_unique<WebHostTransport>(HostMethods::protocol(), page.bridge()));
    app->registerScene("mainScene", buildMainScene);
    app->loadScene("mainScene");
    app->runFrames(3);
    // The controller told the page where the pictures go and asked for an ad.
    bool toldFolder = false, asked = false;
    for (auto& c : page.calls) {
        toldFolder = toldFolder || (c.method == "SetNativeAdsPath" && c.argument && !c.argument->empty());
        asked = asked || c.method == "refresh_Native_AdMob";
    }
    EXPECT_TRUE(toldFolder);
    EXPECT_TRUE(asked);

    ASSERT_TRUE(WebHostTransport::receive("NativeADControl", "GetNativeAdContent", "A lake view*Play now"));
    app->runFrames(2);
    EXPECT_EQ(NativeADControl::headlineContent, "A lake view");
    EXPECT_EQ(NativeADControl::callToActionContent, "Play now");
}
