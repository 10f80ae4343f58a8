// The headless chapter player, run as a program on chapters written by the test.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "story_fixture.h"

using story::StoredChapter;
using story::writeStoredChapter;

using namespace story_test;

namespace {

// Runs the chapterplay program in a shell and checks its output and exit status. A test writes a
// chapter to the temporary folder with writeChapter, passes the path and options to chapterplay
// and compares the PlayRun that comes back. Its status stays -1 when the pipe cannot be opened or
// the program did not exit normally, so neither case can pass for status 0 or 1. The last test
// opens its own pipe because it needs the log lines that the helper leaves out.
struct PlayRun {
    int status = -1;
    std::string out;
};

PlayRun chapterplay(const std::string& args) {
    // Standard error is thrown away and --quiet is added, so that out can be compared with the
    // expected text exactly.
    std::string cmd = std::string(STORY_BINARY_DIR) + "/chapterplay " + args + " --quiet 2>/dev/null";
    PlayRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    int st = pclose(pipe);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string writeChapter(const std::string& name, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

}  // namespace

TEST(ChapterPlay, PlaysToTheEndWithTheFirstChoiceAndPrintsEachPassage) {
    StoredChapter c = lakeChapter();
    // The insertion shifts the other passages by one, which is why START is at index 1 when its
    // text is changed below.
    c.passages.insert(c.passages.begin(), sceneChange("Scene", {"LAKED", "DUZA"}, "START"));
    c.firstPassage = "Scene";
    // A line break inside a passage is printed as a space, which keeps one output line for each
    // passage.
    c.passages[1].text = "Hi!\nWelcome.";
    PlayRun r = chapterplay(writeChapter("play-first.chapter", writeStoredChapter(c)));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Scene | Narrator | \n"
              "START | Duza | Hi! Welcome.\n"
              "Ask | Duza | Where now?\n"
              "Swim | Duza | Splash.\n"
              "chapterend | Narrator | End of Chapter 1.\n"
              "chapter finished\n");
}

TEST(ChapterPlay, RandomChoicesFollowTheSeed) {
    std::string file = writeChapter("play-random.chapter", writeStoredChapter(lakeChapter()));
    std::set<std::string> middles;
    for (int seed = 1; seed <= 12; ++seed) {
        PlayRun a = chapterplay(file + " --choices random --seed " + std::to_string(seed));
        // The same command a second time: equal output shows that the seed alone decides the
        // choices.
        PlayRun b = chapterplay(file + " --choices random --seed " + std::to_string(seed));
        ASSERT_EQ(a.status, 0) << a.out;
        EXPECT_EQ(a.out, b.out);
        // Skips the 11 characters of "Where now?" and its line break, then takes four: the name of
        // the passage that was chosen. This works because all three targets have names of four
        // letters.
        middles.insert(a.out.substr(a.out.find("Where now?\n") + 11, 4));
    }
    // Every branch, the priced one included, is taken by some seed.
    EXPECT_EQ(middles, (std::set<std::string>{"Swim", "Boat", "Stay"}));
}

TEST(ChapterPlay, BadInputIsAClearErrorWithExitStatusOne) {
    // The line links to a passage the chapter does not have, so the player has nowhere to go after
    // it.
    StoredChapter stuck = chapter({line("START", "Duza", "a", "Gone")});
    struct Case {
        const char* why;
        std::string args;
    };
    const std::vector<Case> cases = {
        {"missing file", "/nonexistent/enChapter1.chapter"},
        {"unreadable file", writeChapter("play-bad.chapter", "not a chapter")},
        {"no way on", writeChapter("play-stuck.chapter", writeStoredChapter(stuck))},
        {"bad option",
         writeChapter("play-ok.chapter", writeStoredChapter(lakeChapter())) + " --choices best"},
        {"no file", ""},
    };
    for (const Case& c : cases) {
        PlayRun r = chapterplay(c.args);
        EXPECT_EQ(r.status, 1) << c.why;
        EXPECT_EQ(r.out.find("chapter finished"), std::string::npos) << c.why;
    }
}

TEST(ChapterPlay, ABakedChapterPlaysInTheLanguageOfItsFolder) {
    // Without --lang, a German chapter of the game's resources puts the German cast on the
    // stage: every scene line finds its characters (no "INVALID ACTIVATE" for Lilli or Matthias).
    const std::string file = std::string(STORY_TEST_RESOURCES) + "/Chapters/local_de/deChapter1.chapter";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Standard error is merged into the output and --quiet is left off, so a complaint about an
    // unknown character would be seen by the search below.
    std::string cmd = std::string(STORY_BINARY_DIR) + "/chapterplay " + file + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
    // pclose gives the raw wait status; zero means a normal exit with status 0.
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_NE(out.find("chapter finished"), std::string::npos) << out;
    EXPECT_EQ(out.find("INVALID ACTIVATE"), std::string::npos) << out;
}
