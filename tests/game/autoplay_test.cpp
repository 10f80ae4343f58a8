// The whole game played headless like a player: every chapter of every language, with the
// first choices and with seeded random choices, one career per data folder. A chapter that
// cannot be finished, a passage with no way on, an unknown speaker or scene word, or a log
// line that reports a failure fails the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "game/autoplay.h"
#include "game/dev_host_transport.h"
#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "story/stored_chapter.h"
#include "support/full_disk.h"
#include "support/log_capture.h"

using game::buildLoadingScene;
using game::buildMainScene;
using game::DevHostTransport;
using game::GameOptions;
using game::runAutoplay;
using story::StoredChapter;
using story::StoredPassage;
using story::writeStoredChapter;

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct PlayResult {
    int status;
    std::string transcript;
};

struct Play {
    std::string lang = "en";
    int chapter = 0;
    bool random = false;
    int seed = 1;
    DateTime now = DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local);
    bool buy = false;
    int maxSteps = 5000;
    std::string resources = STORY_TEST_RESOURCES;
    bool devHost = false;
    std::function<void(Application&)> beforePlay;  // after the store is open
};

PlayResult autoplay(const std::string& dataDir, const Play& run) {
    Application::Options o;
    o.resourceRoot = run.resources;
    o.dataDir = dataDir;
    o.logToFile = false;
    o.seed = run.seed;
    Application app(o);
    Clock::setLocalNow(run.now);
    if (run.devHost) app.setHost(std::make_unique<DevHostTransport>());
    app.registerScene("loadingScene", buildLoadingScene);
    app.registerScene("mainScene", buildMainScene);
    app.loadScene("loadingScene");
    if (run.beforePlay) run.beforePlay(app);
    GameOptions g;
    g.autoplay = true;
    g.lang = run.lang;
    g.chapter = run.chapter;
    g.randomChoices = run.random;
    g.buy = run.buy;
    g.maxSteps = run.maxSteps;
    std::ostringstream out;
    int status = runAutoplay(app, g, out);
    return {status, out.str()};
}

PlayResult autoplay(const std::string& dataDir, const std::string& lang, int chapter, bool random, int seed,
                    const DateTime& now) {
    Play run;
    run.lang = lang;
    run.chapter = chapter;
    run.random = random;
    run.seed = seed;
    run.now = now;
    return autoplay(dataDir, run);
}

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A resource root that is the game's own but for the English chapters given here (the
// others linked from the game's).
std::string resourcesWithChapters(const std::string& name, const std::map<int, StoredChapter>& chapters) {
    const fs::path root = freshDir(name);
    const fs::path game(STORY_TEST_RESOURCES);
    for (const auto& e : fs::directory_iterator(game))
        if (e.path().filename() != "Chapters")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::create_directories(root / "Chapters" / "local_en");
    for (const auto& e : fs::directory_iterator(game / "Chapters"))
        if (e.path().filename() != "local_en")
            fs::create_directory_symlink(e.path(), root / "Chapters" / e.path().filename());
    for (const auto& e : fs::directory_iterator(game / "Chapters" / "local_en"))
        fs::create_symlink(e.path(), root / "Chapters" / "local_en" / e.path().filename());
    for (const auto& [number, chapter] : chapters) {
        const fs::path file =
            root / "Chapters" / "local_en" / ("enChapter" + std::to_string(number) + ".chapter");
        fs::remove(file);
        if (chapter.rootName.empty()) continue;  // no file at all
        std::ofstream(file, std::ios::binary) << writeStoredChapter(chapter);
    }
    return root.string();
}

StoredPassage line(const std::string& name, const std::string& text, std::vector<std::string> links) {
    StoredPassage p;
    p.name = name;
    p.charName = "Narrator";
    p.text = text;
    p.emotion = "normal";
    p.links = std::move(links);
    return p;
}

class Career : public ::testing::TestWithParam<std::string> {};

// Every chapter in a row on one data folder, the clock stepping over each unlock timer.
void playCareer(const std::string& lang, bool random) {
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("career-" + lang + (random ? "-random" : "-first"));
    std::filesystem::remove_all(dir);
    LogCapture log;
    for (int chapter = 1; chapter <= game::config::kChaptersWithContent; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        DateTime now =
            DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local) + TimeSpan::fromHms(6 * chapter, 0, 0);
        PlayResult r = autoplay(dir.string(), lang, chapter, random, 100 + chapter, now);
        ASSERT_EQ(r.status, 0) << r.transcript << "\n--- log ---\n"
                               << [&] {
                                      std::string all;
                                      for (auto& l : log.lines()) all += l + "\n";
                                      return all;
                                  }();
        EXPECT_NE(r.transcript.find("chapter " + std::to_string(chapter) + " finished"), std::string::npos);
        // Passages were shown, each "NAME | SPEAKER | LINE" with a line.
        EXPECT_GT(std::count(r.transcript.begin(), r.transcript.end(), '\n'), 20);
    }
}

}  // namespace

