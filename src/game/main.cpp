// storygame: the game's program. It opens on the loading scene, which hands over to the
// main scene; in a window by default, or headless with a script or in autoplay.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frontend/frontend_options.h"
#include "frontend/window_frontend.h"
#include "game/art_shots.h"
#include "game/autoplay.h"
#include "game/dev_host_transport.h"
#include "game/frame_timing.h"
#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "game/shots.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/data_folder_lock.h"
#include "platform/date_time.h"
#include "platform/log.h"
#include "platform/system.h"

using game::DevHostTransport;
using game::FrameTiming;
using game::GameOptions;

namespace {

// The resource root: next to the program when it stands in a build tree, else where the
// build put it.
std::string defaultResources() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "resources";
        if (std::filesystem::is_directory(beside / "Fonts", ec)) return beside.string();
    }
    return STORY_DEFAULT_RESOURCES;
}

bool parseLocalTime(const std::string& text, platform::DateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return false;
    out = platform::DateTime::fromCivil(y, mo, d, h, mi, s, platform::DateKind::Local);
    return true;
}

void printUsage() {
    std::cout << "usage: storygame [options]\n\nwindow and script:\n"
              << frontend::FrontendOptions::usage() << "\ngame:\n"
              << GameOptions::usage();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    frontend::FrontendOptions window;
    GameOptions game;
    std::string error;
    if (!frontend::FrontendOptions::parse(args, window, error) || !GameOptions::parse(args, game, error)) {
        std::cerr << "storygame: " << error << "\n(storygame --help lists the options)\n";
        return 2;
    }
    if (game.help) {
        printUsage();
        return 0;
    }
    platform::DateTime startAt;
    if (game.now && !parseLocalTime(*game.now, startAt)) {
        std::cerr << "storygame: --now needs a local time written YYYY-MM-DDTHH:MM:SS, not \"" << *game.now
                  << "\"\n";
        return 2;
    }

    if (!window.dataDir.empty()) {
        // Progress lives there: a folder that cannot be made is an error now, not a game
        // that silently keeps nothing.
        std::error_code ec;
        std::filesystem::create_directories(window.dataDir, ec);
        if (!std::filesystem::is_directory(window.dataDir, ec)) {
            std::cerr << "storygame: cannot use " << window.dataDir << " as the data folder"
                      << (ec ? " (" + ec.message() + ")" : std::string()) << "\n";
            return 2;
        }
    } else {
        std::string why;
        if (!platform::System::prepareDefaultDataFolder(window.dataDir, why)) {
            std::cerr << "storygame: cannot use " << window.dataDir << " as the data folder (" << why
                      << "); give one with --data-dir DIR\n";
            return 2;
        }
    }

    // One copy of the game per data folder: a second one would save over the first one's
    // progress. Printing the settings only reads them and may run beside a game.
    platform::DataFolderLock folderLock;
    if (!game.printSettings) {
        std::string why;
        switch (folderLock.acquire(window.dataDir, why)) {
            case platform::DataFolderLock::Result::Locked:
                break;
            case platform::DataFolderLock::Result::HeldByAnother:
                std::cerr << "storygame: another copy of the game is already running with the data folder "
                          << window.dataDir << "; close it first, or give another folder with --data-dir\n";
                return 1;
            case platform::DataFolderLock::Result::Failed:
                // A folder that cannot hold a lock file cannot hold the store either: the
                // store says so itself. The game still starts.
                std::cerr << "storygame: " << why << "; a second copy of the game would not be kept out\n";
                break;
        }
    }

    platform::Application::Options options;
    options.dataDir = window.dataDir;
    options.resourceRoot = game.resources.empty() ? defaultResources() : game.resources;
    options.seed = game.seed;
    // Printing the settings may run beside a game on the folder: it leaves the log alone.
    options.logToFile = !game.printSettings;
    if (!std::filesystem::is_directory(options.resourceRoot)) {
        std::cerr << "storygame: no resources at " << options.resourceRoot << "\n";
        return 2;
    }
    platform::Application app(options);

    if (game.printSettings) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : app.settings().values()) {
            if (auto* i = std::get_if<int>(&value))
                out[key] = *i;
            else
                out[key] = std::get<std::string>(value);
        }
        std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    }
    if (game.now) platform::Clock::setLocalNow(startAt);
    if (game.devHost) app.setHost(std::make_unique<DevHostTransport>());

    // With --timing every scene gets the timing object as its first root.
    auto scene = [&](const char* name, platform::SceneBuilder build) -> platform::SceneBuilder {
        if (!game.timing) return build;
        return [name = std::string(name), build](std::vector<std::unique_ptr<platform::SceneObject>>& roots) {
            build(roots);
            roots.insert(roots.begin(), FrameTiming::makeRoot(name));
        };
    };
    app.registerScene("loadingScene", scene("loadingScene", game::buildLoadingScene));
    app.registerScene("mainScene", scene("mainScene", game::buildMainScene));

    if (game.autoplay) {
        platform::Log::setStderrEnabled(false);
        app.loadScene(game.scene);
        return game::runAutoplay(app, game, std::cout);
    }

    frontend::WindowFrontend frontend;
    if (!game.shots.empty() || !game.artShots.empty() || !game.tourShots.empty()) window.headless = true;
    if (!frontend.open(app, window)) return 1;
    if (!game.shots.empty()) return game::runShots(app, frontend, game.shots);
    if (!game.artShots.empty()) return game::runArtShots(app, frontend, game.artShots);
    if (!game.tourShots.empty())
        return game::runTourShots(app, frontend, game.tourShots, game.lang.empty() ? "en" : game.lang,
                                  window.width, window.height);
    app.loadScene(game.scene);
    if (!window.scriptFile.empty()) return frontend.runScript(app, window.scriptFile);
    return frontend.run(app);
}
