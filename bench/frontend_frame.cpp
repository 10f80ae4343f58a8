// Frame time of a busy screen drawn by the window frontend in SDL's software renderer (the
// renderer of headless runs, shots and machines without graphics acceleration): a
// background, two characters, 20 interface elements and 4 text labels. Measured at the
// reference size 1080 x 1920 and at the default window size 540 x 960, with the text
// unchanged between frames (the usual reading screen) and with the passage changing every
// frame (the letter-by-letter reveal, which renders that block anew each frame). The same
// frames drawn in a real window by the accelerated renderer follow (under Xvfb, where it is
// installed; there the renderer is the system's OpenGL, which on a machine without a
// graphics card is Mesa's software rasteriser).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontend/frame_pixels.h"
#include "frontend/window_frontend.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "support/x_server.h"

using namespace platform;
using frontend::FramePixels;

namespace {

SpriteRef makePicture(const std::string& name, int w, int h, bool figure) {
    FramePixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool inside = !figure || std::abs(x - w / 2) < w / 4 + y * w / (4 * h);
            p.set(x, y, inside ? FramePixels::argb(x * 255 / w, y * 255 / h, 128, figure ? 255 : 255) : 0);
        }
    auto dir = std::filesystem::temp_directory_path() / "bench-frontend";
    std::filesystem::create_directories(dir);
    std::string file = (dir / (name + ".png")).string();
    p.savePng(file);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file;
    s->width = w;
    s->height = h;
    return s;
}

const char* kPassage =
    "The lake was still that morning. Duza walked down to the old willow and found a letter tucked between "
    "its "
    "roots, sealed with blue wax. She read it twice before she went home.";

struct BusyScreen {
    std::unique_ptr<Application> app;
    TextLabel* passage = nullptr;

    BusyScreen() {
        Log::setStderrEnabled(false);
        Application::Options o;
        o.resourceRoot = STORY_TEST_RESOURCES;
        o.logToFile = false;
        o.inMemorySettings = true;
        o.dataDir = (std::filesystem::temp_directory_path() / "bench-frontend-data").string();
        app = std::make_unique<Application>(o);
        Scene& scene = app->scene();
        scene.createRoot("Main Camera").add<Camera>();
        auto& stage = scene.createRoot("Stage");
        stage.add<SpriteRenderer>().sprite = makePicture("background", 1080, 1920, false);
        SpriteRef character = makePicture("character", 500, 1100, true);
        for (float x : {-2.5f, 2.5f}) {
            auto& c = stage.createChild("Character");
            c.setLocalPosition({x, -2, 0});
            auto& r = c.add<SpriteRenderer>();
            r.sprite = character;
            r.sortingOrder = 1;
            r.flipX = x > 0;
        }
        auto ui = std::make_unique<SceneObject>("UI");
        ui->rect();
        ui->add<Canvas>();
        SpriteRef icon = makePicture("icon", 128, 128, false);
        // 20 interface elements: panels, buttons with icons, a fill bar and a radial timer.
        for (int i = 0; i < 20; ++i) {
            auto& e = ui->createChild("Element");
            e.setRect(
                RectLayout::box({0, 1}, {40.f + (i % 5) * 200, -40.f - (i / 5) * 150}, {180, 130}, {0, 1}));
            auto& img = e.add<Image>();
            img.color = {1, 1, 1, 0.8f};
            if (i % 2) img.sprite = icon;
            if (i == 4) img.fillMethod = FillMethod::Horizontal, img.fillAmount = 0.6f;
            if (i == 9) img.fillMethod = FillMethod::Radial, img.fillAmount = 0.3f;
        }
        auto label = [&](const char* name, Rect r, const char* text, float size) -> TextLabel& {
            auto& o = ui->createChild(name);
            o.setRect(RectLayout::box({0, 0}, {r.x, r.y}, {r.w, r.h}, {0, 0}));
            auto& t = o.add<TextLabel>();
            t.text = text;
            t.fontSize = size;
            return t;
        };
        label("Title", {40, 1700, 1000, 120}, "Summer at Willow Lake", 80).autoSize = true;
        label("Gems", {800, 1000, 240, 80}, "120 gems", 50);
        label("Speaker", {40, 620, 1000, 80}, "Duza", 56).bold = true;
        passage = &label("Passage", {40, 200, 1000, 400}, kPassage, 48);
        scene.addRoot(std::move(ui));
    }
};

void frame(benchmark::State& state, bool reveal, bool window = false) {
    BusyScreen screen;
    frontend::FrontendOptions o;
    o.headless = !window;
    o.vsync = false;
    o.width = static_cast<int>(state.range(0));
    o.height = static_cast<int>(state.range(1));
    frontend::WindowFrontend fe;
    if (!fe.open(*screen.app, o)) {
        state.SkipWithError(window ? "no window could be opened" : "no software target");
        return;
    }
    screen.app->setRenderer(&fe);  // headless runs draw only on demand; here every frame
    screen.app->runFrames(3);
    std::string text = kPassage;
    std::size_t shown = 1;
    for (auto _ : state) {
        if (reveal) {
            shown = shown % text.size() + 1;
            screen.passage->text = text.substr(0, shown);
        }
        screen.app->runFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(fe.rendererName());
}

// The X server for the window figures, started once.
const XServer* xServer() {
    static XServer server(1080, 1920);
    return server.display().empty() ? nullptr : &server;
}

void windowFrame(benchmark::State& state, bool reveal) {
    const XServer* x = xServer();
    if (!x) {
        state.SkipWithError("no X server (Xvfb is not installed)");
        return;
    }
    EnvGuard env;
    env.set("DISPLAY", x->display().c_str());
    env.set("SDL_VIDEODRIVER", "x11");
    env.set("SDL_AUDIODRIVER", "dummy");
    frame(state, reveal, true);
}

void BM_BusyScreen(benchmark::State& state) {
    frame(state, false);
}
void BM_BusyScreenTextReveal(benchmark::State& state) {
    frame(state, true);
}

BENCHMARK(BM_BusyScreen)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenTextReveal)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_BusyScreenInWindow(benchmark::State& state) {
    windowFrame(state, false);
}
void BM_BusyScreenTextRevealInWindow(benchmark::State& state) {
    windowFrame(state, true);
}
BENCHMARK(BM_BusyScreenInWindow)->Args({540, 960})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenTextRevealInWindow)->Args({540, 960})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
