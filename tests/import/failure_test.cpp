// What the importer does with passages and files it cannot fully read: the unguarded name
// step stops the import, the tag step and the text-and-links step are each guarded per
// passage, and no input crashes it.

#include <gtest/gtest.h>

#include "import_helpers.h"
#include "story/chapter_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using story::ChapterScript;
using story::JsonParserScript;

using Kind = JsonParserScript::ImportIssue::Kind;

namespace {

// Runs the importer on broken input, always with the language "en". Well-formed passages go
// through import, which wraps them into a file, and raw text goes straight to importText, so that
// a test can also write files the helpers would never produce.
class ImportFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = makeTestApp();
        stage = std::make_unique<ImporterScene>(*app);
    }
    platform::SceneObject* importText(const std::string& text) { return stage->importKeep(text, "en"); }
    platform::SceneObject* import(const std::vector<nlohmann::json>& passages) {
        return importText(chapterFile(passages));
    }
    platform::SceneObject* firstPassageOf(platform::SceneObject* root) {
        // Null stands for two cases, no root or a root whose first passage was never set. Tests
        // that need to tell them apart check the root first.
        return root ? root->get<ChapterScript>()->firstPassage.get() : nullptr;
    }

    LogCapture log;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<ImporterScene> stage;
};

TEST_F(ImportFailureTest, PassageWithoutNameStopsTheImport) {
    // Three ways to have no usable name: the key is missing, its value is a number, or the entry
    // is not an object at all.
    for (const nlohmann::json& bad : {nlohmann::json{{"text", "Duza: Hi."}}, nlohmann::json{{"name", 7}},
                                      nlohmann::json("a string, not a passage")}) {
        SCOPED_TRACE(bad.dump());
        log.clear();
        // The bad entry stands between two good ones, so the checks can tell what was made before
        // it from what would have come after.
        auto* root = import({passage("START", "Duza: Hi.\n\n[[b]]", {"b"}), bad, passage("b", "Duza: Bye.")});
        ASSERT_NE(root, nullptr);
        auto nodes = nodesOf(root);
        ASSERT_EQ(nodes.size(), 1u) << "the nodes made so far stay; nothing after the nameless passage";
        EXPECT_EQ(root->childCount(), 1u) << "no nameless copy is left behind";
        EXPECT_EQ(firstPassageOf(root), nullptr) << "pass 3 does not run";
        EXPECT_FALSE(log.containsSubstring("doneParsing"));
        const auto& issues = stage->importer().importIssues;
        ASSERT_FALSE(issues.empty());
        // The stop is the last issue recorded, since nothing is read after it.
        EXPECT_EQ(issues.back().kind, Kind::StoppedImport);
        // Passages are counted from 0, so the second entry is number 1.
        EXPECT_EQ(issues.back().passage, 1);
    }
}

TEST_F(ImportFailureTest, TagStepGuardedPerPassage) {
    // None of the texts has a line feed where CHANGE needs one. Passage a fails on its first tag,
    // b only on its second, and c has no CHANGE and is read in full.
    auto nodes = nodesOf(import({
        passage("a", "SCHOOLYARD-Duza and no line feed", {"n"}, {"CHANGE", "SMS"}),
        passage("b", "Duza: (sad) Still read.", {"n"}, {"CHANGEROOM", "CHANGE", "SMS"}),
        passage("c", "Duza: Hi.\n\n[[n]]", {"n"}, {"SMS", "CALL"}),
    }));
    ASSERT_EQ(nodes.size(), 3u);
    // The cues run parallel to the nodes: cues[0] belongs to passage a and cues[2] to passage c.
    const auto& cues = stage->importer().importedCues;
    EXPECT_FALSE(nodes[0]->isChangeScene) << "a failed CHANGE leaves the flag false";
    EXPECT_TRUE(nodes[0]->itemsToActivate.empty());
    // SMS stands after the failed CHANGE in the tag list, so the order of the tags decides what is
    // kept.
    EXPECT_FALSE(cues[0].hasSms) << "later tags of the passage are not read";
    // The text has no colon, so there is no speaker to split off and the whole of it is the line.
    EXPECT_EQ(nodes[0]->text, "SCHOOLYARD-Duza and no line feed") << "its text is still read";
    // CHANGEROOM stands before CHANGE in passage b and has taken effect by the time CHANGE fails.
    EXPECT_TRUE(nodes[1]->isChangeRoom) << "values set by earlier tags stay";
    EXPECT_EQ(nodes[1]->charName, "Duza");
    EXPECT_TRUE(cues[2].hasSms && cues[2].hasCall) << "the next passage is read as usual";
    EXPECT_TRUE(log.contains("passage a: tags not read: a CHANGE passage whose text has no line feed"));
}

