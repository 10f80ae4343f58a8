// A host that fails its calls (analytics, ads) costs an event or an ad, never the story: the
// chapter starts, the change room lets the player go on, and the chapter can be finished.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "game/player_driver.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "story/passag_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using game::buildLoadingScene;
using game::buildMainScene;
using game::GameOptions;
using game::PlayerDriver;
using story::PassagScript;

using namespace platform;

// Plays the first chapter from the loading scene to its end three times, each time with a
// different host method set to fail. The player driver does the steps and writes the transcript,
// while the recording host counts the calls and the log capture holds the messages. Each round
// needs all three: the chapter finished, the failing method called and a failure logged.
TEST(GameWithAFailingHost, AChapterIsPlayedToItsEndThroughTheChangeRoom) {
    struct Case {
        const char* failing;
    };
    for (const Case& c : {Case{"callFlurry"}, Case{"Ruzader_Reklame"}, Case{"ShowBanner"}}) {
        SCOPED_TRACE(c.failing);
        std::filesystem::path dir =
            std::filesystem::path(::testing::TempDir()) / (std::string("failing-") + c.failing);
        // A folder left by an earlier run would bring its saved progress into this one, so each
        // case starts from an empty one.
        std::filesystem::remove_all(dir);
        auto game = makeTestApp(dir.string());
        Application& app = *game;
        auto host = std::make_unique<RecordingHostTransport>();
        host->failing = {c.failing};
        // Taken before the move below, because the application owns the host from then on and the
        // count is read at the end.
        RecordingHostTransport* recorder = host.get();
        app.setHost(std::move(host));
        app.registerScene("loadingScene", buildLoadingScene);
        app.registerScene("mainScene", buildMainScene);
        app.loadScene("loadingScene");
        LogCapture log;
        GameOptions options;
        std::ostringstream transcript;
        PlayerDriver player(app, options, transcript);
        ASSERT_TRUE(player.throughLoadingScene()) << player.error();
        ASSERT_EQ(player.openChapter(0), 0) << player.error();
        bool sawRoom = false;
        ASSERT_TRUE(player.playChapter(0,
                                       [&](PassagScript& p) {
                                           // The old value is kept by the "or", so a later passage
                                           // that is no change room does not clear the flag.
                                           sawRoom = sawRoom || p.isChangeRoom;
                                           return true;
                                       }))
            << player.error() << transcript.str();
        EXPECT_TRUE(sawRoom);
        EXPECT_NE(transcript.str().find("chapter 1 finished"), std::string::npos);
        // Without this the case could pass although the failing method was never called.
        EXPECT_GT(recorder->count(c.failing), 0);
        EXPECT_TRUE(log.containsSubstring("failed"));
    }
}
