// Engine figures: one frame of 10,000 active components; copying a tree of 5,000 objects
// with references inside it; a save of 200 changed settings keys.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

using namespace platform;

namespace {

// A component with next to no work of its own, so the figures show the engine's cost per
// component.
class Ticker : public ComponentOf<Ticker> {
  public:
    int ticks = 0;
    Ref<SceneObject> neighbour;
    void onUpdate() override { ++ticks; }
    void visitRefs(RefVisitor& v) override { v(neighbour); }
};

std::unique_ptr<Application> app() {
    Application::Options o;
    o.inMemorySettings = true;
    o.logToFile = false;
    o.dataDir = (std::filesystem::temp_directory_path() / "story-bench").string();
    return std::make_unique<Application>(o);
}

// 100 groups of 100 objects with one Ticker each give the 10,000 components.
void BM_FrameWith10000Components(benchmark::State& state) {
    auto a = app();
    SceneObject& root = a->scene().createRoot("root");
    for (int i = 0; i < 100; ++i) {
        auto group = std::make_unique<SceneObject>("g" + std::to_string(i));
        for (int j = 0; j < 100; ++j) group->createChild("o").add<Ticker>();
        root.addChild(std::move(group));
    }
    // One frame runs untimed, so work done only on the first frame stays out of the figure.
    a->runFrame();
    for (auto _ : state) a->runFrame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_CopyTreeOf5000Objects(benchmark::State& state) {
    auto a = app();
    auto stored = std::make_unique<SceneObject>("chapter");
    // Holds the 500 "p" objects and their 4,500 children but not the root, which is why 5,001
    // items are reported below.
    std::vector<SceneObject*> all;
    for (int i = 0; i < 500; ++i) {
        SceneObject& p = stored->createChild("p" + std::to_string(i));
        all.push_back(&p);
        for (int j = 0; j < 9; ++j) all.push_back(&p.createChild("c"));
    }
    // Each object refers to the one seven places on, wrapping at the end (4999 refers to 6). With
    // ten entries per group, some references stay inside a group and others cross into the next.
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->add<Ticker>().neighbour = Ref<SceneObject>(all[(i + 7) % all.size()]);
    for (auto _ : state) {
        // The copy is destroyed at the end of each round, so the figure includes freeing it.
        auto copy = stored->cloneTree();
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * 5001);
}
BENCHMARK(BM_CopyTreeOf5000Objects)->Unit(benchmark::kMicrosecond);

void BM_SaveOf200ChangedKeys(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "story-bench-store";
    // Must come before the store is opened, so that each run starts without the keys of an earlier
    // one.
    std::filesystem::remove_all(dir);
    SettingsStore store((dir / "settings.sqlite").string());
    int n = 0;
    for (auto _ : state) {
        // A new number each round gives all 200 keys a changed value every time; with a constant,
        // later rounds would have nothing new to save.
        ++n;
        for (int k = 0; k < 200; ++k) store.setInt("key" + std::to_string(k), n);
        store.save();
    }
}
BENCHMARK(BM_SaveOf200ChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
