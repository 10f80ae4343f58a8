// A frame of the game's own main scene drawn by the window frontend in SDL's software
// renderer at the default window size (540 x 960), with chapter 1 running: its first line
// revealed by its speaker on stage over the real painted background, with everything that
// moves on a reading screen (the characters' breathing and blinking, the background's own
// motion, the text reveal). The busy-screen figures of frontend_frame.cpp use made-up
// pictures; this one uses the game's art, so it is what a change in the art costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "bench_app.h"
#include "frontend/window_frontend.h"
#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sprite_renderer.h"
#include "stage/background_words.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

using namespace platform;
using namespace story;
using namespace stage;
using namespace menu;
using namespace game;

namespace {

// A headless software target of the given size for the frontend (skips the benchmark when
// there is none).
bool openSoftwareTarget(frontend::WindowFrontend& fe, Application& app, int width, int height,
                        benchmark::State& state) {
    frontend::FrontendOptions o;
    o.headless = true;
    o.vsync = false;
    o.width = width;
    o.height = height;
    if (fe.open(app, o)) return true;
    state.SkipWithError("no software target");
    return false;
}

void BM_StoryFrameDrawn(benchmark::State& state) {
    auto owned = bench::makeApp("story-bench-drawn");
    Application& app = *owned;
    frontend::WindowFrontend fe;
    if (!openSoftwareTarget(fe, app, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            state))
        return;
    PassagScript* passage = bench::playToChapterOneLine(app, state);
    if (!passage) return;
    app.setRenderer(&fe);  // headless runs draw only on demand; here every frame
    app.runFrames(3);      // the pictures decoded into textures before the timing starts
    for (auto _ : state) {
        bench::revealAgainWhenOut(*passage, state);
        app.runFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(fe.rendererName());
    Log::setStderrEnabled(true);
}
BENCHMARK(BM_StoryFrameDrawn)->Args({540, 960})->Unit(benchmark::kMillisecond);

// The same frame over every place of the story in turn (the background, its moving pieces and
// the two characters on stage), each place's pictures decoded before the timing starts: the
// mean frame, and the slowest place's mean as a counter.
void BM_StoryFrameDrawnEveryPlace(benchmark::State& state) {
    auto owned = bench::makeApp("story-bench-places");
    Application& app = *owned;
    frontend::WindowFrontend fe;
    if (!openSoftwareTarget(fe, app, 540, 960, state)) return;
    if (!bench::playToChapterOneLine(app, state)) return;
    RefScript* stage = RefScript::Instance.get();
    if (!stage) {
        state.SkipWithError("no stage in the main scene");
        return;
    }
    app.setRenderer(&fe);
    // The background put up as the scene change does behind its cover (the cover itself,
    // shown for a moment between places, is not what a reading frame costs).
    auto show = [&](std::string_view path) {
        if (SpriteRenderer* r = stage->thisRend.get()) r->sprite = Resources::loadSprite(path);
    };
    for (const BackgroundWord& b : kBackgroundWords) {
        show(b.spritePath);
        app.runFrames(3);
    }
    std::map<std::string_view, std::pair<double, int>> perPlace;
    std::size_t i = 0;
    for (auto _ : state) {
        const BackgroundWord& b = kBackgroundWords[i++ % kBackgroundWords.size()];
        state.PauseTiming();
        show(b.spritePath);
        app.runFrame();  // the pieces of the new place are made in this frame
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        app.runFrame();
        auto& [total, n] = perPlace[b.word];
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    double slowest = 0;
    for (const auto& [word, tn] : perPlace) slowest = std::max(slowest, tn.first / std::max(1, tn.second));
    state.counters["slowest_place_ms"] = slowest;
    Log::setStderrEnabled(true);
}
BENCHMARK(BM_StoryFrameDrawnEveryPlace)->Unit(benchmark::kMillisecond);

}  // namespace
