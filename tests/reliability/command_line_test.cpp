// Every program of the game refuses bad arguments, unknown options and files it cannot
// read with a clear message on stderr and a non-zero exit status, and never crashes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "child_process.h"

namespace fs = std::filesystem;
using reliability::ProgramRun;

namespace {

// One command line that must be refused. The arguments leave out the program's name, the status
// must match exactly, and the message may stand anywhere in stderr.
struct Case {
    const char* why;
    std::vector<std::string> args;
    int status;
    std::string message;  // part of stderr
};

// Gives each test its own folder of inputs, bad ones and one good story, and runs tables of cases
// against a program with check().
class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so that tests run at the same time in separate processes
        // do not delete each other's files.
        dir = fs::path(::testing::TempDir()) /
              ("reliability-cli-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        // The length is given because the bytes hold a NUL, at which a plain C string would end.
        write("garbage.bin", std::string("\x89PNG not a chapter \x00\xff", 22));
        write("bad.script", "wait 1\nfly 3\n");
        // A well-formed story, so that a storyc case with a wrong option or output path fails for
        // that reason and not because of its input.
        write("story.txt",
              "{\"passages\": [{\"name\": \"START\", \"text\": \"Duza: Hi.\", \"pid\": \"1\"}]}");
        // Root can read a file whatever its permissions, so the locked file is made only for other
        // users. The tests add their unreadable-file cases under the same condition.
        if (::geteuid() != 0) {
            write("locked.txt", "{}");
            fs::permissions(dir / "locked.txt", fs::perms::none);
        }
    }
    void TearDown() override {
        std::error_code ec;
        // Run as root, locked.txt does not exist; the error code takes up that failure, where the
        // other overload would throw.
        fs::permissions(dir / "locked.txt", fs::perms::owner_all, ec);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Runs each case to its end in a child process. The checks are EXPECTs, so one wrong case does
    // not hide those after it, and the trace names the program and the case.
    void check(const std::string& program, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + ": " + c.why);
            ProgramRun r = reliability::runProgram(reliability::programPath(program), c.args);
            // Checked apart from the status, because a program ended by a signal has no exit
            // status of its own and shows -1 there.
            EXPECT_EQ(r.signal, 0) << "crashed";
            EXPECT_EQ(r.exitStatus, c.status) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr was: " << r.err;
            // Other text on stdout is allowed, but a refused command line must not also report
            // that something finished.
            EXPECT_TRUE(r.out.empty() || r.out.find("finished") == std::string::npos) << r.out;
        }
    }

    fs::path dir;
};

}  // namespace

// Every refusal here ends with status 2, whether the fault lies in an option, the resources, the
// data folder or the script.
TEST_F(CommandLine, StorygameRefusesBadArguments) {
    const std::string data = path("data");
    // Puts the data folder in front, so that the game is pointed at the test's own folder and the
    // case's words stay last. {"--chapter"} becomes --data-dir, the folder, --chapter, which
    // leaves the option truly without a value. The two cases about --data-dir itself do without
    // this.
    auto withData = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data});
        return args;
    };
    std::vector<Case> cases = {
        {"unknown option", withData({"--frobnicate"}), 2, "unknown option --frobnicate"},
        {"stray word", withData({"play"}), 2, "unknown option play"},
        {"option without its value", withData({"--chapter"}), 2, "--chapter needs a value"},
        {"chapter out of range", withData({"--chapter", "15"}), 2, "from 1 to 14"},
        {"negative seed", withData({"--seed", "-3"}), 2, "--seed needs a whole number"},
        {"impossible time", withData({"--now", "2024-02-30T25:00:00"}), 2, "--now needs a local time"},
        {"unknown scene", withData({"--scene", "backstage"}), 2, "--scene is loadingScene or mainScene"},
        {"unknown language", withData({"--autoplay", "--lang", "xx"}), 2, "--lang is one of"},
        {"unknown choice rule", withData({"--autoplay", "--choices", "best"}), 2,
         "--choices is first or random"},
        {"no steps at all", withData({"--autoplay", "--max-steps", "0"}), 2, "--max-steps needs a whole number"},
        {"missing resources", withData({"--resources", path("nowhere")}), 2, "no resources at"},
        {"resources that are a file", withData({"--resources", path("garbage.bin")}), 2, "no resources at"},
        {"data folder under a file", {"--data-dir", path("garbage.bin") + "/data"}, 2, "cannot use"},
        {"data folder without a name", {"--data-dir"}, 2, "--data-dir needs"},
        {"missing script", withData({"--headless", "--script", path("nowhere.script")}), 2, "cannot read it"},
        {"script that is a folder", withData({"--headless", "--script", path("folder")}), 2,
         "cannot read it"},
        {"script with a bad line", withData({"--headless", "--script", path("bad.script")}), 2,
         "line 2: unknown command \"fly\""},
    };
    if (::geteuid() != 0)
        cases.push_back({"unreadable script", withData({"--headless", "--script", path("locked.txt")}), 2,
                         "cannot read it"});
    check("storygame", cases);
}

