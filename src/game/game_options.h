#pragma once
// The game program's own command-line options (the window's are in
// frontend/frontend_options.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GameOptions {
    bool help = false;
    bool devHost = false;
    bool printSettings = false;
    bool timing = false;                 // --timing: start-up timing lines (game/frame_timing.h)
    std::string shots;                   // --shots DIR: the screenshot tour
    std::string artShots;                // --art-shots DIR: frame strips of the art in motion
    std::string tourShots;               // --tour-shots DIR: every screen in --lang at the window's size
    std::string resources;               // --resources DIR
    std::string scene = "loadingScene";  // --scene NAME: the scene to open on
    std::optional<std::string> now;      // --now YYYY-MM-DDTHH:MM:SS (local time)
    std::optional<std::uint64_t> seed;   // --seed S
    // Autoplay.
    bool autoplay = false;
    std::string lang;            // --lang CODE ("en" or "local_en")
    int chapter = 0;             // --chapter N (1..14); 0: the first open, unfinished one
    bool randomChoices = false;  // --choices random
    bool buy = false;            // --buy
    bool restart = false;        // --restart
    int maxSteps = 5000;         // --max-steps N: taps and choices before giving up

    // Takes the options it knows out of args. False with a message on a bad value or an
    // unknown option.
    static bool parse(std::vector<std::string>& args, GameOptions& out, std::string& error);
    static const char* usage();
};

}  // namespace game
