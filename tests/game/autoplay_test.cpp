// The whole game played headless like a player: every chapter of every language, with the
// first choices and with seeded random choices, one career per data folder. A chapter that
// cannot be finished, a passage with no way on, an unknown speaker or scene word, or a log
// line that reports a failure fails the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "game/autoplay.h"
#include "game/game_options.h"
#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "support/log_capture.h"

using namespace platform;

namespace {

struct PlayResult {
    int status;
    std::string transcript;
};

PlayResult autoplay(const std::string& dataDir, const std::string& lang, int chapter, bool random, int seed,
             const DateTime& now) {
    Application::Options o;
    o.resourceRoot = STORY_TEST_RESOURCES;
    o.dataDir = dataDir;
    o.logToFile = false;
    o.seed = seed;
    Application app(o);
    Clock::setLocalNow(now);
    app.registerScene("loadingScene", buildLoadingScene);
    app.registerScene("mainScene", buildMainScene);
    app.loadScene("loadingScene");
    GameOptions g;
    g.autoplay = true;
    g.lang = lang;
    g.chapter = chapter;
    g.randomChoices = random;
    std::ostringstream out;
    int status = runAutoplay(app, g, out);
    return {status, out.str()};
}

class Career : public ::testing::TestWithParam<std::string> {};

// Four chapters in a row on one data folder, the clock stepping over each unlock timer.
void playCareer(const std::string& lang, bool random) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("career-" + lang + (random ? "-random" : "-first"));
    std::filesystem::remove_all(dir);
    LogCapture log;
    for (int chapter = 1; chapter <= 4; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        DateTime now = DateTime::fromCivil(2026, 6, 1, 9, 0, 0, DateKind::Local) + TimeSpan::fromHms(6 * chapter, 0, 0);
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

TEST_P(Career, EveryChapterWithTheFirstChoices) { playCareer(GetParam(), false); }
TEST_P(Career, EveryChapterWithSeededRandomChoices) { playCareer(GetParam(), true); }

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