TEST_F(ImportFailureTest, TextAndLinkStepGuardedPerPassage) {
    // Raw passages, to write what the helper cannot: missing keys and wrong types.
    const std::string file = R"({"passages": [
        {"name": "unclosed", "tags": [], "text": "Duza: (happy hi\n\n[[n]]", "links": [{"name": "n"}]},
        {"name": "reversed", "tags": [], "text": "Duza: )x( hi\n\n[[n]]", "links": [{"name": "n"}]},
        {"name": "notext", "tags": [], "links": [{"name": "n"}]},
        {"name": "numbertext", "tags": [], "text": 42, "links": [{"name": "n"}]},
        {"name": "nolinks", "tags": [], "text": "Duza: (sad) Read.\n\n[[n]]"},
        {"name": "linksobject", "text": "Duza: Read.\n\n[[n]]", "links": {"name": "n"}},
        {"name": "nameless", "tags": [], "text": "Duza: Read.\n\n[[n]]", "links": [{"name": "a"}, {"x": 1}, {"name": "c"}]},
        {"name": "nonobject", "tags": "CHANGE", "text": "Duza: Read.\n\n[[n]]", "links": ["a"]},
        {"name": "START", "tags": [5], "text": "Duza: Last.\n\n[[n]]", "links": [{"name": "n", "pid": "1"}]}
    ]})";
    auto* root = importText(file);
    auto nodes = nodesOf(root);
    // A failure inside one passage costs only the rest of that step, so the count of nodes matches
    // the count of entries in the file.
    ASSERT_EQ(nodes.size(), 9u) << "every node takes part in passes 2 and 3";

    struct Expect {
        const char* speaker;
        const char* line;
        const char* emotion;
        std::vector<std::string> links;
    };
    // The rows follow the order of the passages in the file. They show the order of the step as
    // well: first the speaker, then emotion and line, then the links. An emotion of "" means the
    // step broke off before it was set, while "NORMAL" means the text was read and had no mark. In
    // "nameless" the list keeps its full length of three although reading stops at the second
    // entry, so "c" is never taken over.
    const Expect expect[] = {
        {"Duza", "", "", {}},                        // the speaker stays, nothing after the mark
        {"Duza", "", "", {}},                        // first ")" before the first "("
        {"", "", "", {}},                            // no text: no links either
        {"", "", "", {}},                            // a number is no text
        {"Duza", "Read.", "SAD", {}},                // what came before the missing links stays
        {"Duza", "Read.", "NORMAL", {}},             // links not an array
        {"Duza", "Read.", "NORMAL", {"a", "", ""}},  // entries before the nameless link stay
        {"Duza", "Read.", "NORMAL", {""}},           // a link that is not an object
        {"Duza", "Last.", "NORMAL", {"n"}},          // unknown link keys ignored
    };
    // One index serves both lists, so a new passage in the file needs a row at the same place in
    // the table.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(nodes[i]->object().name());
        EXPECT_EQ(nodes[i]->charName, expect[i].speaker);
        EXPECT_EQ(nodes[i]->text, expect[i].line);
        EXPECT_EQ(nodes[i]->emotion, expect[i].emotion);
        EXPECT_EQ(nodes[i]->links, expect[i].links);
        EXPECT_FALSE(nodes[i]->object().activeSelf());
    }
    // START is the last of the nine, and its bad tag, the number 5, does not keep it from being
    // found.
    EXPECT_EQ(firstPassageOf(root), &nodes[8]->object());
    EXPECT_TRUE(log.contains("doneParsing 9"));
    // The message gives the passage's name, the step that failed and the reason.
    EXPECT_TRUE(log.containsSubstring("passage unclosed: text not read: the emotion mark is not closed"));
}

