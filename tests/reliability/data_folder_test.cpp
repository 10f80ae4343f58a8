// The data folder seen from the real program: whose folder the game picks when no folder
// is given, links planted in a folder, and a second copy of the game on the same folder.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "child_process.h"
#include "platform/data_folder_lock.h"
#include "support/temp_files.h"

namespace fs = std::filesystem;
using reliability::ProgramRun;
using support::readAll;

namespace {

fs::path freshDir(const std::string& name) {
    return support::freshDir("reliability-data-folder", name);
}

std::vector<std::string> autoplayArgs(const fs::path& data) {
    return {"--autoplay", "--lang", "en", "--chapter", "1", "--data-dir", data.string()};
}

// Runs storygame with exactly the environment given, as another user when asked (started
// with an argument list, never through a shell).
ProgramRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   std::optional<uid_t> user, const fs::path& outputDir) {
    const std::string program = reliability::programPath("storygame");
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = env;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (outputDir / "stdout").string(), err = (outputDir / "stderr").string();

    pid_t pid = ::fork();
    if (pid == 0) {
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0))
            ::_exit(125);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ProgramRun r;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
    if (WIFEXITED(status)) r.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

}  // namespace

// No HOME, no XDG_DATA_HOME and an account without a home folder: the game keeps its data in
// a folder of the player's own in the shared temporary folder, never in one another user
// made or pointed somewhere with a link. Runs the game as the unprivileged user "nobody".
TEST(DataFolder, WithoutAHomeTheGameUsesAFolderOnlyThePlayerCanEnter) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to start the game as another user";
    constexpr uid_t kNobody = 65534;
    const fs::path base = freshDir("no-home");
    const fs::path shared = base / "tmp";  // like /tmp: anyone may create in it
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path own = shared / ("little-lantern-" + std::to_string(kNobody));
    const fs::path elsewhere = base / "elsewhere";
    const std::vector<std::string> env = {"TMPDIR=" + shared.string(), "PATH=/usr/bin:/bin"};

    struct Case {
        const char* why;
        std::function<void()> before;
        int status;
        const char* message;  // part of stderr
    };
    const Case cases[] = {
        {"the first start makes the folder", [] {}, 0, ""},
        {"the player's folder left open to others is closed again",
         [&] { fs::permissions(own, fs::perms::all); }, 0, ""},
        {"a folder another user made first is refused",
         [&] {
             fs::remove_all(own);
             fs::create_directory(own);  // root's
             fs::permissions(own, fs::perms::all);
         },
         2, "belongs to another user"},
        {"a link another user put there is refused",
         [&] {
             fs::remove_all(own);
             fs::create_directories(elsewhere);
             ::chown(elsewhere.c_str(), kNobody, kNobody);
             fs::create_directory_symlink(elsewhere, own);
         },
         2, "is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.before();
        ProgramRun r = runGame({"--print-settings"}, env, kNobody, base);
        EXPECT_EQ(r.exitStatus, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("give one with --data-dir"), std::string::npos) << r.err;
            EXPECT_TRUE(fs::is_symlink(own) || fs::is_empty(own));
            continue;
        }
        struct stat st {};
        ASSERT_EQ(::lstat(own.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::exists(own / "summer-at-willow-lake" / "settings.sqlite"));
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// Links planted in a data folder (one several people can write, given with --data-dir)
// do not make the game write into the files they point at. The store cannot be used, so
// nothing is kept and autoplay says so.
TEST(DataFolder, LinksInTheDataFolderAreNotFollowed) {
    const fs::path base = freshDir("links");
    const fs::path data = base / "data";
    fs::create_directories(data);
    const fs::path theirs = base / "theirs.txt";
    const fs::path theirStore = base / "their-store";
    std::ofstream(theirs) << "not the game's\n";
    std::ofstream(theirStore) << "not a store either\n";
    fs::create_symlink(theirs, data / "game.log");
    fs::create_symlink(theirStore, data / "settings.sqlite");

    ProgramRun r = reliability::runProgram(reliability::programPath("storygame"), autoplayArgs(data));
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_NE(r.err.find("not writing " + (data / "game.log").string() + ": it is a symbolic link"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("autoplay: the progress could not be saved"), std::string::npos) << r.err;
    EXPECT_EQ(readAll(theirs), "not the game's\n");
    EXPECT_EQ(readAll(theirStore), "not a store either\n");
    EXPECT_TRUE(fs::is_symlink(data / "settings.sqlite"));
}

// Two copies on one data folder would both save and the last would win: the second copy
// says so and stops before it opens anything. Printing the settings only reads them.
TEST(DataFolder, ASecondCopyOfTheGameIsKeptOff) {
    const fs::path data = freshDir("second-copy");
    const std::string game = reliability::programPath("storygame");
    {
        platform::DataFolderLock running;  // the first copy, as the game takes it
        std::string why;
        ASSERT_EQ(running.acquire(data.string(), why), platform::DataFolderLock::Result::Locked) << why;
        ProgramRun second = reliability::runProgram(game, autoplayArgs(data));
        EXPECT_EQ(second.exitStatus, 1) << second.err;
        EXPECT_NE(
            second.err.find("storygame: another copy of the game is already running with the data folder " +
                            data.string()),
            std::string::npos)
            << second.err;
        EXPECT_EQ(second.out.find("finished"), std::string::npos);
        EXPECT_FALSE(fs::exists(data / "settings.sqlite"));
        EXPECT_FALSE(fs::exists(data / "game.log"));

        ProgramRun print = reliability::runProgram(game, {"--print-settings", "--data-dir", data.string()});
        EXPECT_EQ(print.exitStatus, 0) << print.err;
    }
    // The first copy has ended: the folder is free.
    ProgramRun next = reliability::runProgram(game, autoplayArgs(data));
    EXPECT_EQ(next.exitStatus, 0) << next.err;
    EXPECT_NE(next.out.find("chapter 1 finished"), std::string::npos);
}
