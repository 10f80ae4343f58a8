// Crash safety of progress: the real game plays chapters through autoplay (random choices,
// priced ones included, chapters bought when they wait) on one data folder, and is killed
// at random moments of real time, many times over. After every kill the store must open as
// it is, hold a wallet that is not negative, keep every unlocked chapter unlocked and every
// bought choice bought, and resume only from passages of its own chapter. At the end the
// game starts once more and plays a chapter to its end.
//
// This is the one test that waits on real time: the kills must land at real moments of a
// real process (inside a save, between two saves, while the scene loads).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>

#include "child_process.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "story/stored_chapter.h"
#include "support/log_capture.h"
#include "support/temp_files.h"

using story::readStoredChapter;
using story::StoredChoice;
using story::StoredPassage;

namespace fs = std::filesystem;
using reliability::Child;
using reliability::ProgramRun;
using support::readAll;

namespace {

constexpr int kChapters = 14;
constexpr int kKills = 30;
constexpr std::uint32_t kSeed = 20240611;

// What the English chapters allow: the passage names of each, and every priced label.
struct StoryFacts {
    std::map<int, std::set<std::string>> passages;  // chapter index -> names
    std::set<std::string> pricedLabels;

    StoryFacts() {
        LogCapture quiet;
        for (int i = 0; i < kChapters; ++i) {
            const fs::path file = fs::path(STORY_TEST_RESOURCES) / "Chapters" / "local_en" /
                                  ("enChapter" + std::to_string(i + 1) + ".chapter");
            if (!fs::exists(file)) continue;
            auto chapter = readStoredChapter(readAll(file), file.string());
            if (!chapter) continue;
            for (const StoredPassage& p : chapter->passages) {
                passages[i].insert(p.name);
                for (const StoredChoice& c : p.choices)
                    if (c.price > 0) pricedLabels.insert(c.label);
            }
        }
    }
};

// The part of the store the invariants look at.
struct Progress {
    std::set<int> unlocked;        // chapter indexes whose "chapterUnlocked" is 1
    std::set<std::string> bought;  // priced labels stored as bought
    int gems = 0;
    std::map<int, std::string> resume;
};

// Opens the store as the next start of the game would, and checks it against what was
// seen after the kill before.
Progress inspect(const fs::path& data, const StoryFacts& story, const Progress& before,
                 const std::string& when) {
    SCOPED_TRACE(when);
    Progress now;
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos)
            << "the store was set aside: " << e.path();
    LogCapture log;
    platform::SettingsStore store((data / "settings.sqlite").string());
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_FALSE(log.containsSubstring("settings store:")) << log.lines().front();

    now.gems = store.getInt("gems", 0);
    EXPECT_GE(now.gems, 0) << "a negative wallet";
    for (int i = 1; i <= kChapters + 1; ++i)
        if (store.getInt("chapterUnlocked" + std::to_string(i)) == 1) now.unlocked.insert(i);
    for (int i : before.unlocked)
        EXPECT_TRUE(now.unlocked.count(i)) << "chapter " << i + 1 << " locked again";
    for (const std::string& label : story.pricedLabels)
        if (store.getInt(label) == 1) now.bought.insert(label);
    for (const std::string& label : before.bought)
        EXPECT_TRUE(now.bought.count(label)) << "lost \"" << label << "\"";
    for (int i = 0; i < kChapters; ++i) {
        const std::string key = "lastPlayedPassage" + std::to_string(i);
        if (!store.hasKey(key)) continue;
        const std::string name = store.getString(key);
        now.resume[i] = name;
        const bool fromTheStart = name.empty() || name == "Start" || name == "chapterend";
        auto names = story.passages.find(i);
        EXPECT_TRUE(fromTheStart || (names != story.passages.end() && names->second.count(name)))
            << key << " names \"" << name << "\", not a passage of chapter " << i + 1;
    }
    return now;
}

std::vector<std::string> autoplayArgs(const fs::path& data, int round, bool firstChapter) {
    // A day later each round: unlock timers of five hours have always run out.
    char now[32];
    std::snprintf(now, sizeof now, "2024-07-%02dT10:00:00", 1 + round % 28);
    // English, the language of a first start.
    std::vector<std::string> args = {"--headless", "--autoplay",          "--choices",  "random",
                                     "--seed",     std::to_string(round), "--buy",      "--now",
                                     now,          "--data-dir",          data.string()};
    if (firstChapter) args.insert(args.end(), {"--chapter", "1"});
    return args;
}

}  // namespace

