/*
 * Sets up the platform's shared services from the options and drives the game frame by frame.
 * Input calls such as pointerDown() only fill pending_; runFrame() hands it to the game, runs the
 * scene's steps in a fixed order, draws, and last switches scenes and moves the time on. A scene
 * asked for inside a frame waits for its end, so the running steps keep their objects. tap(),
 * swipe() and click() run frames themselves.
 */
#include "platform/application.h"

#include <filesystem>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/static_state.h"
#include "platform/system.h"
#include "platform/time.h"

namespace platform {

// Needs a living Application, as the pointer from current() is used without a check.
SettingsStore& settings() {
    return Application::current()->settings();
}

bool Input::keyPressed(std::string_view name) {
    for (auto& k : frame_.keys)
        if (k == name) return true;
    return false;
}

Application::Application(Options options) : options_(std::move(options)) {
    // Set before the resets, so code they run can already reach this object; settings_ does not
    // exist until further down.
    current_ = this;
    Time::reset();
    Clock::useRealClock();
    System::resetQuit();
    // The resets come before the options are applied, so that they cannot undo the seed, data path
    // or resource root set below.
    StaticState::resetAll();
    if (options_.seed) Random::seed(*options_.seed);
    if (!options_.dataDir.empty()) System::setPersistentDataPath(options_.dataDir);
    if (!options_.resourceRoot.empty()) Resources::setRoot(options_.resourceRoot);
    const std::string& data = System::persistentDataPath();
    // No folder at all (not even one for this run): nothing is written anywhere.
    if (options_.logToFile && !data.empty())
        Log::setFile((std::filesystem::path(data) / "game.log").string());
    settings_ =
        options_.inMemorySettings || data.empty()
            ? std::make_unique<SettingsStore>()
            : std::make_unique<SettingsStore>((std::filesystem::path(data) / "settings.sqlite").string());
    host_ = std::make_unique<NoHostTransport>();
    setScreenSize(options_.screenSize);
}

Application::~Application() {
    // Objects go first, while the settings store still exists, so what their removal writes is in
    // the save that follows. The log file is closed after the save, so that its messages still
    // reach it.
    scene_.clearAll();
    settings_->save();
    if (options_.logToFile) Log::setFile("");
    // A newer Application may have taken this place already; then it is left alone.
    if (current_ == this) current_ = nullptr;
}

void Application::setHost(std::unique_ptr<HostTransport> host) {
    // Null becomes the transport without a host, so host_ can be used everywhere without a check.
    host_ = host ? std::move(host) : std::make_unique<NoHostTransport>();
}

void Application::setScreenSize(Vec2 s) {
    screen_ = s;
    Input::setScreenSize(s);
}

// ---- scenes ----

void Application::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Application::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::write("no scene named " + name);
        return;
    }
    // Only the name is kept, so a second request in the same frame replaces the first. runFrame()
    // calls this method again at its end.
    if (inFrame_) {
        pendingLoad_ = name;
        return;
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    builders_[name](roots);
    switchScene(name, std::move(roots));
}

// Builds the whole scene within this call; only the switch waits, for the end of a frame in which
// allowActivation is set. Until then progress stays at 0.9. For an unknown name the returned load
// is not queued, so runFrame() does not activate it.
std::shared_ptr<AsyncSceneLoad> Application::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name_ = name;
    if (!hasScene(name)) {
        Log::write("no scene named " + name);
        return load;
    }
    builders_[name](load->roots_);
    load->built_ = true;
    load->progress_ = 0.9f;
    asyncLoads_.push_back(load);
    return load;
}

void Application::switchScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots) {
    scene_.clearForLoad();
    // Ends any press under way, since its object may have belonged to the scene just cleared.
    pointers_.reset();
    activeScene_ = name;
    for (auto& r : roots) scene_.addRoot(std::move(r));
}

// ---- frames ----