TEST_P(Career, EveryChapterWithTheFirstChoices) {
    playCareer(GetParam(), false);
}
TEST_P(Career, EveryChapterWithSeededRandomChoices) {
    playCareer(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Languages, Career,
                         ::testing::Values("en", "it", "fr", "tr", "ru", "de", "pt", "es", "sr", "pl", "ar"));

TEST(Autoplay, ALockedChapterIsReportedNotPlayed) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "career-locked";
    std::filesystem::remove_all(dir);
    LogCapture log;
    DateTime now = DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local);
    PlayResult locked = autoplay(dir.string(), "en", 3, false, 1, now);
    EXPECT_EQ(locked.status, 3);
    EXPECT_NE(locked.transcript.find("locked"), std::string::npos);
    ASSERT_EQ(autoplay(dir.string(), "en", 1, false, 1, now).status, 0);
    // Chapter 2 now waits five hours for its unlock timer.
    PlayResult waiting = autoplay(dir.string(), "en", 2, false, 1, now + TimeSpan::fromHms(1, 0, 0));
    EXPECT_EQ(waiting.status, 3);
    EXPECT_NE(waiting.transcript.find("unlock timer"), std::string::npos);
    EXPECT_EQ(autoplay(dir.string(), "en", 2, false, 1, now + TimeSpan::fromHms(5, 1, 0)).status, 0);
}

// The chapter card is what the player taps: a waiting one opens the timer panel, whose buy
// button opens the chapter with gems; the gems and the purchase are in the store after.
TEST(Autoplay, AWaitingChapterIsBoughtThroughItsTimerPanel) {
    const fs::path dir = freshDir("career-buy");
    LogCapture log;
    DateTime now = DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local);
    ASSERT_EQ(autoplay(dir.string(), "en", 1, false, 1, now).status, 0);
    Play buy;
    buy.chapter = 2;
    buy.buy = true;
    buy.now = now + TimeSpan::fromHms(1, 0, 0);
    buy.beforePlay = [](Application& app) { app.settings().setInt("gems", 40); };  // gems earned elsewhere
    PlayResult r = autoplay(dir.string(), buy);
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("chapter 2 finished"), std::string::npos);
    SettingsStore store((dir / "settings.sqlite").string());
    EXPECT_EQ(store.getInt("chapterBought1"), 1);
    EXPECT_EQ(store.getInt("chapterUnlocked2"), 1);
}

// A full disk: the chapter plays to its end, but nothing of it was kept, and autoplay says
// so with exit status 1 instead of reporting a finished chapter as a success.
TEST(Autoplay, AChapterPlayedOnAFullDiskIsAnError) {
    const fs::path dir = freshDir("career-full-disk");
    FullDisk disk;
    LogCapture log;
    Play run;
    run.chapter = 1;
    run.beforePlay = [&](Application&) { disk.setFull(true); };
    PlayResult r = autoplay(dir.string(), run);
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("chapter 1 finished"), std::string::npos);
    EXPECT_GT(disk.refusedWrites(), 0);
    EXPECT_TRUE(log.containsSubstring("settings store: save failed: database or disk is full"));
    EXPECT_TRUE(log.containsSubstring("autoplay: the progress could not be saved"));
    disk.setFull(false);
    EXPECT_EQ(SettingsStore((dir / "settings.sqlite").string()).getInt("chapterUnlocked1"), 0);
}

// A stored chapter whose links go round in a circle never reaches its end: autoplay stops
// at its step limit with an error instead of playing forever.
TEST(Autoplay, AChapterWhoseLinksFormALoopStopsAtTheStepLimit) {
    StoredChapter loop;
    loop.rootName = "enChapter1";
    loop.firstPassage = "START";
    loop.passages = {line("START", "The path forks.", {"Left"}),
                     line("Left", "Trees, then more trees.", {"Back"}),
                     line("Back", "You are where you began.", {"Left"})};
    const fs::path dir = freshDir("career-loop");
    LogCapture log;
    Play run;
    run.chapter = 1;
    run.maxSteps = 40;
    run.resources = resourcesWithChapters("resources-loop", {{1, loop}});
    PlayResult r = autoplay(dir.string(), run);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        log.contains("autoplay: chapter 1 did not finish within 40 steps (do its links form a loop?)"));
    EXPECT_NE(r.transcript.find("Back | Narrator | You are where you began."), std::string::npos);
    EXPECT_EQ(r.transcript.find("finished"), std::string::npos);
}

// With the development host the start-up ad, the main menu's interstitial and those of the
// scene changes cover the game and stop its time: autoplay closes each with its X.
TEST(Autoplay, ClosesTheDevelopmentHostsAdsLikeAPlayer) {
    const fs::path dir = freshDir("career-dev-host");
    LogCapture log;
    Play run;
    run.chapter = 1;
    run.devHost = true;
    PlayResult r = autoplay(dir.string(), run);
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("chapter 1 finished"), std::string::npos);
}

// Slots the catalogue shows as coming soon have no chapter by design: starting the game
// logs nothing about them. A chapter the catalogue offers whose file is missing still is.
TEST(Autoplay, OnlyAMissingChapterOfTheCatalogueIsReported) {
    {
        LogCapture log;
        ASSERT_EQ(autoplay(freshDir("start-quiet").string(), Play{}).status, 0);
        EXPECT_FALSE(log.containsSubstring("resource not found")) << log.lines().front();
    }
    LogCapture log;
    Play run;
    run.resources = resourcesWithChapters("resources-without-2", {{2, StoredChapter{}}});
    EXPECT_EQ(autoplay(freshDir("start-missing").string(), run).status, 1);
    EXPECT_TRUE(log.contains("resource not found: chapter Chapters/local_en/enChapter2"));
    EXPECT_EQ(log.count("resource not found: chapter Chapters/local_en/enChapter2"), 1);
    EXPECT_FALSE(log.containsSubstring("resource not found: chapter Chapters/local_en/enChapter5"));
}