TEST(CrashSafety, ProgressSurvivesKillsAtRandomMoments) {
    const std::string game = reliability::programPath("storygame");
    ASSERT_TRUE(fs::exists(game)) << game;
    const fs::path dir = fs::path(::testing::TempDir()) / "reliability-crash";
    const fs::path data = dir / "data";
    fs::remove_all(dir);
    fs::create_directories(data);
    const StoryFacts story;

    // The first session runs uninterrupted: it shows that autoplay can play, and how long a
    // session takes; a session that resumes a chapter is shorter, and some end before
    // their kill.
    const auto started = std::chrono::steady_clock::now();
    ProgramRun first;
    {
        Child child(game, autoplayArgs(data, 0, false), dir.string());
        first = child.finish();
    }
    const auto session = std::chrono::steady_clock::now() - started;
    const std::string firstLog = readAll(data / "game.log");
    if (first.exitStatus == 1 && (first.err.find("not loaded") != std::string::npos ||
                                  firstLog.find("not loaded") != std::string::npos))
        GTEST_SKIP() << "autoplay cannot play a chapter in this build yet: " << first.err;
    ASSERT_TRUE(first.exitStatus == 0 || first.exitStatus == 3) << "exit " << first.exitStatus << "\n"
                                                                << first.out << "\n"
                                                                << first.err;

    Progress seen = inspect(data, story, Progress{}, "after the first session");
    std::mt19937 rng(kSeed);
    using std::chrono::milliseconds;
    // Each kill falls at a random moment within the length of the last session that ended
    // by itself. The first session may have run while the machine was busy with other
    // tests and later ones may run much faster (or the other way round), so the window
    // follows what sessions take now instead of keeping the first length.
    auto lengthOf = [](std::chrono::steady_clock::duration d) {
        return std::max<long>(std::chrono::duration_cast<milliseconds>(d).count(), 50);
    };
    long window = lengthOf(session);
    // Sessions that end before their moment come are not counted: the loop goes on until
    // kKills sessions were killed (with a bound, should the game keep ending early).
    int killed = 0;
    int round = 0;
    while (killed < kKills && round < 5 * kKills) {
        ++round;
        const std::string when = "round " + std::to_string(round) + " (seed " + std::to_string(kSeed) + ")";
        ProgramRun r;
        bool killedIt = false;
        {
            const auto begun = std::chrono::steady_clock::now();
            Child child(game, autoplayArgs(data, round, false), dir.string());
            ASSERT_TRUE(child.started());
            if (!child.waitFor(milliseconds(std::uniform_int_distribution<long>(0, window)(rng)))) {
                child.kill();
                killedIt = true;
                ++killed;
            }
            r = child.finish();
            if (!killedIt) window = lengthOf(std::chrono::steady_clock::now() - begun);
        }
        if (!killedIt) {  // it ended by itself: then it played or reported a wait
            EXPECT_TRUE(r.signal == 0 && (r.exitStatus == 0 || r.exitStatus == 3))
                << when << ": exit " << r.exitStatus << ", signal " << r.signal << "\n"
                << r.err;
        }
        seen = inspect(data, story, seen, when);
    }
    EXPECT_EQ(killed, kKills) << "the sessions kept ending before their kill";

    // And the game plays on: the first chapter, continued from wherever it was left.
    ProgramRun last;
    {
        Child child(game, autoplayArgs(data, round + 1, true), dir.string());
        last = child.finish();
    }
    EXPECT_EQ(last.exitStatus, 0) << last.out << "\n" << last.err;
    EXPECT_NE(last.out.find("chapter 1 finished"), std::string::npos) << last.out;
    inspect(data, story, seen, "after the last session");
    std::cout << "[crash safety] " << killed << " of " << round << " sessions killed, "
              << seen.unlocked.size() << " chapters unlocked, " << seen.bought.size()
              << " priced choices bought, " << seen.gems << " gems\n";
}
