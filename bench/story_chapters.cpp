// The cost of the stored chapters at run time: loading the fourteen chapters of one
// language (budget: under 10 ms for all of them), copying one tree for a chapter start
// (budget: under 1 ms), and one frame while a passage reveals its line.
//
// The chapters are generated (generated_chapters.h): 300 passages each, with the usual
// mix of line, choice and scene-change passages.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench_app.h"
#include "generated_chapters.h"

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"

using story::buildChapterTree;
using story::ChapterControl;
using story::ChapterScript;
using story::LngSet;
using story::PassagScript;
using story::readStoredChapter;
using story::StoredChapter;
using story::StoredPassage;

namespace {

using bench::makeApp;
using bench::sentence;
using bench::storedLanguage;

// All fourteen chapters of a language from their bytes: read and build.
void BM_LoadLanguageFromBytes(benchmark::State& state) {
    auto app = makeApp();
    const auto& files = storedLanguage();
    std::size_t bytes = 0;
    for (auto& f : files) bytes += f.size();
    for (auto _ : state) {
        auto set = std::make_unique<LngSet>();
        for (std::size_t i = 0; i < files.size(); ++i) {
            auto chapter = readStoredChapter(files[i], "bench");
            set->chapters[i] = buildChapterTree(std::move(*chapter));
        }
        benchmark::DoNotOptimize(set.get());
        // Freeing the set is not part of loading (at start-up there is none to free).
        state.PauseTiming();
        set.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes_per_language"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadLanguageFromBytes)->Unit(benchmark::kMillisecond);

// The first load of a run, as at start-up: the memory the trees take is new to the
// process. Run it alone (--benchmark_filter=FirstLoad) for a fresh process.
void BM_FirstLoadOfTheRun(benchmark::State& state) {
    auto app = makeApp();
    const auto& files = storedLanguage();
    std::vector<std::unique_ptr<LngSet>> keep;
    for (auto _ : state) {
        auto set = std::make_unique<LngSet>();
        for (std::size_t i = 0; i < files.size(); ++i)
            set->chapters[i] = buildChapterTree(std::move(*readStoredChapter(files[i], "bench")));
        keep.push_back(std::move(set));
    }
}
BENCHMARK(BM_FirstLoadOfTheRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

// The same through the chapter controller's SwapChapters: files from the resources. Two
// languages with the same chapters take turns, so that every call loads.
void BM_SwapChaptersFromFiles(benchmark::State& state) {
    // The game's resources with the generated chapters (the art the trees use is found).
    const std::string root = bench::resourceRootWithGeneratedChapters("story-bench-resources", {"en", "xx"});
    auto app = makeApp();
    platform::Resources::setRoot(root);
    ChapterControl& control = app->scene().createRoot("ChapterControl").add<ChapterControl>();
    bool flip = false;
    for (auto _ : state) {
        app->settings().setString("UsedLanguage", (flip = !flip) ? "local_xx" : "local_en");
        state.PauseTiming();
        control.importedChapters = LngSet{};
        state.ResumeTiming();
        control.SwapChapters();
    }
    if (!control.importedChapters.chapters[13]) state.SkipWithError("chapters did not load");
}
BENCHMARK(BM_SwapChaptersFromFiles)->Unit(benchmark::kMillisecond);

// One chapter tree copied into the scene, as a chapter start does, and removed again.
void BM_CopyChapterTree(benchmark::State& state) {
    auto app = makeApp();
    auto tree = buildChapterTree(*readStoredChapter(storedLanguage()[0], "bench"));
    for (auto _ : state) {
        auto copy = tree->cloneTree();
        benchmark::DoNotOptimize(copy.get());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyChapterTree)->Unit(benchmark::kMicrosecond);

// A renderer that takes the frame's draw list and draws nothing: the frame then builds the
// drawing model as it does under a window.
class NullRenderer : public platform::FrameRenderer {
  public:
    std::size_t items = 0;
    void drawFrame(const platform::Scene&, const std::vector<platform::DrawItem>& list) override {
        items = list.size();
    }
};

// A frame of the game loop with a chapter copy on screen and a line being revealed (the
// drawing model included, pixels not).
void BM_FrameWhileRevealing(benchmark::State& state) {
    auto app = makeApp();
    NullRenderer renderer;
    app->setRenderer(&renderer);
    app->scene().createRoot("Main Camera").add<platform::Camera>();
    ChapterControl& control = app->scene().createRoot("ChapterControl").add<ChapterControl>();
    StoredChapter c;
    c.rootName = "enChapter1";
    c.firstPassage = "START";
    StoredPassage p;
    p.name = "START";
    p.charName = "Chloe";
    p.speakerLabel = "Chloe";
    p.emotion = "NORMAL";
    std::mt19937 rng(7);
    p.text = sentence(rng, 170, 180);
    c.passages = {p};
    control.importedChapters.chapters[0] = buildChapterTree(c);
    control.StartChapter(0);
    PassagScript* passage = ChapterScript::currentPassage.get();
    for (auto _ : state) {
        bench::revealAgainWhenOut(*passage, state);
        app->runFrame();
    }
    state.counters["draw_items"] = static_cast<double>(renderer.items);
}
BENCHMARK(BM_FrameWhileRevealing)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Reading alone (no tree), to see how loading splits between the file and the tree.
void BM_ReadLanguageOnly(benchmark::State& state) {
    const auto& files = storedLanguage();
    for (auto _ : state) {
        for (const auto& f : files) benchmark::DoNotOptimize(readStoredChapter(f, "bench"));
    }
}
BENCHMARK(BM_ReadLanguageOnly)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// The game's own chapters as baked into the build tree (every language in turn).
void BM_SwapChaptersOfTheGame(benchmark::State& state) {
    auto app = makeApp();
    ChapterControl& control = app->scene().createRoot("ChapterControl").add<ChapterControl>();
    const char* const kCodes[] = {"local_en", "local_it", "local_fr", "local_tr", "local_ru", "local_de",
                                  "local_pt", "local_es", "local_sr", "local_pl", "local_ar"};
    std::size_t next = 0;
    platform::Log::setStderrEnabled(false);  // chapters 5 to 14 do not exist yet
    for (auto _ : state) {
        app->settings().setString("UsedLanguage", kCodes[next++ % std::size(kCodes)]);
        state.PauseTiming();
        control.importedChapters = LngSet{};
        state.ResumeTiming();
        control.SwapChapters();
    }
    platform::Log::setStderrEnabled(true);
    if (!control.importedChapters.chapters[0]) state.SkipWithError("no baked chapters in the build tree");
}
BENCHMARK(BM_SwapChaptersOfTheGame)->Unit(benchmark::kMillisecond);
}  // namespace
