#pragma once
// The game in a web page (the Emscripten build): the window frontend on the page's canvas,
// run from the browser's animation frames instead of a loop of its own.
//
//   WebFrontend::start(std::move(app), options, probe);   // returns at once; the page
//                                                          // keeps the game running
//
// Implements, with the page (web/index.html, web/pre.js, web/host.js):
//   - frames: emscripten_set_main_loop at the display's rate; each is one
//     WindowFrontend::runOnce, so the frame loop and its time contract are the desktop's;
//   - the picture: the canvas fills the viewport by CSS and SDL follows its size and the
//     device pixel ratio (text is drawn at the screen's own pixels); the letterbox adds bars;
//   - input: touch and mouse through SDL, Escape and the browser's back button as the back
//     key (the page calls story_web_back);
//   - progress: the data folder /data lives on the browser's IndexedDB (IDBFS); after each
//     save of the settings store the page copies it there, and when the page is hidden the
//     game saves what is pending first;
//   - web addresses open in a new tab (System::openWithDesktop); quitting saves, stops the frames and tells
//   the page;
//   - a probe for tests and measurements (Module.storyProbe in the page): the frame
//     counts and times, the scene, the settings, and objects by path.

#include <functional>
#include <memory>
#include <string>

#include "frontend/frontend_options.h"
#include "platform/application.h"

namespace frontend {

class WebFrontend {
  public:
    // What the game adds to the probe: given a query the frontend does not know, a JSON
    // text, or "" when the game does not know it either.
    using Probe = std::function<std::string(const std::string& query)>;

    static void start(std::unique_ptr<platform::Application> app, const FrontendOptions& options,
                      Probe probe = {});
};

}  // namespace frontend
