#include "frontend/web_frontend.h"

// The desktop build has no page to run in; only the Emscripten build compiles this file's
// body.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "frontend/window_frontend.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/system.h"
#include "platform/text_label.h"
#include "platform/time.h"

namespace frontend {
namespace {

// The page's side (web/pre.js): copying /data to IndexedDB, and hearing that the game quit.
// clang-format off
EM_JS(void, story_web_sync, (), {
    if (Module["storySync"]) Module["storySync"]();
});
EM_JS(void, story_web_quit, (), {
    if (Module["onGameQuit"]) Module["onGameQuit"]();
});
// clang-format on

// Frame times for the probe: the step itself (the game's frame in wasm, drawing included)
// and the time between animation frames, for the last ten seconds or so.
struct FrameTimes {
    static constexpr std::size_t kKept = 600;
    std::vector<double> steps, intervals;
    void add(std::vector<double>& v, double ms) {
        if (v.size() == kKept) v.erase(v.begin());
        v.push_back(ms);
    }
    static nlohmann::json summary(std::vector<double> v) {
        nlohmann::json out = nlohmann::json::object();
        if (v.empty()) return out;
        double sum = 0;
        for (double x : v) sum += x;
        std::sort(v.begin(), v.end());
        out["count"] = v.size();
        out["mean"] = sum / static_cast<double>(v.size());
        out["median"] = v[v.size() / 2];
        out["p95"] = v[std::min(v.size() - 1, v.size() * 95 / 100)];
        out["max"] = v.back();
        return out;
    }
};

struct Runner {
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<WindowFrontend> window;
    WebFrontend::Probe probe;
    std::uint64_t frames = 0;
    double firstFrameAt = -1;  // ms since the page began to load
    double lastStart = -1;
    FrameTimes times;
    bool stopped = false;
};

Runner* runner = nullptr;

void stop() {
    Runner& r = *runner;
    if (r.stopped) return;
    r.stopped = true;
    emscripten_cancel_main_loop();
    // The window goes first (it leaves the application it drew), then the application,
    // whose last save copies the progress to the browser's storage.
    r.window.reset();
    r.app.reset();
    platform::Log::write("the game has quit; its progress is saved");
    story_web_quit();
}

void frame(void*) {
    Runner& r = *runner;
    if (r.stopped) return;
    double start = emscripten_get_now();
    if (r.lastStart >= 0) r.times.add(r.times.intervals, start - r.lastStart);
    r.lastStart = start;
    if (!r.window->runOnce(*r.app)) {
        stop();
        return;
    }
    double end = emscripten_get_now();
    r.times.add(r.times.steps, end - start);
    if (++r.frames == 1) r.firstFrameAt = end;
}

// Where an interface object shows on the page: its rectangle in CSS pixels of the canvas
// (origin at the canvas's top left), or null when it does not show.
nlohmann::json objectOnPage(const std::string& path) {
    Runner& r = *runner;
    nlohmann::json out = nlohmann::json::object();
    platform::Scene& scene = r.app->scene();
    platform::SceneObject* o = scene.findPath(path);
    if (!o) o = scene.find(path);
    out["exists"] = o != nullptr;
    if (!o) return out;
    out["showing"] = o->activeInScene();
    if (const auto* label = o->get<platform::TextLabel>()) out["text"] = label->text;
    if (!o->activeInScene() || !o->hasRect()) return out;

    platform::Vec2 screen = r.app->screenSize();
    platform::Rect c = o->canvasRect();
    platform::Vec2 a = platform::canvasToScreen({c.x, c.y}, screen);
    platform::Vec2 b = platform::canvasToScreen({c.x + c.w, c.y + c.h}, screen);
    const Letterbox& area = r.window->gameArea();
    int pixelW = 1, pixelH = 1;
    double cssW = 1, cssH = 1;
    emscripten_get_canvas_element_size("#canvas", &pixelW, &pixelH);
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    double sx = cssW / std::max(1, pixelW), sy = cssH / std::max(1, pixelH);
    // Screen positions have their origin at the game area's bottom left, y up.
    double left = (area.x + std::min(a.x, b.x)) * sx, right = (area.x + std::max(a.x, b.x)) * sx;
    double top = (area.y + area.h - std::max(a.y, b.y)) * sy,
           bottom = (area.y + area.h - std::min(a.y, b.y)) * sy;
    out["rect"] = {{"x", left}, {"y", top}, {"w", right - left}, {"h", bottom - top}};
    // What a tap on its middle would reach (the last frame's drawing decides, as for a tap).
    platform::Vec2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const platform::SceneObject* hit = platform::hitTest(r.app->lastDrawList(), middle);
    bool reaches = false;
    for (const platform::SceneObject* h = hit; h; h = h->parent())
        if (h == o) reaches = true;
    out["tappable"] = reaches;
    return out;
}

nlohmann::json state() {
    Runner& r = *runner;
    nlohmann::json out = nlohmann::json::object();
    out["frames"] = r.frames;
    out["firstFrameAt"] = r.firstFrameAt;
    out["stopped"] = r.stopped;
    out["stepMs"] = FrameTimes::summary(r.times.steps);
    out["intervalMs"] = FrameTimes::summary(r.times.intervals);
    if (r.stopped) return out;
    out["scene"] = r.app->activeSceneName();
    out["paused"] = r.app->paused();
    out["gameTime"] = platform::Time::time();
    out["renderer"] = r.window->rendererName();
    const Letterbox& area = r.window->gameArea();
    out["gameArea"] = {{"x", area.x}, {"y", area.y}, {"w", area.w}, {"h", area.h}};
    int pixelW = 0, pixelH = 0;
    double cssW = 0, cssH = 0;
    emscripten_get_canvas_element_size("#canvas", &pixelW, &pixelH);
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    out["canvas"] = {
        {"pixels", {pixelW, pixelH}}, {"css", {cssW, cssH}}, {"ratio", emscripten_get_device_pixel_ratio()}};
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [key, value] : r.app->settings().values()) {
        if (auto* i = std::get_if<int>(&value))
            settings[key] = *i;
        else
            settings[key] = std::get<std::string>(value);
    }
    out["settings"] = settings;
    out["unsaved"] = r.app->settings().hasUnsavedChanges();
    return out;
}

}  // namespace

