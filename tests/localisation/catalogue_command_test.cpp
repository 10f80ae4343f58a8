// storyc catalogue: the table of a catalogue file as one JSON object, read by the game's
// reader; damaged files still print, missing files and bad arguments fail clearly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "storyc_cli.h"
#include "support/test_app.h"

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// The tool runs inside the test process. Its own name is put in front because runStoryc gets the
// whole argument list, so callers pass only the words after it.
ToolRun storyc(std::vector<std::string> args) {
    args.insert(args.begin(), "storyc");
    std::ostringstream out, err;
    int status = runStoryc(args, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps line ends and broken letters as given. The stream is a temporary that closes
// at the end of its statement, so the bytes are on disk before the path is returned.
std::string writeTemp(const std::string& name, const std::string& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CatalogueCommand, PrintsTheTableOfACatalogueFile) {
    const std::string file = std::string(STORY_SOURCE_DIR) + "/resources/Languages/local_de.txt";
    ToolRun r = storyc({"catalogue", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto json = nlohmann::json::parse(r.out);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["MAINMENU_PLAY"], "Spielen");
    EXPECT_EQ(json["CHAPTER_14"], "Kapitel 14");
}

TEST(CatalogueCommand, ReportsLinesOutsideTheFormatAndStillPrints) {
    // The byte C3 opens a two-byte UTF-8 letter, but the closing quote follows it. The reader
    // keeps that half letter, and the printed JSON must still be valid UTF-8, hence the
    // replacement character below.
    const std::string file = writeTemp(
        "odd_catalogue.txt", "junk\nmsgid \"A\"\nmsgstr \"caf\xC3\"\nmsgid \"B\"\nmsgstr \"two\"\nlines");
    ToolRun r = storyc({"catalogue", file});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("line 1: a line outside any entry is skipped"), std::string::npos) << r.err;
    auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["A"], "caf\xEF\xBF\xBD");  // a broken letter shows as U+FFFD
    EXPECT_EQ(json["B"], "two");
}

TEST(CatalogueCommand, FailsOnAMissingFileOrBadArguments) {
    // Status 1 means the arguments were fine but the file could not be read. Status 2 means the
    // arguments do not fit: none, two, or an option.
    EXPECT_EQ(storyc({"catalogue", "/no/such/catalogue.txt"}).status, 1);
    EXPECT_EQ(storyc({"catalogue"}).status, 2);
    EXPECT_EQ(storyc({"catalogue", "a", "b"}).status, 2);
    EXPECT_EQ(storyc({"catalogue", "--strict", "a"}).status, 2);
}

}  // namespace
