/*
 * Tests the settings store against real files: values go in through one store object and are read
 * back through another on the same path, so the checks see what reached the disk and not what an
 * object held in memory. setAsidePath() tells whether opening kept the file or moved it away. The
 * last test forks a process that saves until it is killed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/settings_store.h"
#include "support/log_capture.h"

using platform::SettingsStore;
namespace fs = std::filesystem;

namespace {

// The process id keeps runs going on at the same time apart. The folder is emptied first, so a
// second call with the same name deletes the files of the first.
fs::path freshDir(const std::string& name) {
    fs::path d = fs::path(::testing::TempDir()) / ("store-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

}  // namespace

TEST(SettingsStore, ChangesReachTheFileOnlyWithSave) {
    fs::path file = freshDir("save") / "settings.sqlite";
    {
        SettingsStore s(file.string());
        s.setInt("gems", 5);
        s.setString("UsedLanguage", "local_en");
        s.setString("it's a label; DROP TABLE kv; --", "x");  // keys are data, never SQL
        EXPECT_TRUE(s.save());
        s.setInt("gems", 99);  // not saved
    }
    SettingsStore s(file.string());
    // Reading 5 and not 99 shows that neither setInt() nor the destructor at the end of the block
    // writes to the file.
    EXPECT_EQ(s.getInt("gems"), 5);
    EXPECT_EQ(s.getString("UsedLanguage"), "local_en");
    EXPECT_TRUE(s.hasKey("it's a label; DROP TABLE kv; --"));
    // A value of the other type reads as the default.
    EXPECT_EQ(s.getInt("UsedLanguage", -1), -1);
    EXPECT_EQ(s.getString("gems", "none"), "none");
    s.deleteKey("gems");
    EXPECT_TRUE(s.save());
    SettingsStore again(file.string());
    EXPECT_FALSE(again.hasKey("gems"));
}

TEST(SettingsStore, DamagedOrForeignFilesAreSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The explicit 16 keeps the NUL that ends the SQLite signature, so the second file looks like
    // a database by its first bytes and is wrong only in what follows.
    const std::vector<Case> cases = {
        {"garbage", std::string("this is not a database at all, just text") + std::string(5000, 'x')},
        {"truncated header", std::string("SQLite format 3\0", 16) + std::string(100, '\x01')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = freshDir(std::string("bad-") + std::to_string(&c - cases.data()));
        fs::path file = dir / "settings.sqlite";
        std::ofstream(file, std::ios::binary) << c.content;
        LogCapture log;
        SettingsStore s(file.string());
        EXPECT_FALSE(s.hasKey("gems"));
        EXPECT_FALSE(s.setAsidePath().empty());
        EXPECT_TRUE(fs::exists(s.setAsidePath()));
        EXPECT_TRUE(log.containsSubstring("moved it to"));
        s.setInt("gems", 7);
        EXPECT_TRUE(s.save());
        EXPECT_EQ(SettingsStore(file.string()).getInt("gems"), 7);
    }
}

TEST(SettingsStore, AStoreOfAnotherProgramIsNotTakenForOurs) {
    fs::path file = freshDir("foreign") / "settings.sqlite";
    {
        SettingsStore s(file.string());
        s.setInt("a", 1);
        s.save();
    }
    // Someone else's table in the file: set aside rather than mixed with.
    std::string cmd = "sqlite3 '" + file.string() + "' 'CREATE TABLE other(x);' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sqlite3 shell not available";
    LogCapture log;
    SettingsStore s(file.string());
    EXPECT_FALSE(s.setAsidePath().empty());
    EXPECT_FALSE(s.hasKey("a"));
}

// A child saves in a loop; it is killed at random moments. Each save writes the same
// counter under many keys, so a store holding a mix of two saves would show it.
TEST(SettingsStore, SurvivesBeingKilledInTheMiddleOfSaves) {
    fs::path file = freshDir("kill") / "settings.sqlite";
    std::mt19937 rng(12345);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child must not leave this block, or it would go on to run the parent's checks and
        // tests as a second process.
        if (pid == 0) {
            SettingsStore s(file.string());
            // Counting goes on from the last completed save: if 12 was stored, this child's first
            // save writes 13 under every key.
            int n = s.getInt("counter", 0);
            for (;;) {
                ++n;
                for (int k = 0; k < 60; ++k) s.setInt("key" + std::to_string(k), n);
                s.setString("text", "value " + std::to_string(n));
                s.setInt("counter", n);
                s.save();
            }
        }
        usleep(2000 + rng() % 30000);
        kill(pid, SIGKILL);
        int status = 0;
        // kill() only sends the signal; waiting here makes sure the child is gone and no longer
        // writing when the store is opened.
        waitpid(pid, &status, 0);
        LogCapture log;
        SettingsStore s(file.string());
        ASSERT_TRUE(s.setAsidePath().empty()) << "round " << round;
        int n = s.getInt("counter", 0);
        // A counter of 0 means that no save was completed yet, so there is nothing to compare.
        for (int k = 0; k < 60 && n > 0; ++k)
            ASSERT_EQ(s.getInt("key" + std::to_string(k)), n) << "round " << round;
        if (n > 0) {
            ASSERT_EQ(s.getString("text"), "value " + std::to_string(n));
        }
        ASSERT_GE(n, lastSeen) << "a completed save was lost";
        lastSeen = n;
    }
    // Without one completed save, every round would have skipped its comparisons and proved
    // nothing.
    EXPECT_GT(lastSeen, 0);
}