void WebFrontend::start(std::unique_ptr<platform::Application> app, const FrontendOptions& options,
                        Probe probe) {
    static Runner theRunner;
    runner = &theRunner;
    Runner& r = *runner;
    r.app = std::move(app);
    r.probe = std::move(probe);
    r.window = std::make_unique<WindowFrontend>();
    FrontendOptions o = options;
    o.headless = false;
    o.vsync = false;  // the animation frames pace the game
    if (!r.window->open(*r.app, o)) {
        platform::Log::write("the game cannot draw in this page (no canvas or no WebGL and no 2D context)");
        return;
    }
    platform::SettingsStore::setSavedHook([](const std::string&) { story_web_sync(); });
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
}

}  // namespace frontend

// ---- the page's way in -------------------------------------------------------------------

// The browser's back button (and the page's own keys, when they are not the canvas's).
extern "C" EMSCRIPTEN_KEEPALIVE void story_web_back() {
    using frontend::runner;
    if (runner && !runner->stopped) runner->app->pressBack();
}

// The page is being hidden (another tab, the phone's home screen) or closed: what is not
// saved yet is saved now, and so copied to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void story_web_hidden() {
    using frontend::runner;
    if (runner && !runner->stopped && runner->app->settings().hasUnsavedChanges())
        runner->app->settings().save();
}

// Queries: "state", "object:PATH", "times:restart" (the frame times start afresh), and what
// the game's probe knows. The answer is JSON; it
// stays valid until the next query.
extern "C" EMSCRIPTEN_KEEPALIVE const char* story_web_probe(const char* query) {
    using frontend::runner;
    static std::string answer;
    std::string q = query ? query : "";
    nlohmann::json out;
    if (!runner) {
        out = {{"error", "the game has not started"}};
    } else if (q == "state") {
        out = frontend::state();
    } else if (q == "times:restart") {
        runner->times = {};
        runner->lastStart = -1;
        out = {{"restarted", true}};
    } else if (runner->stopped) {
        out = {{"error", "the game has quit"}};
    } else if (q.rfind("object:", 0) == 0) {
        out = frontend::objectOnPage(q.substr(7));
    } else if (std::string game = runner->probe ? runner->probe(q) : std::string(); !game.empty()) {
        answer = game;
        return answer.c_str();
    } else {
        out = {{"error", "unknown query"}};
    }
    answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

#endif
