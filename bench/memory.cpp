// What the chapter trees cost in memory: heap bytes and allocations per passage node, for
// line passages, choice passages and the usual mix of a chapter, in the stored tree and in
// the copy a chapter start makes. A stored tree is counted from its chapter file's bytes:
// reading the file and building the tree, so the strings the reader makes and the tree
// keeps are the tree's (and so are the reader's passing allocations). Heap bytes are what the allocators hold
// for them (the general allocator's count from mallinfo2, chunk overhead included, plus the blocks of the
// object pool); allocations are counted by this program's own operator new and by the pool. The peak resident
// memory of the game itself is measured by bench_startup.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench_app.h"
#include "generated_chapters.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/object_pool.h"
#include "ui/ui_kit.h"

using story::buildChapterTree;
using story::LngSet;
using story::readStoredChapter;

// This program's operator new and delete (at the end) are malloc and free; the compiler
// cannot see that they pair up once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

using bench::makeApp;

std::size_t gAllocations = 0;

// Scene objects, components and their lists come from the object pool, the rest from the
// general allocator: both are counted.
struct HeapCount {
    std::size_t allocations = gAllocations + platform::ObjectPool::blocksTaken();
    std::size_t held = heldBytes();

    static std::size_t heldBytes() {
        struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd + platform::ObjectPool::bytesInUse();
    }
};

std::size_t countObjects(const platform::SceneObject& o, std::size_t& components) {
    components += o.components().size();
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i), components);
    return n;
}

// range(0): 0 the usual mix, 1 line passages only, 2 choice passages only.
// range(1): 0 the stored tree, 1 a copy of it (as a chapter start makes).
void BM_PassageNodeMemory(benchmark::State& state) {
    auto app = makeApp();
    const auto mix = static_cast<bench::Mix>(state.range(0));
    const bool copy = state.range(1) == 1;
    const std::string file = story::writeStoredChapter(bench::generateChapter(1, 1, bench::kPassages, mix));
    std::unique_ptr<platform::SceneObject> stored;
    if (copy) stored = buildChapterTree(std::move(*readStoredChapter(file, "bench")));
    ui::sprite("UI/textbox");  // the sprite cache is not part of a tree
    double bytes = 0, allocations = 0, objects = 0, components = 0;
    for (auto _ : state) {
        HeapCount before;
        std::unique_ptr<platform::SceneObject> tree =
            copy ? stored->cloneTree() : buildChapterTree(std::move(*readStoredChapter(file, "bench")));
        HeapCount after;
        state.PauseTiming();
        bytes = static_cast<double>(after.held - before.held);
        allocations = static_cast<double>(after.allocations - before.allocations);
        std::size_t c = 0;
        objects = static_cast<double>(countObjects(*tree, c));
        components = static_cast<double>(c);
        tree.reset();
        state.ResumeTiming();
    }
    const double n = bench::kPassages;
    state.counters["heap_bytes_per_passage"] = bytes / n;
    state.counters["allocations_per_passage"] = allocations / n;
    state.counters["objects_per_passage"] = objects / n;
    state.counters["components_per_passage"] = components / n;
}
BENCHMARK(BM_PassageNodeMemory)
    ->ArgNames({"mix", "copy"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The fourteen chapters of a language as loading builds them: the heap they hold.
void BM_LanguageMemory(benchmark::State& state) {
    auto app = makeApp();
    const auto& files = bench::storedLanguage();
    double bytes = 0;
    for (auto _ : state) {
        HeapCount before;
        auto set = std::make_unique<LngSet>();
        for (std::size_t i = 0; i < files.size(); ++i)
            set->chapters[i] = buildChapterTree(std::move(*readStoredChapter(files[i], "bench")));
        HeapCount after;
        bytes = static_cast<double>(after.held - before.held);
        state.PauseTiming();
        set.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = bytes / (1024.0 * 1024.0);
    state.counters["heap_bytes_per_passage"] = bytes / (LngSet::kChapters * bench::kPassages);
}
BENCHMARK(BM_LanguageMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting allocations: every operator new of this program passes here.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
