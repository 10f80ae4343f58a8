// The story tool's commands, run in this process: what they print, their exit status,
// and what lint reports for each kind of fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "import_helpers.h"
#include "platform/arabic_shaper.h"
#include "storyc_cli.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the story tool's entry function inside the test process and checks its exit status and the
// text of its two output streams. Chapters are built as JSON, written below a temporary folder of
// the test's own and named to the tool by path. Most tests start from goodChapter(), which lints
// clean, and change one thing, so a finding can be traced to that change. Two tests run over the
// story files in the source tree instead, and fail when those files break a rule.
struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

ToolRun storyc(std::vector<std::string> args) {
    // The tool expects the program's name first, as in main's argv. storyc({}) is therefore a call
    // without a command, not an empty list.
    args.insert(args.begin(), "storyc");
    std::ostringstream out, err;
    ToolRun r;
    // Separate streams let the tests tell results and findings, which go to `out`, from refusals,
    // which go to `err`.
    r.status = runStoryc(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

class StorycTest : public ::testing::Test {
  protected:
    // The folder is named after the running test, so tests do not meet each other's files. It
    // stays behind afterwards, which is why leftovers of an earlier run are removed here first:
    // lint and parity read whole folders and would pick them up.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("storyc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Creates the folders in between, so "en/CHAPTER1.txt" works at once. Returns the path as a
    // string because lint repeats it at the start of its findings and the tests compare against
    // it.
    std::string write(const std::string& relative, const std::string& content) {
        const fs::path p = dir / relative;
        fs::create_directories(p.parent_path());
        // Binary mode keeps the line feeds as written on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete before the tool opens it.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    fs::path dir;
};

// A small chapter that plays well: a scene, a choice with a priced branch, the end.
std::vector<json> goodChapter() {
    // The tests address these passages by index: 0 START, 1 a, 2 b, 3 c, 4 chapterend. A new
    // passage in between shifts their edits. START brings on stage both characters who speak
    // later, and "a" offers one free choice next to the priced one; without either, lint would
    // warn.
    return {
        passage("START", "SCHOOLYARD-Duza-Chloe\n\n[[a]]", {"a"}, {"CHANGE"}),
        passage("a", "Duza: (happy) Hi.\n\n[[Stay|b]]\n[[{2} Go|c]]", {"Stay|b", "{2} Go|c"}, {"INCOMING"}),
        passage("b", "Chloe: (sad) Ok.\n\n[[chapterend]]", {"chapterend"}, {"SUSPENSESTART"}),
        passage("c", "Chloe: (smile) Yes!\n\n[[chapterend]]", {"chapterend"}),
        passage("chapterend", "Narrator: End."),
    };
}

TEST_F(StorycTest, DumpPrintsEveryNodeAfterTheImport) {
    const std::string file = write("en/CHAPTER1.txt", chapterFile(goodChapter()));
    ToolRun r = storyc({"dump", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["firstPassage"], "START");
    ASSERT_EQ(doc["passages"].size(), 5u);
    const json& a = doc["passages"][1];
    // nlohmann::json sorts an object's keys, so the order in which the tool printed them is lost
    // in `doc`. The same text is parsed a second time with the type that keeps it.
    const auto ordered = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> seen;
    for (auto it = ordered["passages"][1].begin(); it != ordered["passages"][1].end(); ++it)
        seen.push_back(it.key());
    EXPECT_EQ(seen, (std::vector<std::string>{"name", "charName", "text", "emotion", "links",
                                              "itemsToActivate", "isChangeScene", "isChangeRoom",
                                              "isChangeCharsDefaultClothes", "hasSms", "hasCall", "callTag",
                                              "isThinking", "suspenseMusic", "active"}));
    EXPECT_EQ(a["charName"], "Duza");
    // "Stay|b" and "{2} Go|c" are reduced to their targets; the price is part of the label and
    // goes with it.
    EXPECT_EQ(a["links"], json({"b", "c"}));
    EXPECT_EQ(a["callTag"], "INCOMING");
    EXPECT_EQ(a["active"], false);
    // Passage b carries SUSPENSESTART, stored as -1.
    EXPECT_EQ(doc["passages"][2]["suspenseMusic"], -1);
    EXPECT_EQ(doc["passages"][0]["itemsToActivate"], json({"SCHOOLYARD", "DUZA", "CHLOE"}));

    // The language picks the names: English shows Sister as Lily, Arabic keeps the tokens.
    const std::string sister = write("sister.txt", chapterFile({passage("START", "Sister: Hi.")}));
    // The file lies outside any language folder and no --lang is given, so this also fixes English
    // as the default.
    EXPECT_EQ(json::parse(storyc({"dump", sister}).out)["passages"][0]["charName"], "Lily");
    EXPECT_EQ(json::parse(storyc({"dump", sister, "--lang", "ar"}).out)["passages"][0]["charName"], "Sister");
    // A chapter without START can still be dumped: firstPassage is null. Only lint treats it as an
    // error.
    const std::string noStart = write("nostart.txt", chapterFile({passage("a", "Duza: Hi.")}));
    EXPECT_TRUE(json::parse(storyc({"dump", noStart}).out)["firstPassage"].is_null());
}

// The exit status separates two kinds of refusal: 2 for a command line that makes no sense, 1 for
// a sensible one whose file or folder is missing or unreadable as JSON. The message must be on the
// error stream.
TEST_F(StorycTest, EveryCommandRefusesBadInputClearly) {
    const std::string bad = write("bad.txt", "{\"passages\": [");
    const std::string good = write("good.txt", chapterFile(goodChapter()));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{}, 2, "usage: storyc"},
        {{"frobnicate"}, 2, "unknown command frobnicate"},
        {{"dump"}, 2, "give one story file"},
        {{"dump", (dir / "missing.txt").string()}, 1, "no such file"},
        {{"dump", bad}, 1, "is not valid JSON"},
        {{"dump", good, "--lang", "xx"}, 2, "unknown language xx"},
        {{"dump", good, "--lang"}, 2, "--lang needs a value"},
        {{"dump", good, "--frob"}, 2, "unknown option --frob"},
        {{"lint"}, 2, "give story files"},
        {{"lint", (dir / "missing.txt").string()}, 1, "no such file"},
        {{"graph", bad}, 1, "is not valid JSON"},
        {{"graph"}, 2, "give one story file"},
        {{"shape"}, 2, "give one text"},
        {{"bake", "--content", (dir / "nothing").string(), "--out", (dir / "out").string()},
         1,
         "no story folder"},
        {{"bake", "extra"}, 2, "unexpected argument extra"},
    };
    for (const Case& c : cases) {
        ToolRun r = storyc(c.args);
        // Only for the failure message, to show which command line went wrong.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.status, c.status) << joined << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << joined << "\n" << r.err;
    }
    // Asked for, the help is a success; the same tool called without a command ends with 2.
    EXPECT_EQ(storyc({"--help"}).status, 0);
}

// Each case edits a fresh copy of the good chapter and names the finding this must cause, the
// passage it is reported for and whether it is an error or a warning.
TEST_F(StorycTest, LintReportsEachFault) {
    using Edit = std::function<void(std::vector<json>&)>;
    // The cases that use it capture it by reference, so it has to be declared before the table and
    // live as long as it.
    auto setText = [](std::vector<json>& c, std::size_t i, const std::string& t) { c[i]["text"] = t; };
    struct Case {
        const char* why;
        Edit edit;
        const char* passage;  // "" for the chapter as a whole
        const char* finding;  // "" for a clean chapter
        bool error;
    };
    // An edit may cause further findings besides the expected one. Renaming c to "Start", for
    // example, also leaves the choice that led to c without a target. The loop looks only for the
    // finding named in the row.
    const Case cases[] = {
        {"a clean chapter", [](auto&) {}, "", "", false},
        // The second call rings on its own; the first one's end does not silence it.
        {"two calls in a row",
         [](auto& c) {
             // Passage a, which leads here, has INCOMING already, so two calls follow each other
             // directly.
             c[2]["tags"] = json::array({"INCOMING", "SUSPENSESTART"});
         },
         "", "", false},
        {"no START", [](auto& c) { c[0]["name"] = "begin"; }, "", "no passage is named START", true},
        {"a doubled START", [](auto& c) { c[3]["name"] = "Start"; }, "Start",
         "several passages are named START", true},
        {"no end passage", [](auto& c) { c[4]["name"] = "fin"; }, "", "the chapter has no end passage", true},
        {"a link to nowhere", [](auto& c) { c[2]["links"][0]["name"] = "nowhere"; }, "b",
         "leads to \"nowhere\", which names no passage", true},
        {"an unreachable passage",
         [](auto& c) {
             // Inserted before the end passage, so indexes 0 to 3 keep their meaning. Its own link
             // is valid, and the only thing wrong is that nothing leads to it.
             c.insert(c.begin() + 4, passage("lost", "Duza: Hi.\n\n[[chapterend]]", {"chapterend"}));
         },
         "lost", "no link from START reaches this passage", false},
        {"more than three choices",
         [](auto& c) {
             // Both new choices lead to existing passages, so their number, now four, is the only
             // fault.
             for (const char* t : {"c", "b"}) c[1]["links"].push_back({{"name", std::string("More|") + t}});
         },
         "a", "only the first three can be chosen", true},
        {"a CHANGE without a line feed", [&](auto& c) { setText(c, 0, "SCHOOLYARD-Duza-Chloe"); }, "START",
         "a CHANGE passage whose text has no line feed", true},
        {"an unknown scene word", [&](auto& c) { setText(c, 0, "MOON-Duza-Chloe\n\n[[a]]"); }, "START",
         "the scene word \"MOON\" is neither a background nor a cast name", true},
        {"an empty scene word", [&](auto& c) { setText(c, 0, "WOODS- -Duza\n\n[[a]]"); }, "START",
         "an empty scene word", true},
        {"a speaker outside the cast", [&](auto& c) { setText(c, 2, "Bob: Ok.\n\n[[chapterend]]"); }, "b",
         "the speaker \"Bob\" is not in the cast", true},
        {"narration spelled in capitals", [&](auto& c) { setText(c, 4, "NARRATOR: End."); }, "chapterend",
         "the speaker \"NARRATOR\" is not in the cast", true},
        {"an emotion nobody can play",
         [&](auto& c) { setText(c, 2, "Chloe: (furious) Ok.\n\n[[chapterend]]"); }, "b",
         "cannot play the emotion \"FURIOUS\"", true},
        {"the words of this round's new looks play",
         [&](auto& c) {
             // Blanks and capitals inside the mark must not matter to lint any more than they do
             // to the importer.
             setText(c, 2, "Chloe: ( Blush ) Ok.\n\n[[chapterend]]");
             c[3]["text"] = "Chloe: (surprised) What?\n\n[[chapterend]]";
         },
         "", "", false},
        {"a word the importer maps to a look that rarely fits",
         [&](auto& c) { setText(c, 2, "Chloe: (shy) Ok.\n\n[[chapterend]]"); }, "b",
         "the emotion word \"shy\" is outside the authors' table: it plays SAD", false},
        {"a word of the importer's thinking list",
         [&](auto& c) { setText(c, 2, "Chloe: (SLEEPY) Ok.\n\n[[chapterend]]"); }, "b",
         "the emotion word \"SLEEPY\" is outside the authors' table: it plays THINKING", false},
        {"an unclosed emotion mark", [&](auto& c) { setText(c, 2, "Chloe: (sad Ok.\n\n[[chapterend]]"); },
         "b", "the emotion mark is not closed", true},
        {"a malformed price", [](auto& c) { c[1]["links"][1]["name"] = "{two} Go|c"; }, "a",
         "malformed priced choice", true},
        {"a price of nothing", [](auto& c) { c[1]["links"][1]["name"] = "{0} Go|c"; }, "a",
         "malformed priced choice", true},
        {"only priced choices", [](auto& c) { c[1]["links"][0]["name"] = "{1} Stay|b"; }, "a",
         "every choice of this passage has a price", false},
        {"a priced label that is a settings key", [](auto& c) { c[1]["links"][1]["name"] = "{2} gems|c"; },
         "a", "is a settings key of the game", true},
        {"a priced label that is a per-chapter key",
         [](auto& c) { c[1]["links"][1]["name"] = "{2} chapterOpened3|c"; }, "a",
         "is a settings key of the game", true},
        {"a speaker who is not on stage", [&](auto& c) { setText(c, 0, "SCHOOLYARD-Duza\n\n[[a]]"); }, "b",
         "\"Chloe\" speaks but is not on stage on some path to this passage", false},
        {"a dead end", [](auto& c) { c[3]["links"] = json::array(); }, "c", "the game cannot move on from it",
         true},
        {"a Narrator choice", [&](auto& c) { c[1]["text"] = "Narrator: Pick.\n\n[[Stay|b]]\n[[{2} Go|c]]"; },
         "a", "a choice spoken by the Narrator", false},
        {"brackets in a passage without a link block",
         [&](auto& c) { setText(c, 4, "Narrator: (sad) End."); }, "chapterend", "stay in the line as text",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<json> chapter = goodChapter();
        c.edit(chapter);
        // The same path each time, so each case overwrites the file of the one before.
        const std::string file = write("en/CHAPTER1.txt", chapterFile(chapter));
        ToolRun r = storyc({"lint", file});
        if (!*c.finding) {
            EXPECT_EQ(r.status, 0) << r.out;
            // The whole count is compared because a warning alone would still end with status 0.
            EXPECT_NE(r.out.find("0 errors, 0 warnings in 1 file"), std::string::npos) << r.out;
            continue;
        }
        // Rebuilds the start of the expected line, for example: path, then passage "b", then
        // "error: ". A fault of the whole chapter has no passage part. The right finding at the
        // wrong passage or with the wrong severity therefore fails.
        std::string prefix = file + ": ";
        if (*c.passage) prefix += "passage \"" + std::string(c.passage) + "\": ";
        prefix += c.error ? "error: " : "warning: ";
        const std::size_t at = r.out.find(prefix);
        ASSERT_NE(at, std::string::npos) << r.out;
        // Takes the first line with that prefix, so both texts below must stand in the same
        // finding. Should the output end without a line feed, substr stops at the end of the text.
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find(c.finding), std::string::npos) << line;
        EXPECT_NE(line.find(". Fix: "), std::string::npos) << "every finding says how to fix it";
        // One error is enough for 1, while warnings leave 0. A warning case thus also proves that
        // its edit causes no error.
        EXPECT_EQ(r.status, c.error ? 1 : 0) << r.out;
    }
}

TEST_F(StorycTest, LintAcrossFilesAndLanguages) {
    // A bought choice is remembered by its label: two chapters of a language must not share one.
    const std::string one = write("en/CHAPTER1.txt", chapterFile(goodChapter()));
    // The same chapter again, so the label "Go" of the {2} choice now exists in two files of one
    // language. Each file alone is clean.
    const std::string two = write("en/CHAPTER2.txt", chapterFile(goodChapter()));
    ToolRun r = storyc({"lint", (dir / "en").string()});
    EXPECT_EQ(r.status, 1);
    // The clash is reported at the later file and names the earlier one.
    EXPECT_NE(r.out.find(two + ": passage \"a\": error: the priced label \"Go\" is also used in " + one),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("in 2 files"), std::string::npos);

    // Arabic files keep the Latin name tokens: a speaker in Arabic script is no cast member.
    std::vector<json> arabic = goodChapter();
    // The speaker is Duza's name in Arabic letters, which a reader would accept but the cast does
    // not contain.
    arabic[2]["text"] = "\u062f\u0648\u0632\u0627: (sad) \u0645\u0631\u062d\u0628\u0627\n\n[[chapterend]]";
    r = storyc({"lint", write("ar/CHAPTER1.txt", chapterFile(arabic))});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("is not in the cast"), std::string::npos) << r.out;
    // Given alone, so the "Go" it shares with the first Arabic chapter is not compared. Its Latin
    // names make it clean.
    r = storyc({"lint", write("ar/CHAPTER2.txt", chapterFile(goodChapter()))});
    EXPECT_EQ(r.status, 0) << r.out;
}

// A passage name can hold any character through a JSON escape. Printed raw, a NUL or an
// escape sequence would garble the author's terminal (or clear it, or fake a finding).
TEST_F(StorycTest, LintPrintsControlCharactersOfNamesEscaped) {
    std::vector<json> chapter = goodChapter();
    // The length 8 is needed: without it the string would end at the NUL, and neither that byte
    // nor the two after it would be tested.
    chapter[2]["name"] = std::string("b\x1b[2J\x00\xc2\x9b", 8);  // ESC, NUL and the one-character CSI
    const std::string file = write("en/CHAPTER1.txt", chapterFile(chapter));
    ToolRun r = storyc({"lint", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("passage \"b\\x1b[2J\\x00\\u009b\": "), std::string::npos) << r.out;
    for (char c : r.out) {
        // char may be signed, and then bytes from 0x80 up would compare as negative and fail,
        // although they are ordinary parts of UTF-8 letters.
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 || c == '\n') << "raw control byte " << int(u);
    }
    // The loop above accepts bytes from 0x80 up, so this control character in its UTF-8 form needs
    // a check of its own.
    EXPECT_EQ(r.out.find("\xc2\x9b"), std::string::npos);
}

TEST_F(StorycTest, LintOnRealFiles) {
    // The game's story sources play without errors.
    std::vector<std::string> args = {"lint"};
    // Each language folder becomes one argument of a single run, and loose files beside the
    // folders are left out.
    for (const auto& e : fs::directory_iterator(fs::path(STORY_SOURCE_DIR) / "content" / "stories"))
        if (e.is_directory()) args.push_back(e.path().string());
    ToolRun r = storyc(args);
    // Status 0 allows warnings in the shipped stories; only errors fail the test.
    EXPECT_EQ(r.status, 0) << r.out;

    // Exported files from elsewhere import without harm; their label->target links name no
    // passage, and lint says how to write them.
    r = storyc({"lint", (fs::path(STORY_SOURCE_DIR) / "tests" / "data" / "twine").string()});
    EXPECT_EQ(r.status, 1);
    // Links are counted from 0. The importer follows "No Where", the link's name, and not its
    // separate "link" field, so the suggested repair joins both with a bar.
    EXPECT_NE(
        r.out.find(
            "passage \"First passage\": error: link 0 leads to \"No Where\", which names no passage. Fix: "
            "the game reads only the link's \"name\", not its \"link\" \"nowhere\": write the name as "
            "\"No Where|nowhere\""),
        std::string::npos)
        << r.out;
}

TEST_F(StorycTest, ParityNamesEveryWayATranslationTellsAnotherStory) {
    const std::vector<json> en = goodChapter();
    // A faithful translation: lines and choice texts differ, nothing else.
    std::vector<json> fr = en;
    // Labels and lines change, but the targets b and c, the price {2} and the emotion word stay,
    // since those are what parity compares.
    fr[1]["text"] = "Duza: (happy) Salut.\n\n[[Rester|b]]\n[[{2} Partir|c]]";
    fr[1]["links"] = json::array({{{"name", "Rester|b"}}, {{"name", "{2} Partir|c"}}});
    fr[2]["text"] = "Chloe: (sad) D'accord.\n\n[[chapterend]]";
    write("en/CHAPTER1.txt", chapterFile(en));
    write("fr/CHAPTER1.txt", chapterFile(fr));
    // Only English and French are given; the other languages are missing folders.
    ToolRun r = storyc({"parity", dir.string()});
    // The missing languages alone give status 1, here and in the cases below. The status therefore
    // says nothing about the French file, and the absence of "fr/" in the output is what proves it
    // faithful.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("fr/"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("de: the language has no folder"), std::string::npos) << r.out;

    struct Case {
        const char* why;
        std::function<void(std::vector<json>&)> change;
        const char* expected;
    };
    // Each change starts from the faithful translation. In the changed price, "[, {3}]" lists one
    // entry per choice, and the first is empty because that choice is free.
    const Case cases[] = {
        {"a dropped passage", [](auto& c) { c.erase(c.begin() + 3); }, "passage c: is missing"},
        {"an extra passage", [](auto& c) { c.push_back(passage("extra", "Narrator: Hi.\n\n[[b]]", {"b"})); },
         "passage extra: is not a passage of the English chapter"},
        {"passages in another order", [](auto& c) { std::swap(c[2], c[3]); }, "passage b: stands elsewhere"},
        {"a retargeted link", [](auto& c) { c[1]["links"][0]["name"] = "Rester|c"; },
         "passage a: links to [c, c] where the English links to [b, c]"},
        {"a changed price", [](auto& c) { c[1]["links"][1]["name"] = "{3} Partir|c"; },
         "passage a: choice prices [, {3}] differ"},
        {"a translated emotion word",
         [](auto& c) { c[2]["text"] = "Chloe: (triste) Bon.\n\n[[chapterend]]"; },
         "passage b: emotion \"triste\" differs from the English \"sad\""},
        {"a translated speaker", [](auto& c) { c[2]["text"] = "Chlo\u00e9: (sad) Bon.\n\n[[chapterend]]"; },
         "passage b: speaker"},
        {"a changed scene line", [](auto& c) { c[0]["text"] = "WOODS-Duza-Chloe\n\n[[a]]"; },
         "passage START: scene line \"WOODS-Duza-Chloe\""},
        {"a lost tag", [](auto& c) { c[1]["tags"] = json::array(); }, "passage a: tags [] differ"},
    };
    for (const Case& c : cases) {
        std::vector<json> changed = fr;
        c.change(changed);
        // Overwrites the one French chapter, so no difference of an earlier case remains.
        write("fr/CHAPTER1.txt", chapterFile(changed));
        r = storyc({"parity", dir.string()});
        EXPECT_EQ(r.status, 1) << c.why;
        // Unlike lint, parity prints the path relative to the given folder. This is the check that
        // decides, given the status is 1 in any event.
        EXPECT_NE(r.out.find(std::string("fr/CHAPTER1.txt: ") + c.expected), std::string::npos)
            << c.why << "\n"
            << r.out;
    }
    // A chapter only one side has.
    write("fr/CHAPTER1.txt", chapterFile(fr));
    // The faithful French chapter is back in place, so the differences left are these: a second
    // chapter only in French and a third only in English. The comparison must work in both
    // directions.
    write("fr/CHAPTER2.txt", chapterFile(fr));
    write("en/CHAPTER3.txt", chapterFile(en));
    r = storyc({"parity", dir.string()});
    EXPECT_NE(r.out.find("fr/CHAPTER2.txt: has no English original"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fr/CHAPTER3.txt: is missing in this language"), std::string::npos) << r.out;
}

TEST_F(StorycTest, ParityOnRealFiles) {
    // Every language of the game's story sources tells the English passage graph.
    ToolRun r = storyc({"parity", (fs::path(STORY_SOURCE_DIR) / "content" / "stories").string()});
    // A language without a folder would give 1, so this also requires that all languages the tool
    // knows are present.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(StorycTest, GraphAndShape) {
    std::vector<json> chapter = goodChapter();
    // Passage c now leads nowhere. For lint that is an error, but the graph must still be drawn,
    // with the gap visible in it.
    chapter[3]["links"][0]["name"] = "gone";
    const std::string file = write("CHAPTER1.txt", chapterFile(chapter));
    ToolRun r = storyc({"graph", file});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 tests whether the output starts with this text. The graph takes its
    // name from the file, without folder and extension.
    EXPECT_EQ(r.out.rfind("digraph \"CHAPTER1\" {", 0), 0u) << r.out;
    // Nodes are numbered by their position in the file: a is 1 and c is 3. The edge shows the
    // choice with its price, "{2} Go", without the target.
    EXPECT_NE(r.out.find("p1 -> p3 [label=\"{2} Go\"]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[label=\"missing: gone\", color=red"), std::string::npos);
    EXPECT_NE(r.out.find("shape=doubleoctagon"), std::string::npos);
    EXPECT_EQ(r.out.find("p4 ->"), std::string::npos) << "leaving the chapter end finishes the chapter";

    const std::string dotFile = (dir / "graph.dot").string();
    r = storyc({"graph", file, "-o", dotFile});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dotFile));
    // The DOT file is required, the picture is not: Graphviz may be absent on the machine, and
    // then the tool has to say so and still succeed.
    EXPECT_TRUE(fs::exists(dir / "graph.svg") ||
                r.out.find("no SVG: Graphviz (dot) is not installed") != std::string::npos)
        << r.out;

    // Set to match the two flags passed below, so the tool's line must equal a direct call of the
    // shaper.
    platform::ShapeOptions o;
    o.rightToLeft = true;
    o.hinduDigits = true;
    const std::string arabic = "\u062f\u0648\u0632\u0627 12";
    r = storyc({"shape", "--rtl", "--hindu-digits", arabic});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, platform::ArabicShaper::Shape(arabic, o) + "\n");
    // After "--" nothing is read as an option, so a text starting with a dash can be shaped. "-5"
    // has no Arabic letters and comes back unchanged.
    EXPECT_EQ(storyc({"shape", "--", "-5"}).out, "-5\n");
}

}  // namespace
