// What the stage costs per passage (finding the speaker, putting the Arabic names into a
// line) and once per scene load (building the stage with its twelve animated characters).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_app.h"
#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"

using game::buildStage;
using game::MainSceneParts;
using stage::fillNameSets;
using stage::RefScript;

namespace {

using bench::makeApp;

// The speaker looked up when a passage becomes active; Tyler is the last in cast order.
void BM_FindSpeaker(benchmark::State& state) {
    auto app = makeApp();
    RefScript registry;
    fillNameSets(registry);
    RefScript::currNameset = registry.englishNames;
    for (auto _ : state) benchmark::DoNotOptimize(registry.GetCharScript("Tyler"));
}
BENCHMARK(BM_FindSpeaker);

// An Arabic passage line with two default names in it, all names replaced.
void BM_ReplaceArabicNames(benchmark::State& state) {
    auto app = makeApp();
    RefScript registry;
    fillNameSets(registry);
    const std::string line = "قالت Duza لصديقتها Chloe: هل ستأتين إلى البحيرة غدًا في الساعة العاشرة؟";
    for (auto _ : state) benchmark::DoNotOptimize(registry.ReplaceArabicNames(line, ""));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ReplaceArabicNames);

// Building the stage (resources cached after the first round, as on a second scene load).
void BM_BuildStage(benchmark::State& state) {
    auto app = makeApp();
    for (auto _ : state) {
        std::vector<std::unique_ptr<platform::SceneObject>> roots;
        MainSceneParts parts;
        parts.roots = &roots;
        buildStage(parts);
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_BuildStage)->Unit(benchmark::kMicrosecond);

}  // namespace
