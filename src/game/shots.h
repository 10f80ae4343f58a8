#pragma once
// The screenshot tour of ./dev shots: the real game, headless, taken through its main
// screens like a player (loading, main menu, the chapter menu with a countdown, a passage
// with two characters, a priced choice, the change room, the shop, settings, an Arabic
// passage), one PNG each and a contact sheet of them all.

#include <string>

#include "frontend/window_frontend.h"
#include "platform/application.h"

namespace game {

int runShots(platform::Application& app, frontend::WindowFrontend& window, const std::string& folder);

// ./dev shots --all: every screen of the screen tour (game/screen_tour.h) in one language at
// the window's size, into folder/<W>x<H>/NN-<screen>.png (halved above 540 pixels across),
// then folder/contact-sheet.png made again from every size folder there, one block per size.
int runTourShots(platform::Application& app, frontend::WindowFrontend& window, const std::string& folder,
                 const std::string& lang, int width, int height);

}  // namespace game
