// One frame of the game's own main scene (every subsystem's builder, as the game program
// loads it) while a passage reveals its line: chapter 1 of the game's English chapters in
// the story view, its speaker talking on stage. Headless and without drawing (budget: under
// 50 microseconds); a second figure adds the frame's drawing model (the draw list a window
// would draw, without pixels).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_app.h"
#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/log.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

using game::buildMainScene;
using menu::MainMenuScript;
using story::ChapterControl;
using story::ChapterScript;
using story::PassagScript;

using namespace platform;

namespace {

class DrawListOnly : public FrameRenderer {
  public:
    std::size_t items = 0;
    void drawFrame(const Scene&, const std::vector<DrawItem>& list) override { items = list.size(); }
};

PassagScript* revealing() {
    PassagScript* p = ChapterScript::currentPassage.get();
    return p && p->isAnimatingText() ? p : nullptr;
}

void frame(benchmark::State& state, bool drawList) {
    auto owned = bench::makeApp("story-bench-main");
    Application& app = *owned;
    DrawListOnly renderer;
    if (drawList) app.setRenderer(&renderer);
    app.registerScene("mainScene", buildMainScene);
    app.loadScene("mainScene");
    app.runFor(2);  // past the opening splash
    ChapterControl* control = ChapterControl::Instance.get();
    MainMenuScript* menu = MainMenuScript::Instance.get();
    if (!control || !menu || !control->importedChapters.chapters[0]) {
        state.SkipWithError("no main scene or no chapter 1 in the build's resources");
        return;
    }
    control->StartChapter(0);
    menu->StartStory();
    // The chapter may open with scene changes: on to the first line being revealed.
    if (!app.runUntil([] { return revealing() != nullptr; }, 3600)) {
        state.SkipWithError("chapter 1 shows no line");
        return;
    }
    PassagScript* passage = revealing();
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
