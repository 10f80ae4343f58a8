// Store files the game may meet after a crash, a copy from elsewhere or a bad disk: each
// is either read, or set aside whole with the game saving again at once, or (when nothing
// says it is damaged) left untouched for the next start.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;
using platform::SettingsStore;
using support::readAll;

namespace {

fs::path freshDir(const std::string& name) {
    return support::freshDir("reliability-store", name);
}

}  // namespace

// Files made with the sqlite3 shell, kept with the fuzz seeds.
TEST(StoreFailures, FilesThatReadButCannotBeSavedToAreSetAside) {
    struct Case {
        const char* seed;
        const char* why;
    };
    const Case cases[] = {
        {"loose_schema", "a kv table without a unique key: every upsert would fail"},
        {"rows_out_of_order", "rows out of key order pass the quick check, then inserts fail"},
        {"foreign_table", "another program's table"},
        {"read_only_header", "a header byte that makes SQLite open the file read-only"},
        {"reads_as_out_of_memory", "damage that SQLite reports as out of memory, every time"},
        {"write_version_in_short_file", "a read-only header that fails before the tables are read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path dir = freshDir(c.seed);
        const fs::path file = dir / "settings.sqlite";
        const std::string bytes = readAll(fs::path(STORY_SOURCE_DIR) / "fuzz/corpus/settings_store" / c.seed);
        ASSERT_FALSE(bytes.empty());
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        LogCapture log;
        {
            SettingsStore s(file.string());
            ASSERT_FALSE(s.setAsidePath().empty());
            EXPECT_EQ(readAll(s.setAsidePath()), bytes);  // kept whole
            EXPECT_TRUE(log.containsSubstring("moved it to"));
            s.setInt("gems", 6);
            EXPECT_TRUE(s.save());
        }
        EXPECT_EQ(SettingsStore(file.string()).getInt("gems"), 6);
    }
}

TEST(StoreFailures, AStoreThatCannotBeOpenedIsLeftWhereItIs) {
    // Something that is not damage (here: a folder where the file should be) must not be
    // renamed away; the run keeps nothing and says so.
    const fs::path dir = freshDir("folder");
    const fs::path file = dir / "settings.sqlite";
    fs::create_directories(file / "inside");
    LogCapture log;
    SettingsStore s(file.string());
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_TRUE(log.containsSubstring("progress will not be kept"));
    EXPECT_FALSE(log.containsSubstring("moved it to"));
    s.setInt("gems", 5);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(StoreFailures, NumbersWiderThanAnIntAreHeldAtTheNearestInt) {
    // Written by something else: 9999999999 would otherwise wrap round to another number.
    const fs::path file = freshDir("wide") / "settings.sqlite";
    fs::copy_file(fs::path(STORY_SOURCE_DIR) / "fuzz/corpus/settings_store/odd_values", file);
    LogCapture log;
    SettingsStore s(file.string());
    ASSERT_TRUE(s.setAsidePath().empty());
    EXPECT_EQ(s.getInt("gems"), INT_MAX);
    EXPECT_FALSE(s.hasKey("r"));  // a real number is not ours: ignored
}
