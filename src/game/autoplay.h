#pragma once
// Autoplay: the real game, headless, played like a player from the loading scene through
// the menus to the end of one chapter, printing one line per passage shown
// ("NAME | SPEAKER | LINE") and a closing line. Progress is saved as a player's would be,
// so successive runs on one data folder play a player's career.
//
// Exit status: 0 the chapter was finished and saved; 3 it is locked or waits for its unlock
// timer (reported, not played; with --buy it is bought when the wallet allows); 1 any
// error: also a save that failed, a log line that reports a failure, or a chapter that
// does not end within --max-steps steps.

#include <ostream>

#include "game/game_options.h"
#include "platform/application.h"

int runAutoplay(platform::Application& app, const GameOptions& options, std::ostream& out);
