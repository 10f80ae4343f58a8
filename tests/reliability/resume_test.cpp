// A player who left in the middle of a chapter (closed the game, or it was killed) comes
// back and continues. The saved resume point is normally a scene-change passage (the
// stage saves the passage whose background it applies), which hands on to the next
// passage as soon as it starts; the story view must still take over from the menus, so
// that the choices further on can be tapped.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/autoplay.h"
#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "story/stored_chapter.h"
#include "support/log_capture.h"

using game::buildLoadingScene;
using game::buildMainScene;
using game::GameOptions;
using game::runAutoplay;
using story::readStoredChapter;
using story::StoredPassage;

using namespace platform;
namespace fs = std::filesystem;

TEST(Resume, ContinuingFromASavedScenePassagePlaysOnToTheEnd) {
    const fs::path file = fs::path(STORY_TEST_RESOURCES) / "Chapters/local_en/enChapter1.chapter";
    std::ifstream in(file, std::ios::binary);
    LogCapture log;
    auto chapter = readStoredChapter(std::string(std::istreambuf_iterator<char>(in), {}), file.string());
    ASSERT_TRUE(chapter) << file;
    // The second scene change: the first passage is the chapter's start itself.
    std::string resumeAt;
    for (const StoredPassage& p : chapter->passages)
        if (p.isChangeScene && p.name != chapter->firstPassage) {
            resumeAt = p.name;
            break;
        }
    ASSERT_FALSE(resumeAt.empty()) << "chapter 1 has a single scene";

    const fs::path data = fs::path(::testing::TempDir()) / "reliability-resume";
    fs::remove_all(data);
    {
        SettingsStore seed((data / "settings.sqlite").string());
        seed.setString("UsedLanguage", "local_en");
        seed.setInt("gems", 20);
        seed.setString("lastPlayedPassage0", resumeAt);
        ASSERT_TRUE(seed.save());
    }
    Application::Options o;
    o.resourceRoot = STORY_TEST_RESOURCES;
    o.dataDir = data.string();
    o.logToFile = false;
    o.seed = 7;
    Application app(o);
    Clock::setLocalNow(DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local));
    app.registerScene("loadingScene", buildLoadingScene);
    app.registerScene("mainScene", buildMainScene);
    app.loadScene("loadingScene");
    GameOptions g;
    g.autoplay = true;
    g.chapter = 1;
    std::ostringstream out;
    const int status = runAutoplay(app, g, out);
    std::string lines;
    for (const std::string& l : log.lines()) lines += l + "\n";
    EXPECT_EQ(status, 0) << out.str() << "\n--- log ---\n" << lines;
    EXPECT_NE(out.str().find("chapter 1 finished"), std::string::npos);
    // It went on from the saved point, not from the start.
    EXPECT_EQ(out.str().find(chapter->firstPassage + " |"), std::string::npos) << out.str();
}
