#pragma once
// What several benchmarks share: a quiet headless application on the build's resources
// (settings in memory, no log file), the game's main scene played to chapter 1's first line,
// a renderer that only keeps the draw list, and a way to keep a line being revealed.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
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

// A renderer that builds the draw list as a window does and draws nothing.
class DrawListOnly : public platform::FrameRenderer {
  public:
    std::size_t items = 0;
    void drawFrame(const platform::Scene&, const std::vector<platform::DrawItem>& list) override {
        items = list.size();
    }
};

// The passage whose line is being revealed, if any.
inline PassagScript* revealingPassage() {
    PassagScript* p = story::ChapterScript::currentPassage.get();
    return p && p->isAnimatingText() ? p : nullptr;
}

// The game's main scene, past its opening splash, with chapter 1 started and its first line
// being revealed (the chapter may open with scene changes). On failure the benchmark is
// skipped with the reason and nullptr comes back.
inline PassagScript* playToChapterOneLine(platform::Application& app, benchmark::State& state) {
    app.registerScene("mainScene", game::buildMainScene);
    app.loadScene("mainScene");
    app.runFor(2);  // past the opening splash
    story::ChapterControl* control = story::ChapterControl::Instance.get();
    menu::MainMenuScript* menu = menu::MainMenuScript::Instance.get();
    if (!control || !menu || !control->importedChapters.chapters[0]) {
        state.SkipWithError("no main scene or no chapter 1 in the build's resources");
        return nullptr;
    }
    control->StartChapter(0);
    menu->StartStory();
    if (!app.runUntil([] { return revealingPassage() != nullptr; }, 3600)) {
        state.SkipWithError("chapter 1 shows no line");
        return nullptr;
    }
    return revealingPassage();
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
