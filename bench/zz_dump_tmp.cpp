/*
 * Prints the main scene's active object tree to standard output while a generated chapter of 300
 * passages is running. BM_Dump loads the scene, starts the chapter and the story, then passes each
 * active root to dump. That recurses through the active children, adding to the shared count
 * printed last. The benchmark loop is empty, so nothing useful is timed.
 */
#include <benchmark/benchmark.h>
#include <cstdio>
#include "bench_app.h"
#include "game/main_scene_parts.h"
#include "generated_chapters.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
using namespace platform;
static int total = 0;
static void dump(const SceneObject& o, int depth, bool inCanvas) {
    total++;
    std::string roles;
    for (auto& c : o.components()) roles += " " + std::string(typeid(*c).name()).substr(0, 30);
    bool canvas = o.get<Canvas>() && o.hasRect();
    // An object at depth 6 under a canvas is counted but not printed; the canvas itself prints at
    // any depth unless nested in another.
    if (depth < 6 || !inCanvas)
        std::printf("%*s%s [%zu children]%s\n", depth * 2, "", o.name().c_str(), o.childCount(),
                    roles.c_str());
    o.forEachActiveChild([&](const SceneObject& ch) {
        if (ch.activeInScene()) dump(ch, depth + 1, inCanvas || canvas);
    });
}
static void BM_Dump(benchmark::State& state) {
    auto app = bench::makeApp("dump");
    app->registerScene("mainScene", game::buildMainScene);
    app->loadScene("mainScene");
    app->runFor(2);
    auto* control = story::ChapterControl::Instance.get();
    // Slot 0 has to be filled before StartChapter(0) starts it.
    control->importedChapters.chapters[0] = story::buildChapterTree(bench::generateChapter(1, 1, 300));
    control->StartChapter(0);
    menu::MainMenuScript::Instance.get()->StartStory();
    app->runFor(5);
    for (std::size_t i = 0; i < app->scene().rootCount(); ++i)
        if (app->scene().root(i)->activeInScene()) dump(*app->scene().root(i), 0, false);
    std::printf("total active %d\n", total);
    for (auto _ : state) {
    }
}
// A fixed count of one skips the library's calibration reruns, each of which would print the tree
// again.
BENCHMARK(BM_Dump)->Iterations(1);
