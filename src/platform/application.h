#pragma once
// The application: the frame loop, the scene, the registered scenes and the services (the
// settings store, the host transport, input). One Application exists at a time; the game,
// every test and every tool drive it the same way, with or without a window.
//
// One frame, in this order:
//   1. input and host messages are taken in (pointer notifications and button clicks are
//      delivered, then host callbacks to their receivers by object name and method name);
//   2. start steps of components that have not started;
//   3. per-frame steps of active components;
//   4. routines waiting for seconds, a fetch, a condition or the next frame resume;
//   5. delayed calls whose time has come run (by due time, then order of scheduling);
//   6. drawing;
//   7. routines waiting for the end of the frame resume;
//   8. destroyed objects are removed, a scene switch happens, game time advances.
// While the application is paused only steps 1 (input is dropped) and 6 run, and game time
// does not advance.
//
// Tests drive it like a player: tap(x, y) at reference pixels, click(path) on a control,
// pressBack(), runFrames(n), runFor(seconds), with a settable local clock (Clock).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/host_transport.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/pointer_dispatcher.h"
#include "platform/scene.h"
#include "platform/settings_store.h"

namespace platform {

// A scene builder appends the roots of a freshly built scene. The trees are outside the
// scene while they are built, so no component step runs until the scene is switched in.
using SceneBuilder = std::function<void(std::vector<std::unique_ptr<SceneObject>>& roots)>;

// A scene loading in the background, with its activation held back.
class AsyncSceneLoad {
  public:
    float progress() const { return progress_; }  // 0.9 once built, 1 once switched in
    bool isDone() const { return done_; }
    bool allowActivation = false;
    const std::string& sceneName() const { return name_; }

  private:
    friend class Application;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    float progress_ = 0;
    bool built_ = false;
    bool done_ = false;
};

// Draws a frame (the window's renderer); absent in headless runs.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void drawFrame(const Scene& scene, const std::vector<DrawItem>& items) = 0;
};

class Application {
  public:
    struct Options {
        std::string dataDir;       // persistent data folder; empty: the user's XDG folder
        std::string resourceRoot;  // empty: keep the current root
        Vec2 screenSize{kCanvasWidth, kCanvasHeight};
        std::optional<std::uint64_t> seed;
        bool logToFile = true;  // "game.log" in the data folder
        bool inMemorySettings = false;
    };

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current() { return current_; }

    Scene& scene() { return scene_; }
    SettingsStore& settings() { return *settings_; }
    HostTransport& host() { return *host_; }
    void setHost(std::unique_ptr<HostTransport> host);
    void setRenderer(FrameRenderer* r) { renderer_ = r; }

    // Scenes.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Switches to a scene at the end of the current frame (at once when no frame runs).
    void loadScene(const std::string& name);
    // Builds a scene now and keeps it until allowActivation is set; it then replaces the
    // current scene at the end of a frame.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // Frames.
    static constexpr double kFixedDelta = 1.0 / 60.0;
    void runFrame(double dt = kFixedDelta);
    void runFrames(int n, double dt = kFixedDelta);
    void runFor(double seconds, double dt = kFixedDelta);
    // Runs frames until the condition holds (checked after each frame); false after
    // maxFrames frames without it.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 100000, double dt = kFixedDelta);
    bool inFrame() const { return inFrame_; }

    // Input for the next frame. Screen positions are pixels with the origin at the bottom
    // left; reference positions are pixels of the 1080 x 1920 reference screen with the
    // origin at the top left (as a person reads a screenshot).
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void pressBack();
    void pressKey(const std::string& name);
    Vec2 referenceToScreen(Vec2 reference) const;
    // A press and a release at a reference position (two frames).
    void tap(float refX, float refY);
    // A press at one reference position, a move in steps, a release at another.
    void swipe(Vec2 fromRef, Vec2 toRef, int steps = 8);
    // Taps the middle of the control at an object path ("MainMenu/Play"). Fails (false,
    // with a log line) when the control is missing, not showing, or hidden under another.
    bool click(const std::string& path);
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s);

    // Pausing stops game time (a host's full-screen video, a minimised window).
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_ || host_->pausesGame(); }

    // The items drawn last frame (a frame's input is hit-tested against the scene as it is
    // when the input is taken, with the same answer as this list would give then).
    const std::vector<DrawItem>& lastDrawList() const { return drawList_; }

  private:
    void takeInput();
    void draw();
    void deliverHostMessages();
    void switchScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots);

    static inline Application* current_ = nullptr;

    Options options_;
    // The services outlive the scene: destroy steps may still save settings.
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<HostTransport> host_;
    Scene scene_;
    FrameRenderer* renderer_ = nullptr;
    std::map<std::string, SceneBuilder> builders_;
    std::string activeScene_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    bool inFrame_ = false;
    bool paused_ = false;
    Vec2 screen_;
    InputFrame pending_;
    bool pointerIsDown_ = false;
    PointerDispatcher pointers_;
    std::vector<DrawItem> drawList_;
    bool drawListFresh_ = false;
};

// The settings store of the running application.
SettingsStore& settings();

}  // namespace platform
