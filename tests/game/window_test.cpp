// The game in a real window under Xvfb: from the loading scene through the menus to the
// first passage of chapter 1, and the window then shows the passage screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "frontend/window_frontend.h"
#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "game/player_driver.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "story/passag_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"
#include "support/x_server.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using game::buildLoadingScene;
using game::buildMainScene;
using game::GameOptions;
using game::PlayerDriver;
using menu::MainMenuScript;
using story::PassagScript;

using namespace platform;

namespace {

// Share of pixels in a rectangle of the window that pass a test.
template <class Pred>
double share(const frontend::FramePixels& w, int x0, int y0, int x1, int y1, Pred pred) {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (pred(w.at(x, y))) ++hit;
    return all ? double(hit) / all : 0;
}

bool light(std::uint32_t p) {
    using F = frontend::FramePixels;
    return F::red(p) > 215 && F::green(p) > 205 && F::blue(p) > 190;
}

}  // namespace

TEST(GameWindow, FromTheLoadingSceneToTheFirstPassage) {
    XServer x(540, 960);
    if (x.display().empty()) GTEST_SKIP() << x.why();
    EnvGuard env;
    env.set("DISPLAY", x.display().c_str());
    env.set("SDL_VIDEODRIVER", "x11");
    env.set("SDL_AUDIODRIVER", "dummy");
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the X and GL client libraries keep a few allocations for good
#endif
    {
        std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "game-window";
        std::filesystem::remove_all(dir);
        auto game = makeTestApp(dir.string());
        Application& app = *game;
        app.registerScene("loadingScene", buildLoadingScene);
        app.registerScene("mainScene", buildMainScene);
        LogCapture log;
        frontend::FrontendOptions fo;
        fo.vsync = false;
        frontend::WindowFrontend window;
        ASSERT_TRUE(window.open(app, fo));
        ASSERT_FALSE(window.headless());
        app.loadScene("loadingScene");

        GameOptions options;
        std::ostringstream transcript;
        PlayerDriver player(app, options, transcript);
        ASSERT_TRUE(player.throughLoadingScene()) << player.error();
        ASSERT_EQ(player.openChapter(0), 0) << player.error();
        PassagScript* first = nullptr;
        ASSERT_TRUE(player.playChapter(0, [&](PassagScript& p) {
            if (p.isChangeRoom || p.optionsHolder) return true;
            first = &p;
            return false;
        })) << player.error();
        ASSERT_NE(first, nullptr);
        app.runUntil([&] { return !first->isAnimatingText(); }, 1200);
        app.runFrames(120);  // the story view is in and the first line is read in full

        frontend::FramePixels w = window.captureWindow();
        ASSERT_EQ(w.width, 540);
        ASSERT_EQ(w.height, 960);
        // The speech box across the bottom, light, holding the line's dark glyphs.
        EXPECT_GT(share(w, 40, 800, 500, 920, light), 0.6) << "the speech box";
        EXPECT_GT(share(w, 40, 780, 500, 840, [](std::uint32_t p) { return !light(p); }), 0.01) << "its text";
        // The stage above it is a painted scene: many colours, not a blank or black window.
        std::set<std::uint32_t> colours;
        for (int y = 100; y < 700; y += 7)
            for (int xx = 0; xx < 540; xx += 7) colours.insert(w.at(xx, y) & 0xF0F0F0);
        EXPECT_GT(colours.size(), 40u) << "the background and the characters";
        // The menus are gone.
        ASSERT_TRUE(MainMenuScript::Instance);
        EXPECT_FALSE(MainMenuScript::Instance->mainMenu->activeSelf());
        EXPECT_TRUE(MainMenuScript::Instance->gameMenu->activeSelf());
        std::filesystem::create_directories(STORY_BINARY_DIR "/test-shots");
        w.savePng(STORY_BINARY_DIR "/test-shots/game-window-first-passage.png");
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}