// The status tells two kinds of refusal apart: 2 for a command line that is wrong in itself, such
// as an unknown command, option or language, and 1 for a file or folder that cannot be used.
TEST_F(CommandLine, StorycRefusesBadArguments) {
    const std::string story = path("story.txt");
    // A folder, and a path that leads through a file, must be reported just like a missing file,
    // with "no such file".
    std::vector<Case> cases = {
        {"no command", {}, 2, "usage: storyc"},
        {"unknown command", {"frobnicate"}, 2, "unknown command frobnicate"},
        {"unknown option", {"lint", "--frob", story}, 2, "unknown option --frob"},
        {"option without its value", {"graph", story, "-o"}, 2, "-o needs a value"},
        {"missing file", {"dump", path("nowhere.txt")}, 1, "no such file"},
        {"a folder for a file", {"dump", path("folder")}, 1, "no such file"},
        {"a path through a file", {"graph", path("garbage.bin") + "/story.txt"}, 1, "no such file"},
        {"not a chapter file", {"dump", path("garbage.bin")}, 1, "is not valid JSON"},
        {"lint of a missing file", {"lint", path("nowhere.txt")}, 1, "no such file"},
        {"graph into a missing folder",
         {"graph", story, "-o", path("nowhere") + "/g.dot"},
         1,
         "cannot write"},
        {"bake without sources",
         {"bake", "--content", path("nowhere"), "--out", path("out")},
         1,
         "no story folder"},
        {"unknown language", {"dump", story, "--lang", "xx"}, 2, "unknown language xx"},
    };
    // This file exists, so the message has to be "cannot read" and not "no such file".
    if (::geteuid() != 0)
        cases.push_back({"unreadable file", {"dump", path("locked.txt")}, 1, "cannot read"});
    check("storyc", cases);
}

// Unlike storyc, this program ends with status 1 for wrong options and unusable files alike.
TEST_F(CommandLine, ChapterplayRefusesBadArguments) {
    // A real chapter from the test resources, so that in the option cases the option is the only
    // thing wrong.
    const std::string chapter = std::string(STORY_TEST_RESOURCES) + "/Chapters/local_en/enChapter1.chapter";
    // "Two files" names the same good chapter twice, so only their number can be refused. Chapter
    // 0 lies just below the first. A missing file and a folder share the message "cannot read",
    // while garbage.bin can be read and must fail later, on its content.
    std::vector<Case> cases = {
        {"no file", {}, 1, "no chapter file given"},
        {"unknown option", {chapter, "--frob"}, 1, "unknown option --frob"},
        {"two files", {chapter, chapter}, 1, "one chapter file at a time"},
        {"bad seed", {chapter, "--seed", "many"}, 1, "--seed wants a whole number"},
        {"bad choice rule", {chapter, "--choices", "best"}, 1, "--choices wants"},
        {"chapter out of range", {chapter, "--chapter", "0"}, 1, "--chapter wants a whole number"},
        {"unknown language", {chapter, "--lang", "xx"}, 1, "--lang is a language of the game"},
        {"missing resources", {chapter, "--resources", path("nowhere")}, 1, "no resources at"},
        {"missing file", {path("nowhere.chapter")}, 1, "cannot read"},
        {"a folder for a file", {path("folder")}, 1, "cannot read"},
        {"not a stored chapter", {path("garbage.bin"), "--quiet"}, 1, "is not a readable stored chapter"},
    };
    if (::geteuid() != 0) cases.push_back({"unreadable file", {path("locked.txt")}, 1, "cannot read"});
    check("chapterplay", cases);
}
