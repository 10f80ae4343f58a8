#pragma once
// The game seen and heard as a player would: an SDL window (or a headless software target)
// that draws the drawing model, turns mouse, touch and keys into the application's input,
// plays the audio channels through SDL_mixer and keeps the frame loop's time contract.
//
//   platform::Application app(...);
//   frontend::WindowFrontend window;
//   if (!window.open(app, options)) return 1;   // the reason is in the log
//   return options.scriptFile.empty() ? window.run(app) : window.runScript(app, options.scriptFile);
//
// The window is portrait (540 x 960 by default) and resizable. The picture keeps the
// 1080 x 1920 reference aspect with black bars where the window's aspect differs; the
// game's screen size (Application::setScreenSize) is the area inside the bars, in output
// pixels, and pointer positions are given in that area with the origin at its bottom left.
//
// Keyboard: Escape (and the Android back button) is the back key; Space and Return tap
// the middle of the lower screen; F11 switches full screen; F12 writes a screenshot into
// the data folder. Other keys reach the game by name (Input::keyPressed).
//
// Time: each frame gets the measured time since the last one, at most 0.1 s. While the
// window is minimised, has lost the focus or the app is in the background, the
// application is paused: game time stands still and the picture is kept up.
//
// Headless: no window and no sound; the frame loop runs the same way, and pictures are
// drawn on demand (shots, captures) with SDL's software renderer, which needs no display.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "frontend/frame_pixels.h"
#include "frontend/frontend_options.h"
#include "frontend/letterbox.h"
#include "frontend/play_script.h"
#include "platform/application.h"

namespace frontend {

class WindowFrontend : public platform::FrameRenderer {
  public:
    WindowFrontend();
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Opens the window (or the headless target), sets the application's screen size and,
    // with a window, installs the mixer and the desktop's web address opener. False, with
    // a log line that says what to do instead, when there is no display.
    bool open(platform::Application& app, const FrontendOptions& options);
    bool isOpen() const;
    bool headless() const;

    // The real-time loop until the game quits or the window is closed. Returns the exit
    // status.
    int run(platform::Application& app);
    // One pass of that loop without its pacing: the window's events, then a frame with the
    // time since the last pass. False once the game has quit or the window was closed. A
    // browser calls it from its animation frames (src/frontend/web_frontend.h).
    bool runOnce(platform::Application& app);
    // Minimised or in the background: nothing to draw until it is shown again.
    bool sleeping() const;
    // Runs a script file (see play_script.h) in the fixed-step loop, then returns: 0 when
    // every step worked, 1 when a step failed, 2 when the file cannot be read or parsed.
    // Errors are logged with the file and line.
    int runScript(platform::Application& app, const std::string& file);
    int runSteps(platform::Application& app, const std::vector<ScriptStep>& steps, const std::string& name);

    // Draws a frame into the window and shows it (the frame loop's drawing step).
    void drawFrame(const platform::Scene& scene, const std::vector<platform::DrawItem>& items) override;

    // The current frame at the reference size times scale (no bars), drawn in software.
    FramePixels captureReference(double scale = 1.0);
    // The window (or the headless target) as it shows the current frame, bars included.
    FramePixels captureWindow();
    // captureReference written as a PNG.
    bool saveScreenshot(const std::string& path, double scale = 1.0);

    // The game area inside the window, in output pixels.
    const Letterbox& gameArea() const;
    // How many text blocks have been rendered into textures (a cached block is drawn
    // again without rendering); for tests and diagnostics.
    int textBlocksRendered() const;
    // Bytes of the picture textures the window's painters hold now.
    std::size_t pictureBytes() const;
    // The name of the renderer drawing the window ("opengl", "software", ...); empty when
    // nothing is open.
    std::string rendererName() const;

    // A key by name as the keyboard gives it: "escape" and "back" press the back key,
    // "space" and "return" also tap the lower middle of the screen (over two frames,
    // which this runs); other names reach the game and one frame runs.
    void pressKeyAndRun(platform::Application& app, const std::string& name);

    // What the window manager or the phone says about the app; pausing follows from it.
    enum class WindowEvent { Minimised, Restored, FocusLost, FocusGained, Background, Foreground };
    void applyWindowEvent(WindowEvent event);

    // Where Space and Return tap, in reference pixels (origin at the top left).
    static constexpr float kKeyTapX = 540, kKeyTapY = 1440;

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace frontend
