// Start-up of the game program as a player meets it: storygame is started as a process,
// plays the loading scene through its count, takes the continue tap and shows the main
// menu. Each run is a fresh process with a fresh data folder (a first start). Figures,
// medians of the runs:
//   startup_ms    process start (the moment before it is spawned) to the end of the
//                 drawing of the loading scene's first frame (budget 200 ms);
//   continue_ms   the continue tap to the end of the main menu's first frame (the 0.6 s
//                 fade in between runs as fast as frames go in the script's fixed-step
//                 loop, so this is the work: the fade's frames, switching the main scene
//                 in with all its chapters loaded, and the menu's first frame);
//   switch_ms     the main scene switched in to the end of its first frame;
//   peak_rss_MB   the process's peak resident memory over the run (budget 150 MB).
// The moments come from the game's --timing lines (game/frame_timing.h). Arguments:
// window 0 runs headless (nothing is drawn: the first frame is the scene's work alone),
// 1 in a window under Xvfb (skipped where Xvfb is missing), 2 the same with SDL's software
// renderer (start-up to the first frame drawn in pixels, without a GL driver);
// content 0 uses the game's own chapters, 1 fourteen generated chapters of 300 passages
// for the language (the size of a finished story).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated_chapters.h"
#include "support/x_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct GameRun {
    bool ok = false;
    std::string error;
    long long spawnedAt = 0;
    std::map<std::string, long long> marks;  // "first-frame loadingScene" -> ns
    double peakRssMB = 0;
};

// Runs storygame with the arguments, its standard output read for the timing lines.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    GameRun run;
    int out[2];
    if (pipe(out) != 0) {
        run.error = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argStore{STORY_GAME_PROGRAM};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    run.spawnedAt = nowNs();
    int rc = posix_spawn(&pid, STORY_GAME_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        run.error = "storygame did not start";
        return run;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakRssMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // "timing <what...> <ns>"
        if (line.rfind("timing ", 0) != 0) continue;
        std::size_t last = line.rfind(' ');
        run.marks[line.substr(7, last - 7)] = std::stoll(line.substr(last + 1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "storygame exited with status " + std::to_string(WEXITSTATUS(status));
        return run;
    }
    run.ok = true;
    return run;
}

const std::string& scriptFile() {
    static const std::string file = [] {
        fs::path p = fs::temp_directory_path() / "story-bench-startup.txt";
        std::ofstream(p) << "# the loading scene's count, the continue tap, the main menu\n"
                            "frames 1\nwait 6\nclick LoadingCanvas/ContinueButton\nwait 1\n";
        return p.string();
    }();
    return file;
}

XServer* xServer() {
    static XServer server(540, 960);
    return server.display().empty() ? nullptr : &server;
}

double ms(long long ns) {
    return static_cast<double>(ns) / 1e6;
}

void BM_GameStartUp(benchmark::State& state) {
    const bool window = state.range(0) >= 1;
    const bool software = state.range(0) == 2;
    const bool fullContent = state.range(1) == 1;
    std::vector<std::string> env;
    if (window) {
        XServer* x = xServer();
        if (!x) {
            state.SkipWithError("no X server (Xvfb) for the window");
            return;
        }
        env = {"DISPLAY=" + x->display(), "SDL_AUDIODRIVER=dummy"};
        if (software) env.push_back("SDL_RENDER_DRIVER=software");
    }
    static const std::string generated =
        bench::resourceRootWithGeneratedChapters("story-bench-startup-res", {"en"});
    const fs::path data = fs::temp_directory_path() / ("story-bench-startup-" + std::to_string(::getpid()));
    double startup = 0, cont = 0, switchIn = 0, rss = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        std::vector<std::string> args{"--timing", "--data-dir", data.string(), "--script", scriptFile()};
        if (window)
            args.push_back("--no-vsync");
        else
            args.push_back("--headless");
        if (fullContent) args.insert(args.end(), {"--resources", generated});
        GameRun run = runGame(args, env);
        auto mark = [&](const std::string& name) {
            auto it = run.marks.find(name);
            return it == run.marks.end() ? -1LL : it->second;
        };
        long long first = mark("first-frame loadingScene"),
                  click = mark("click LoadingCanvas/ContinueButton"),
                  mainStart = mark("scene-start mainScene"), mainFirst = mark("first-frame mainScene");
        if (!run.ok || first < 0 || click < 0 || mainStart < 0 || mainFirst < 0) {
            state.SkipWithError(
                (run.error.empty() ? "the run did not reach the main menu" : run.error).c_str());
            break;
        }
        startup = ms(first - run.spawnedAt);
        cont = ms(mainFirst - click);
        switchIn = ms(mainFirst - mainStart);
        rss = run.peakRssMB;
        state.SetIterationTime(startup / 1000.0);
    }
    fs::remove_all(data);
    state.counters["startup_ms"] = startup;
    state.counters["continue_ms"] = cont;
    state.counters["switch_ms"] = switchIn;
    state.counters["peak_rss_MB"] = rss;
}
BENCHMARK(BM_GameStartUp)
    ->ArgNames({"window", "content"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
