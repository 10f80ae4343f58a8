#pragma once
// Frame sequences of the art in motion, taken from the real game headless (./dev shots --art):
// a character talking (the nods, the gesture and the mouth, frame by frame, close on the
// speaker), a character idle over a few seconds (its breath and a blink), and the change
// room coming close to Duza's face on the lips tab. Each is a strip of frames in one PNG.

#include <string>

#include "frontend/window_frontend.h"
#include "platform/application.h"

namespace game {

int runArtShots(platform::Application& app, frontend::WindowFrontend& window, const std::string& folder);

}  // namespace game
