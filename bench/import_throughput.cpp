// Import throughput of a generated 2,000-passage chapter file: the whole import after the
// fetch (name replacement, JSON parse, the passage nodes), beside nlohmann/json parsing the
// same text alone. The ratio of the two is the importer's own cost (budget: at most 1.5);
// BM_ImportAgainstParse measures it with the two taking turns in one loop, so that a busy
// machine slows both alike.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/file_fetcher.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"
#include "story/json_parser_script.h"

using stage::fillNameSets;
using stage::RefScript;
using story::JsonParserScript;

namespace {

// A chapter of `count` passages: 80 % lines, 15 % choices, 5 % scene changes, written with
// the default names like the story sources.
std::string generateChapter(int count) {
    // Each choice below follows from the index alone, with no random numbers, so repeated runs
    // measure the same text.
    static const char* speakers[] = {"Duza", "Chloe", "David", "Sister", "Narrator", "Tyler", "Madison"};
    static const char* emotions[] = {"(happy) ", "(sad) ", "", "(angry) ", "(thinking) ", "(excited) "};
    nlohmann::json passages = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i);
        // The passages form one chain: START links to p1, p1 to p2, and with a count of 2,000
        // p1999 links to "chapterend".
        const std::string next = i + 1 < count ? "p" + std::to_string(i + 1) : "chapterend";
        nlohmann::json p = {{"name", i == 0 ? std::string("START") : name},
                            {"tags", nlohmann::json::array()}};
        // The remainder sets the mix: 0 is a scene change (1 in 20), 1 to 3 are choices (3 in 20)
        // and 4 to 19 are lines (16 in 20).
        if (i % 20 == 0) {
            p["tags"].push_back("CHANGE");
            p["text"] = "CAMPNIGHT-Duza-Chloe\n\n[[" + next + "]]";
            // The third pair of braces makes this an array holding one object; with two,
            // nlohmann/json would build a bare object.
            p["links"] = {{{"name", next}}};
        } else if (i % 20 < 4) {
            p["text"] = std::string(speakers[i % 3]) +
                        ": (shy) Should we go and look at the old cottage tonight, Duza?\n\n[[Yes|" + next +
                        "]]\n[[{2} Bring David|" + next + "]]";
            // Both choices lead to the same next passage, so the chain stays linear. A link's name
            // repeats all the text between the brackets, label included.
            p["links"] = {{{"name", "Yes|" + next}}, {{"name", "{2} Bring David|" + next}}};
            if (i % 20 == 3) p["tags"].push_back("INCOMING");
        } else {
            // Speaker and emotion cycle separately: i = 8 gives Chloe (8 % 7 = 1) and the empty
            // emotion (8 % 6 = 2), so the text starts "Chloe: The lanterns".
            p["text"] =
                std::string(speakers[i % 7]) + ": " + emotions[i % 6] +
                "The lanterns swayed over the lake while Sister counted the stars, and Chloe laughed at "
                "Tyler's terrible joke about the frog.\n\n[[" +
                next + "]]";
            p["links"] = {{{"name", next}}};
        }
        passages.push_back(p);
    }
    // The target of the last link, added on top of `count`: 2,000 gives a file of 2,001 passages.
    passages.push_back({{"name", "chapterend"},
                        {"tags", nlohmann::json::array()},
                        {"text", "Narrator: The end."},
                        {"links", nlohmann::json::array()}});
    return nlohmann::json{{"passages", passages}}.dump();
}

const std::string& chapterText() {
    static const std::string text = generateChapter(2000);
    return text;
}

