// Menu figures: building the main scene's menus; a refresh of the whole catalogue (14
// entries, one of them waiting with its countdown); a frame of the main menu with the
// chapter row scaling its entries.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/log.h"

using game::buildMainScene;
using menu::MainMenuScript;

using namespace platform;

namespace {

std::unique_ptr<Application> mainScene() {
    Log::setStderrEnabled(false);
    Application::Options o;
    o.inMemorySettings = true;
    o.logToFile = false;
    o.resourceRoot = STORY_TEST_RESOURCES;
    o.dataDir = (std::filesystem::temp_directory_path() / "story-bench").string();
    auto app = std::make_unique<Application>(o);
    Clock::setLocalNow(DateTime::fromCivil(2024, 3, 1, 15, 0, 0, DateKind::Local));
    app->settings().setInt("chapterUnlocked1", 1);
    app->settings().setString("chapterUnlockTime1",
                              DateTime::fromCivil(2024, 3, 1, 19, 0, 0, DateKind::Local).toPackedText());
    app->registerScene("Main", buildMainScene);
    app->loadScene("Main");
    // The stage brings the main camera once it is built; the menus follow it.
    if (!app->scene().mainCamera()) app->scene().createRoot("Camera").add<Camera>();
    app->runFrame();
    return app;
}

void BM_BuildMainScene(benchmark::State& state) {
    auto app = mainScene();  // for the resource root and the settings
    for (auto _ : state) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        buildMainScene(roots);
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMicrosecond);

void BM_RefreshCatalogue(benchmark::State& state) {
    auto app = mainScene();
    MainMenuScript* menu = MainMenuScript::Instance.get();
    menu->ShowChaptersMenu();
    for (auto _ : state) menu->CheckUnlockedChapters();
}
BENCHMARK(BM_RefreshCatalogue)->Unit(benchmark::kMicrosecond);

void BM_ChapterMenuFrame(benchmark::State& state) {
    auto app = mainScene();
    MainMenuScript::Instance->ShowChaptersMenu();
    for (auto _ : state) app->runFrame();
}
BENCHMARK(BM_ChapterMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
