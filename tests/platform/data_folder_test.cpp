// The data folder: whose it is, and that one copy of the game at a time uses it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/data_folder_lock.h"
#include "platform/system.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;
using platform::DataFolderLock;
using platform::System;

namespace {

fs::path freshDir(const std::string& name) {
    return support::freshDir("data-folder-tests", name);
}

// Sets (or unsets) an environment variable for the life of the object.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainAfter) {
    const fs::path dir = freshDir("lock");
    std::string why;
    DataFolderLock first, second;
    ASSERT_EQ(first.acquire(dir.string(), why), DataFolderLock::Result::Locked) << why;
    EXPECT_EQ(second.acquire(dir.string(), why), DataFolderLock::Result::HeldByAnother);
    EXPECT_NE(why.find("another copy of the game"), std::string::npos) << why;
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(dir.string(), why), DataFolderLock::Result::Locked) << why;

    // A link in place of the lock file is neither followed nor locked.
    const fs::path other = freshDir("lock-link");
    std::ofstream(other / "target") << "theirs";
    fs::create_symlink(other / "target", other / DataFolderLock::kFileName);
    DataFolderLock third;
    EXPECT_EQ(third.acquire(other.string(), why), DataFolderLock::Result::Failed);
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
}

// Where the game keeps a player's progress when no folder is given: never one fixed folder
// in the shared temporary folder, which any other user could have made first.
TEST(DataFolder, TheDefaultIsThePlayersOwn) {
    const std::string game = "little-lantern/summer-at-willow-lake";
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(System::defaultPersistentDataPath(), "/data/xdg/" + game);
    }
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    {
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(System::defaultPersistentDataPath(), "/home/player/.local/share/" + game);
    }
    EnvVar home("HOME", std::nullopt);
    const std::string path = System::defaultPersistentDataPath();
    EXPECT_NE(path, (fs::temp_directory_path() / game).string());
    // The account's home folder, or (an account without one) the user's own folder in the
    // temporary folder.
    const bool inHome = path.ends_with("/.local/share/" + game);
    const bool ownTemp =
        path.find("/little-lantern-" + std::to_string(::geteuid()) + "/") != std::string::npos;
    EXPECT_TRUE(inHome || ownTemp) << path;
}
