#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log.h"
#include "support/log_capture.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;
using platform::Log;
using support::readAll;

namespace {

fs::path freshDir(const std::string& name) {
    return support::freshDir("log-tests", name);
}

}  // namespace

TEST(Log, CaptureSeesExactLines) {
    LogCapture log;
    platform::Log::write("INVALID ACTIVATE    WORD");
    EXPECT_TRUE(log.contains("INVALID ACTIVATE    WORD"));
    EXPECT_FALSE(log.contains("INVALID ACTIVATE WORD"));
}

// A long session, or many runs appending, never grows the file past about 1 MB: the older
// part is kept once, as game.log.1, and the newest lines are always in game.log.
TEST(Log, TheFileIsKeptUnderItsLimitByMovingTheOldPartAside) {
    const fs::path dir = freshDir("rotation");
    const fs::path file = dir / "game.log";
    LogCapture quiet;
    const std::string filler(99, 'x');  // 100 bytes a line with its line feed
    Log::setFile(file.string());
    Log::write("first line");
    for (int i = 0; i < 25000; ++i) Log::write(filler);  // 2.5 MB: two moves aside
    Log::write("last line");
    Log::setFile("");
    EXPECT_LE(fs::file_size(file), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(dir / "game.log.1"), Log::kMaxFileBytes);
    EXPECT_GT(fs::file_size(dir / "game.log.1"), Log::kMaxFileBytes - 200);
    const std::string now = readAll(file);
    EXPECT_EQ(now.substr(now.size() - 10), "last line\n");
    EXPECT_EQ(readAll(dir / "game.log.1").find("first line"), std::string::npos);  // the oldest went

    // A file left over its limit (by an older build) starts the next run on a fresh one.
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(Log::kMaxFileBytes, 'y');
    Log::setFile(file.string());
    Log::write("next run");
    Log::setFile("");
    EXPECT_EQ(readAll(file), "next run\n");
}

// The data folder can be a shared one (--data-dir): a link named game.log must not make
// the game append to the file it points at.
TEST(Log, ALinkInPlaceOfTheFileIsNotFollowed) {
    const fs::path dir = freshDir("link");
    const fs::path victim = dir / "someone-elses.txt";
    std::ofstream(victim) << "theirs\n";
    fs::create_symlink(victim, dir / "game.log");
    LogCapture quiet;
    ::testing::internal::CaptureStderr();
    Log::setFile((dir / "game.log").string());
    Log::write("a line of the game");
    Log::setFile("");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readAll(victim), "theirs\n");
    EXPECT_NE(err.find("log: not writing " + (dir / "game.log").string() + ": it is a symbolic link"),
              std::string::npos)
        << err;
}
