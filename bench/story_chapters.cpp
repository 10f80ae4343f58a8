// The cost of the stored chapters at run time: loading the fourteen chapters of one
// language, freeing the language loaded before as SwapChapters does (budget: under 5 ms
// for all of them), the first load of a fresh process, measured in new processes, one
// load each (budget: under 10 ms), copying one tree for a chapter start at 300 and at
// 20,000 passages (budgets: under 0.3 ms at 300; per passage at 20,000 at most 1.5 times
// per passage at 300), and one frame while a passage reveals its line.
//
// The chapters are generated (generated_chapters.h): 300 passages each, with the usual
// mix of line, choice and scene-change passages.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

extern char** environ;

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

// All fourteen chapters of a language from their bytes: read and build, the language
// loaded before freed first (as SwapChapters frees it, and the player waits for both).
void BM_LoadLanguageFromBytes(benchmark::State& state) {
    auto app = makeApp();
    const auto& files = storedLanguage();
    std::size_t bytes = 0;
    for (auto& f : files) bytes += f.size();
    std::unique_ptr<LngSet> set;
    for (auto _ : state) {
        set.reset();
        set = std::make_unique<LngSet>();
        for (std::size_t i = 0; i < files.size(); ++i) {
            auto chapter = readStoredChapter(files[i], "bench");
            set->chapters[i] = buildChapterTree(std::move(*chapter));
        }
        benchmark::DoNotOptimize(set.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes_per_language"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadLanguageFromBytes)->Unit(benchmark::kMillisecond);

// The first load of a process, as a player meets it at start-up: a new process that loads
// the fourteen chapter files of a language through SwapChapters once, with memory that is
// new to it. Each repetition starts a process of its own (this program, run with
// --first-load-child); the figure is the median of their loads, and the slowest is kept too.
constexpr const char* kFirstLoadChild = "--first-load-child";
constexpr int kFirstLoadProcesses = 7;

double loadOnceInThisProcess(const std::string& root) {
    auto app = makeApp("story-bench-first-load");
    platform::Resources::setRoot(root);
    ChapterControl& control = app->scene().createRoot("ChapterControl").add<ChapterControl>();
    app->settings().setString("UsedLanguage", "local_en");
    const auto start = std::chrono::steady_clock::now();
    control.SwapChapters();
    const auto end = std::chrono::steady_clock::now();
    if (!control.importedChapters.chapters[13]) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Runs this program as a child that loads once; its load time in ms, or a negative number.
double firstLoadInANewProcess(const std::string& root) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string self = "/proc/self/exe", flag = kFirstLoadChild, arg = root;
    char* argv[] = {self.data(), flag.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    try {
        return std::stod(text);
    } catch (...) {
        return -1;
    }
}

void BM_FirstLoadInFreshProcesses(benchmark::State& state) {
    static const std::string root =
        bench::resourceRootWithGeneratedChapters("story-bench-first-load-res", {"en"});
    std::vector<double> loads;
    for (auto _ : state) {
        double ms = firstLoadInANewProcess(root);
        if (ms < 0) {
            state.SkipWithError("the child process did not load the chapters");
            return;
        }
        loads.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(loads.begin(), loads.end());
    state.counters["first_load_ms"] = loads[loads.size() / 2];
    state.counters["slowest_ms"] = loads.back();
    state.counters["fastest_ms"] = loads.front();
    state.counters["processes"] = static_cast<double>(loads.size());
}
BENCHMARK(BM_FirstLoadInFreshProcesses)
    ->Iterations(kFirstLoadProcesses)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same through the chapter controller's SwapChapters: files from the resources. Two
// languages with the same chapters take turns, so that every call loads (and first frees
// the language it had, as in the game).
void BM_SwapChaptersFromFiles(benchmark::State& state) {
    // The game's resources with the generated chapters (the art the trees use is found).
    const std::string root = bench::resourceRootWithGeneratedChapters("story-bench-resources", {"en", "xx"});
    auto app = makeApp();
    platform::Resources::setRoot(root);
    ChapterControl& control = app->scene().createRoot("ChapterControl").add<ChapterControl>();
    bool flip = false;
    for (auto _ : state) {
        app->settings().setString("UsedLanguage", (flip = !flip) ? "local_xx" : "local_en");
        control.SwapChapters();
    }
    if (!control.importedChapters.chapters[13]) state.SkipWithError("chapters did not load");
}
BENCHMARK(BM_SwapChaptersFromFiles)->Unit(benchmark::kMillisecond);

// One chapter tree copied, as a chapter start does: range(0) passages; range(1) 0 the copy
// alone (cloneTree), 1 the copy put into the scene (Scene::instantiate, what
// ChapterControl pays before the first passage shows). Removing it again is not timed.
void BM_CopyChapterTree(benchmark::State& state) {
    const int passages = static_cast<int>(state.range(0));
    const bool intoScene = state.range(1) == 1;
    auto app = makeApp();
    auto tree = buildChapterTree(bench::generateChapter(1, 1, passages));
    for (auto _ : state) {
        if (intoScene) {
            platform::SceneObject& copy = app->scene().instantiate(*tree);
            benchmark::DoNotOptimize(&copy);
            state.PauseTiming();
            copy.destroy();
            app->runFrame();
            state.ResumeTiming();
        } else {
            auto copy = tree->cloneTree();
            benchmark::DoNotOptimize(copy.get());
            state.PauseTiming();
            copy.reset();
            state.ResumeTiming();
        }
    }
    state.counters["passages"] = passages;
    state.counters["us_per_passage"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * passages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyChapterTree)
    ->ArgNames({"passages", "scene"})
    ->ArgsProduct({{300, 20000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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

// The files' part of a language load, alone: what loadChapterResource does before it reads
// the bytes (finding each of the 14 files, its size checked, the whole file read).
void BM_ReadLanguageFiles(benchmark::State& state) {
    const std::string root = bench::resourceRootWithGeneratedChapters("story-bench-files", {"en"});
    auto app = makeApp();
    platform::Resources::setRoot(root);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int number = 1; number <= LngSet::kChapters; ++number) {
            auto file =
                platform::Resources::find(ChapterControl::chapterPath("local_en", number), {".chapter"});
            std::error_code ec;
            if (!file || std::filesystem::file_size(*file, ec) > story::kMaxStoredChapterBytes) {
                state.SkipWithError("a chapter file is missing");
                return;
            }
            auto read = platform::readFile(*file, story::kMaxStoredChapterBytes);
            bytes += read ? read->size() : 0;
            benchmark::DoNotOptimize(read);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadLanguageFiles)->Unit(benchmark::kMillisecond);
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
        control.SwapChapters();
    }
    platform::Log::setStderrEnabled(true);
    if (!control.importedChapters.chapters[0]) state.SkipWithError("no baked chapters in the build tree");
}
BENCHMARK(BM_SwapChaptersOfTheGame)->Unit(benchmark::kMillisecond);
}  // namespace

// The benchmarks, or (with --first-load-child ROOT) the child process of
// BM_FirstLoadInFreshProcesses, which prints its one load in ms.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kFirstLoadChild) {
        double ms = loadOnceInThisProcess(argv[2]);
        std::printf("%.6f\n", ms);
        return ms < 0 ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
