#pragma once
// What several benchmarks share: a quiet headless application on the build's resources
// (settings in memory, no log file) and a way to keep a line being revealed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/log.h"
#include "story/passag_script.h"

using story::PassagScript;

namespace bench {

inline std::unique_ptr<platform::Application> makeApp(const std::string& dataFolder = "story-bench-data") {
    platform::Log::setStderrEnabled(false);
    platform::Application::Options o;
    o.inMemorySettings = true;
    o.logToFile = false;
    o.dataDir = (std::filesystem::temp_directory_path() / dataFolder).string();
    o.resourceRoot = STORY_TEST_RESOURCES;
    return std::make_unique<platform::Application>(o);
}

// Once the line is out, the passage is shown anew so that its line is revealed again; the
// time this takes is not counted.
inline void revealAgainWhenOut(PassagScript& passage, benchmark::State& state) {
    if (passage.isAnimatingText()) return;
    state.PauseTiming();
    passage.object().setActive(false);
    passage.contentDisplay->text.clear();
    passage.object().setActive(true);
    state.ResumeTiming();
}

}  // namespace bench
