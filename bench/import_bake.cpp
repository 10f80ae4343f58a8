// `storyc bake` of all story sources (every language's chapters) into a scratch folder:
// the build runs it whenever a story file changes.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

#include "storyc_cli.h"

namespace {

void BM_BakeAllContent(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / ("bench-bake-" + std::to_string(::getpid()));
    const std::string content = std::string(STORY_SOURCE_DIR) + "/content/stories";
    int status = 0;
    for (auto _ : state) {
        std::ostringstream o, e;
        status = runStoryc({"storyc", "bake", "--content", content, "--out", out.string()}, o, e);
    }
    if (status != 0) state.SkipWithError("the bake failed");
    std::size_t files = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(out))
        if (f.path().extension() == ".chapter") ++files;
    state.counters["chapters"] = static_cast<double>(files);
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_BakeAllContent)->Unit(benchmark::kMillisecond);

}  // namespace
