// One frame of the game's own main scene (every subsystem's builder, as the game program
// loads it) while a passage reveals its line: chapter 1 of the game's English chapters in
// the story view, its speaker talking on stage. Headless and without drawing (budget: under
// 50 microseconds); a second figure adds the frame's drawing model (the draw list a window
// would draw, without pixels).
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "platform/application.h"
#include "platform/log.h"

using namespace platform;

namespace {

void frame(benchmark::State& state, bool drawList) {
    auto owned = bench::makeApp("story-bench-main");
    Application& app = *owned;
    bench::DrawListOnly renderer;
    if (drawList) app.setRenderer(&renderer);
    PassagScript* passage = bench::playToChapterOneLine(app, state);
    if (!passage) return;
    for (auto _ : state) {
        bench::revealAgainWhenOut(*passage, state);
        app.runFrame();
    }
    state.counters["line_units"] = static_cast<double>(passage->text.size());
    if (drawList) state.counters["draw_items"] = static_cast<double>(renderer.items);
    Log::setStderrEnabled(true);
}

void BM_MainSceneFrameWhileRevealing(benchmark::State& state) {
    frame(state, false);
}
BENCHMARK(BM_MainSceneFrameWhileRevealing)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameWhileRevealingWithDrawList(benchmark::State& state) {
    frame(state, true);
}
BENCHMARK(BM_MainSceneFrameWhileRevealingWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