void Application::takeInput() {
    // Presses, releases, back and keys last one frame; only the pointer's place and whether it is
    // down carry over. A down and an up before the same frame arrive together, with pressed and
    // released set and held false.
    InputFrame f = pending_;
    pending_ = InputFrame{};
    pending_.pointer = f.pointer;
    pending_.held = pointerIsDown_;
    Input::setFrame(f);
    if (f.pressed || f.released || f.held)
        pointers_.process(
            f, [this](Vec2 p) { return hitTestScene(scene_, screen_, p); }, screen_);
}

void Application::deliverHostMessages() {
    for (HostMessage& m : host_->takeMessages()) {
        SceneObject* receiver = scene_.find(m.receiver);
        if (!receiver) {
            Log::write("host message " + m.method + " for " + m.receiver + ": no such receiver");
            continue;
        }
        bool delivered = false;
        for (auto& c : receiver->components()) {
            if (!c->hasOperation(m.method)) continue;
            // Set before the call, so an operation that throws still counts as found. The
            // exception is caught per component, so the remaining components and messages still
            // get their turn.
            delivered = true;
            try {
                c->call(m.method, m.argument);
            } catch (const std::exception& e) {
                Log::write("error in host callback " + m.method + ": " + e.what());
            }
        }
        if (!delivered) Log::write("host message " + m.method + " for " + m.receiver + ": no such method");
    }
}

void Application::draw() {
    if (!renderer_) return;
    buildDrawList(scene_, screen_, drawList_);
    // What the host shows over the game comes last.
    if (const SceneObject* o = host_->overlay()) {
        auto extra = buildTreeDrawList(*o, screen_);
        drawList_.insert(drawList_.end(), extra.begin(), extra.end());
    }
    renderer_->drawFrame(scene_, drawList_);
}

void Application::runFrame(double dt) {
    inFrame_ = true;
    // Polled before the pause check, so that the host gets its turn during a pause as well.
    host_->poll(dt, pending_);
    if (paused()) {
        // Only the picture is kept up; the game stands still.
        Time::setDelta(0);
        // Input made during a pause is dropped, not saved for later, and a press held when it
        // began is forgotten. Returning early also leaves game time and waiting scene loads
        // untouched.
        pending_ = InputFrame{};
        pending_.pointer = Input::pointerPosition();
        pointerIsDown_ = false;
        draw();
        inFrame_ = false;
        return;
    }
    Time::setDelta(static_cast<float>(dt));
    // 1. input and host messages
    Time::nextTick();
    takeInput();
    deliverHostMessages();
    // 2. start steps
    Time::nextTick();
    scene_.runStarts();
    // 3. per-frame steps
    Time::nextTick();
    scene_.runUpdates();
    // 4. routines waiting for seconds, a fetch, a condition or the next frame
    Time::nextTick();
    scene_.resumeRoutines(false);
    // 5. delayed calls
    Time::nextTick();
    scene_.runDelayedCalls(Time::time());
    // 6. drawing
    Time::nextTick();
    draw();
    // 7. routines waiting for the end of the frame
    Time::nextTick();
    scene_.resumeRoutines(true);
    // 8. destroyed objects, scene switches, time
    Time::nextTick();
    scene_.removeDestroyed();
    // Must be cleared before loadScene() below, which would otherwise only store the name again.
    inFrame_ = false;
    if (pendingLoad_) {
        // Copied because reset() destroys the stored string.
        std::string name = *pendingLoad_;
        pendingLoad_.reset();
        loadScene(name);
    }
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        auto& load = *it;
        // Ready loads switch in the order they were requested, so with two ready in one frame the
        // later one stays as the active scene.
        if (load->built_ && load->allowActivation && !load->done_) {
            switchScene(load->name_, std::move(load->roots_));
            load->done_ = true;
            load->progress_ = 1.f;
            it = asyncLoads_.erase(it);
        } else {
            ++it;
        }
    }
    // Time moves only after the frame, so all steps of a frame share one game time.
    Time::advance(dt);
}