TEST_F(ImportFailureTest, FirstPassageIsTheLastStartAndAllNodesEndInactive) {
    auto* root =
        import({passage("Start", "Duza: One.\n\n[[x]]", {"x"}),
                passage("x", "Duza: Two.\n\n[[START]]", {"START"}), passage("START", "Duza: Three.")});
    auto nodes = nodesOf(root);
    ASSERT_EQ(nodes.size(), 3u);
    // The third node is expected, neither the first in the file nor the one spelled "Start".
    EXPECT_EQ(firstPassageOf(root), &nodes[2]->object());
    for (auto* n : nodes) EXPECT_FALSE(n->object().activeSelf()) << n->object().name();
    EXPECT_EQ(root->name(), "enChapter");
}

TEST_F(ImportFailureTest, FilesThatAreNoChapter) {
    struct FileCase {
        const char* why;
        std::string text;
        bool root;        // a chapter root is made
        const char* log;  // a line the import writes
    };
    // The cases fall into two groups. Valid JSON makes a chapter root even when it holds no
    // passages, and text that does not parse makes none. A byte order mark is skipped and does not
    // count as bad JSON.
    const FileCase cases[] = {
        {"empty passages", R"({"passages": []})", true, "doneParsing 0"},
        {"no passages key", R"({"story": "x"})", true,
         "GetPassages: the chapter file has no \"passages\"; no passage is imported"},
        {"passages not an array", R"({"passages": {"name": "a"}})", true,
         "GetPassages: the chapter file has a \"passages\" value that is not an array; no passage is "
         "imported"},
        {"a top-level array", R"([1, 2])", true,
         "GetPassages: the chapter file has no \"passages\"; no passage is imported"},
        {"not JSON", "{\"passages\": [", false, ""},
        {"an empty file", "", false, ""},
        {"a byte order mark, then JSON", "\xEF\xBB\xBF{\"passages\": []}", true, "doneParsing 0"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Some cases expect the same line, such as the missing key and the top-level array, so
        // lines of an earlier case must not remain.
        log.clear();
        auto* root = importText(c.text);
        EXPECT_EQ(root != nullptr, c.root);
        if (root) {
            EXPECT_EQ(root->childCount(), 0u);
        }
        // An empty string in the table means that no exact line is expected for the case.
        if (*c.log) {
            EXPECT_TRUE(log.contains(c.log));
        }
        if (!c.root) {
            // Without a root, the reason is found in parseError as well as in the log.
            EXPECT_FALSE(stage->importer().parseError.empty());
            EXPECT_TRUE(log.containsSubstring("is not valid JSON"));
        }
    }
}

TEST_F(ImportFailureTest, HostileInputNeverCrashes) {
    // Invalid UTF-8 inside a line: replaced, the passage still imports.
    auto nodes = nodesOf(
        importText("{\"passages\": [{\"name\": \"a\", \"text\": \"Duza: bad \xff\xfe bytes\\n\\n[[b]]\", "
                   "\"links\": [{\"name\": \"b\"}]}]}"));
    ASSERT_EQ(nodes.size(), 1u);
    // Each of the two bad bytes becomes one replacement character, and the text around them is
    // kept.
    EXPECT_EQ(nodes[0]->text, "bad \uFFFD\uFFFD bytes");

    // Deep nesting, as the document and as a passage's text.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // 200000 nested arrays are valid JSON without "passages", so a root is expected. Code that
    // called itself once per level could run out of stack here.
    EXPECT_NE(importText(deep), nullptr);
    nodes = nodesOf(importText("{\"passages\": [{\"name\": \"a\", \"text\": " + deep + "}]}"));
    ASSERT_EQ(nodes.size(), 1u);
    // An array is not a text, so the line stays empty, just as with the number 42 above.
    EXPECT_EQ(nodes[0]->text, "");

    // A huge line, and a NUL inside one.
    const std::string huge(4 << 20, 'x');
    // The first line is 4 << 20, or 4194304, characters long. The NUL is added as a single
    // character because a plain string literal would be cut off at it.
    nodes = nodesOf(import({passage("a", "Duza: " + huge + "\n\n[[b]]", {"b"}),
                            passage("b", std::string("Duza: a") + '\0' + "b\n\n[[a]]", {"a"})}));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->text.size(), huge.size());
    // Compared as whole strings of three characters, so a line that ended at the NUL would fail.
    EXPECT_EQ(nodes[1]->text, std::string("a") + '\0' + "b");

    // Lone surrogates are not text: the file is not JSON.
    EXPECT_EQ(importText(R"({"passages": [{"name": "\ud800"}]})"), nullptr);
}

}  // namespace
