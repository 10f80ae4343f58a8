// What a player pays per frame and per tap must not grow with the chapter. The game's own
// main scene (every subsystem's builder, as the game program loads it) plays a generated
// chapter of 300 or of 20,000 passages (generated_chapters.h, the usual mix), and:
//   BM_MainSceneFrameWithDrawList  one frame while a line is revealed, with the draw list
//                                  built as a window builds it (pixels not drawn);
//   BM_TapThrough                  one step of a player tapping through the story, the two
//                                  frames of a tap (press, release; the input of each frame
//                                  is hit-tested against the scene):
//                                    kind 0  a tap that completes the line being revealed,
//                                    kind 1  a tap on a complete line that moves on,
//                                    kind 2  a tap on the first choice of a choice passage.
// Each figure at 20,000 passages is held to at most 1.5 times its figure at 300, and a
// step to under 5 microseconds at both. The passages stepped through lie in the middle of
// the chapter (passage 150 of 300, 10,000 of 20,000). The steps are timed one by one
// (manual time); what puts the chapter back for the next step is not timed.
//
// Where a step's time goes, counted in instructions (only the timed steps are collected):
//   valgrind --tool=callgrind --collect-atstart=no build/default/bench/bench_story_steps
//     --benchmark_filter='BM_TapThrough/kind:2/passages:20000' --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <chrono>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define STEP_COLLECT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define STEP_COLLECT_TOGGLE()
#endif

#include "bench_app.h"
#include "game/main_scene_parts.h"
#include "generated_chapters.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/log.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"

using game::buildMainScene;
using menu::MainMenuScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::ChapterScript;
using story::PassagScript;

using namespace platform;

namespace {

bool isLine(const PassagScript& p) {
    return !p.isChangeScene && !p.isChangeRoom && !p.optionsHolder && p.OnStartEvent.empty() &&
           p.OnDisableEvent.empty();
}

PassagScript* passageOf(SceneObject* o) {
    return o ? o->get<PassagScript>() : nullptr;
}

// The main scene with a generated chapter of `passages` passages started in slot 0 and the
// story view showing.
struct ChapterOnScreen {
    std::unique_ptr<Application> app = bench::makeApp("story-bench-steps");
    bench::DrawListOnly renderer;
    SceneObject* chapter = nullptr;
    std::string error;

    explicit ChapterOnScreen(int passages) {
        app->registerScene("mainScene", buildMainScene);
        app->loadScene("mainScene");
        app->runFor(2);  // past the opening splash
        ChapterControl* control = ChapterControl::Instance.get();
        MainMenuScript* menu = MainMenuScript::Instance.get();
        if (!control || !menu) {
            error = "no main scene in the build's resources";
            return;
        }
        control->importedChapters.chapters[0] = buildChapterTree(bench::generateChapter(1, 1, passages));
        control->StartChapter(0);
        menu->StartStory();
        // The first passage changes the scene: on to the first line being revealed.
        if (!app->runUntil(
                [] {
                    PassagScript* p = ChapterScript::currentPassage.get();
                    return p && p->isAnimatingText();
                },
                3600)) {
            error = "the chapter shows no line";
            return;
        }
        chapter = control->currentChapter.get();
    }

    // Hides whatever passage shows and shows this one (its activation runs).
    void show(PassagScript& p) {
        if (PassagScript* shown = ChapterScript::currentPassage.get()) shown->object().setActive(false);
        p.object().setActive(true);
    }

    // The first passage at or after `from` that is a line leading to a line.
    PassagScript* lineBeforeLine(std::size_t from) const {
        for (std::size_t i = from; i + 1 < chapter->childCount(); ++i) {
            PassagScript* p = passageOf(chapter->child(i));
            if (!p || !isLine(*p) || p->linkRefs.empty()) continue;
            PassagScript* next = passageOf(p->linkRefs[0].get());
            if (next && isLine(*next)) return p;
        }
        return nullptr;
    }
    // The first choice passage at or after `from` whose first choice is free and leads to a line.
    PassagScript* choiceBeforeLine(std::size_t from) const {
        for (std::size_t i = from; i < chapter->childCount(); ++i) {
            PassagScript* p = passageOf(chapter->child(i));
            if (!p || !p->optionsHolder || p->isChangeScene || p->options.empty() || !p->options[0]) continue;
            SceneObject* button = p->options[0]->object().parent();
            if (!button || button->childCount() > 1 || p->linkRefs.empty()) continue;  // priced
            PassagScript* next = passageOf(p->linkRefs[0].get());
            if (next && isLine(*next)) return p;
        }
        return nullptr;
    }
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_MainSceneFrameWithDrawList(benchmark::State& state) {
    const int passages = static_cast<int>(state.range(0));
    ChapterOnScreen screen(passages);
    if (!screen.error.empty()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    PassagScript* passage = screen.lineBeforeLine(static_cast<std::size_t>(passages / 2));
    if (!passage) {
        state.SkipWithError("no line passage in the middle of the chapter");
        return;
    }
    screen.show(*passage);
    screen.app->setRenderer(&screen.renderer);
    for (auto _ : state) {
        bench::revealAgainWhenOut(*passage, state);
        screen.app->runFrame();
    }
    state.counters["draw_items"] = static_cast<double>(screen.renderer.items);
    state.counters["passages"] = passages;
    Log::setStderrEnabled(true);
}
BENCHMARK(BM_MainSceneFrameWithDrawList)
    ->ArgName("passages")
    ->Arg(300)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

void BM_TapThrough(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int passages = static_cast<int>(state.range(1));
    ChapterOnScreen screen(passages);
    if (!screen.error.empty()) {
        state.SkipWithError(screen.error.c_str());
        return;
    }
    const auto middle = static_cast<std::size_t>(passages / 2);
    PassagScript* from = kind == 2 ? screen.choiceBeforeLine(middle) : screen.lineBeforeLine(middle);
    if (!from) {
        state.SkipWithError("no passage of that kind in the middle of the chapter");
        return;
    }
    PassagScript* to = passageOf(from->linkRefs[0].get());
    // A line is tapped in the lower middle of the screen (as Space does); a choice in the
    // middle of its button.
    Vec2 at{540, 1000};
    if (kind == 2) {
        Rect r = from->options[0]->object().parent()->canvasRect();
        at = {r.x + r.w / 2, kCanvasHeight - (r.y + r.h / 2)};
    }
    Application& app = *screen.app;
    bool stepped = true;
    for (auto _ : state) {
        // Back to where the step starts, untimed.
        if (to->object().activeSelf()) to->object().setActive(false);
        screen.show(*from);
        if (kind == 1) app.tap(at.x, at.y);  // the line complete
        const auto start = std::chrono::steady_clock::now();
        STEP_COLLECT_TOGGLE();
        app.tap(at.x, at.y);
        STEP_COLLECT_TOGGLE();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(seconds(end - start));
        const bool moved = to->object().activeInScene() && !from->object().activeSelf();
        stepped = stepped && (kind == 0 ? !from->isAnimatingText() && !moved : moved);
    }
    if (!stepped) state.SkipWithError("a tap did not take its step");
    state.counters["passages"] = passages;
    Log::setStderrEnabled(true);
}
BENCHMARK(BM_TapThrough)
    ->ArgNames({"kind", "passages"})
    ->ArgsProduct({{0, 1, 2}, {300, 20000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