struct Importer {
    std::unique_ptr<platform::Application> app;
    // Points into the scene of `app`, so it must not be used once `app` is reset.
    JsonParserScript* importer = nullptr;
    // Stands in for a finished fetch: the constructor fills in the text once and run() hands over
    // the same request each time.
    std::shared_ptr<platform::FetchRequest> request = std::make_shared<platform::FetchRequest>();
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("bench-import-" + std::to_string(::getpid()))).string();

    explicit Importer(const std::string& language = "en") {
        // A process-wide switch; the destructor turns it on again.
        platform::Log::setStderrEnabled(false);
        platform::Application::Options o;
        o.dataDir = dataDir;
        o.inMemorySettings = true;
        o.logToFile = false;
        app = std::make_unique<platform::Application>(o);
        app->scene().createRoot("Main Camera").add<platform::Camera>();
        fillNameSets(app->scene().createRoot("Stage").add<RefScript>());
        importer = &app->scene().createRoot("Importer").add<JsonParserScript>();
        importer->chaptersToImport = language;
        importer->chapterName = language + "Chapter1";
        importer->passageParent = JsonParserScript::makeChapterRootTemplate();
        importer->passageTemplate = JsonParserScript::makePassageTemplate();
        request->text = chapterText();
    }
    // The application goes first, while its data folder still exists; only then is the folder
    // deleted.
    ~Importer() {
        app.reset();
        platform::Log::setStderrEnabled(true);
        std::filesystem::remove_all(dataDir);
    }
    void run() {
        importer->www = request;
        importer->ParseData();
    }
    // The chapter built by the last run removed (outside any figure).
    std::size_t clear() {
        std::size_t nodes = 0;
        if (auto* root = importer->parent.get()) {
            // Counted before destroy(), and direct children only; without a chapter root the
            // result stays 0.
            nodes = root->childCount();
            root->destroy();
        }
        // Run here, inside the callers' timing pause, so that work left for the next frame is not
        // charged to the next import.
        app->runFrame();
        return nodes;
    }
};

void BM_ImportChapter(benchmark::State& state) {
    Importer imp(state.range(0) == 0 ? "en" : "it");
    std::size_t nodes = 0;
    for (auto _ : state) {
        imp.run();
        // Without clear() the chapters would pile up in the scene from one iteration to the next;
        // the pause keeps the removal out of the figure.
        state.PauseTiming();
        nodes = imp.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chapterText().size()));
    state.counters["passages"] = static_cast<double>(nodes);
    state.counters["file_kB"] = static_cast<double>(chapterText().size()) / 1024.0;
}
// Argument: 0 English (the default names stay), 1 Italian (names are replaced).
BENCHMARK(BM_ImportChapter)->ArgName("names_replaced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JsonParseOnly(benchmark::State& state) {
    // The parsed document is a temporary, so freeing it is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(chapterText()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chapterText().size()));
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

// The import and the bare parse in turns, each timed on its own; the figure is the ratio
// of their totals.
void BM_ImportAgainstParse(benchmark::State& state) {
    Importer imp;
    using Clock = std::chrono::steady_clock;
    Clock::duration importTime{}, parseTime{};
    for (auto _ : state) {
        auto a = Clock::now();
        {
            // The inner block frees the parsed document before `b` is taken, so its release counts
            // as parse time and not as import time.
            auto parsed = nlohmann::json::parse(chapterText());
            benchmark::DoNotOptimize(parsed);
        }
        auto b = Clock::now();
        imp.run();
        auto c = Clock::now();
        parseTime += b - a;
        importTime += c - b;
        // `c` is already taken, so the removal is in neither total; the pause also keeps it out of
        // the benchmark's own time, which covers parse and import together.
        state.PauseTiming();
        imp.clear();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["import_ms"] = std::chrono::duration<double, std::milli>(importTime).count() / n;
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parseTime).count() / n;
    // Dividing the totals lets the iteration count cancel out: 300 ms of imports against 200 ms of
    // parsing gives 1.5, just within the budget.
    state.counters["ratio"] =
        std::chrono::duration<double>(importTime) / std::chrono::duration<double>(parseTime);
}
BENCHMARK(BM_ImportAgainstParse)->Unit(benchmark::kMillisecond);

}  // namespace