void Application::runFrames(int n, double dt) {
    for (int i = 0; i < n && !System::quitRequested(); ++i) runFrame(dt);
}

// Rounds to the nearest whole number of frames; the small subtraction sends an exact half down:
// 1.25 s at 0.5 s a frame is 2.5 and runs 2 frames.
void Application::runFor(double seconds, double dt) {
    // Counted in frames, not game time: game time stands still while the game is paused
    // (a host's video), and the frames still have to run for the pause to end.
    long long frames = static_cast<long long>(seconds / dt + 0.5 - 1e-9);
    for (long long i = 0; i < frames && !System::quitRequested(); ++i) runFrame(dt);
}

// The condition is asked after each frame, so one frame runs even if it already holds. On a quit
// request its present value is the answer.
bool Application::runUntil(const std::function<bool()>& condition, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (System::quitRequested()) return condition();
        runFrame(dt);
        if (condition()) return true;
    }
    return false;
}

// ---- input ----

void Application::pointerDown(Vec2 screen) {
    pending_.pointer = screen;
    pending_.pressed = true;
    pending_.held = true;
    pointerIsDown_ = true;
}

void Application::pointerMove(Vec2 screen) {
    pending_.pointer = screen;
}

void Application::pointerUp(Vec2 screen) {
    pending_.pointer = screen;
    pending_.released = true;
    pending_.held = false;
    pointerIsDown_ = false;
}

void Application::pressBack() {
    pending_.back = true;
}

void Application::pressKey(const std::string& name) {
    // Both names also count as the back button; the key stays in the list for keyPressed() too.
    if (name == "escape" || name == "back") pending_.back = true;
    pending_.keys.push_back(name);
}

Vec2 Application::referenceToScreen(Vec2 reference) const {
    // Reference points count y from the top and the canvas from the bottom, hence the flip: y 0
    // becomes kCanvasHeight.
    return canvasToScreen({reference.x, kCanvasHeight - reference.y}, screen_);
}

// Press and release go into separate frames, so the game sees the pointer held in between.
void Application::tap(float refX, float refY) {
    Vec2 p = referenceToScreen({refX, refY});
    pointerDown(p);
    runFrame();
    pointerUp(p);
    runFrame();
}

void Application::swipe(Vec2 fromRef, Vec2 toRef, int steps) {
    Vec2 a = referenceToScreen(fromRef), b = referenceToScreen(toRef);
    pointerDown(a);
    runFrame();
    // With 4 steps the pointer moves to 1/4, 2/4, 3/4 and the end, one frame each. The press and
    // the release add a frame each, so the swipe takes steps + 2 frames.
    for (int i = 1; i <= steps; ++i) {
        pointerMove(lerp(a, b, static_cast<float>(i) / steps));
        runFrame();
    }
    pointerUp(b);
    runFrame();
}

bool Application::click(const std::string& path) {
    SceneObject* o = scene_.findPath(path);
    if (!o) o = scene_.find(path);
    if (!o) {
        Log::write("click " + path + ": no such object");
        return false;
    }
    if (!o->activeInScene() || !o->hasRect()) {
        Log::write("click " + path + ": not showing");
        return false;
    }
    Vec2 centre = canvasToScreen(o->canvasRect().center(), screen_);
    const SceneObject* hit = hitTestScene(scene_, screen_, centre);
    bool within = false;
    // A hit on a child counts, such as a label on a button, so the parents of the hit object are
    // searched for the wanted one.
    for (const SceneObject* h = hit; h; h = h->parent())
        if (h == o) within = true;
    if (!within) {
        Log::write("click " + path + ": covered by " +
                   (hit ? hit->path() : std::string("nothing that takes taps")));
        return false;
    }
    pointerDown(centre);
    runFrame();
    pointerUp(centre);
    runFrame();
    return true;
}

}  // namespace platform
