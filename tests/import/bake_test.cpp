// Baking: what the tool adds to the importer's nodes for the stored chapters (choices and
// prices, cue handlers, speaker labels, Arabic labels), and the bake of a story folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "import_helpers.h"
#include "platform/arabic_shaper.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "stage/ref_script.h"
#include "story_bake.h"
#include "storyc_cli.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using stage::CastNames;
using story::readStoredChapter;
using story::StoredChapter;
using story::StoredPassage;

namespace fs = std::filesystem;

namespace {

// The result refers into the chapter passed in, so that chapter has to outlive it. Names are
// compared exactly and the first match wins.
const StoredPassage& find(const StoredChapter& c, const std::string& name) {
    for (const auto& p : c.passages)
        if (p.name == name) return p;
    // Static, so that the reference stays valid after the return. An unknown name counts as a test
    // failure, but the remaining checks still run, against empty values.
    static StoredPassage none;
    ADD_FAILURE() << "no passage " << name;
    return none;
}

class BakeTest : public ::testing::Test {
  protected:
    // No application and no scene: the bake runs on the import function alone.
    void SetUp() override { stage = std::make_unique<ImportStage>(); }
    // Runs the whole path for one chapter: the passages become the text of a chapter file, the
    // importer reads it in the given language, and the bake completes the result under the
    // language code plus "Chapter1", so "ar" gives "arChapter1".
    StoredChapter bake(const std::vector<nlohmann::json>& passages, const std::string& lang = "en") {
        return bakeChapter(stage->import(chapterFile(passages), lang), lang + "Chapter1", *stage);
    }
    LogCapture log;
    std::unique_ptr<ImportStage> stage;
};

TEST_F(BakeTest, CompletesWhatTheImporterLeavesOpen) {
    // The link list is given apart from the [[...]] marks in the text. Passage c writes only [[x]]
    // but lists four links, and its choices are expected from the list.
    const StoredChapter c = bake({
        passage("START", "SCHOOLYARD-Duza-Sister\n\n[[a]]", {"a", "b"}, {"CHANGE"}),
        passage("a", "Duza: (happy) Hi.\n\n[[Stay here|b]]\n[[{2}  Go with Sister|c]]",
                {"Stay here|b", "{2}  Go with Sister|c"}, {"INCOMING"}),
        passage("b", "Sister: (sad) Ok.\n\n[[{3} Treat|c]]", {"{3} Treat|c"}, {"SUSPENSESTART", "KNOCKING"}),
        passage("c", "Duza: Pick.\n\n[[x]]", {"One|d", "Two|d", "Three|d", "Four|d"}, {"SUSPENSEEND"}),
        passage("d", "Duza: Plain.\n\n[[chapterend]]", {"{x} chapterend"}),
        passage("chapterend", "Narrator: End."),
    });
    EXPECT_EQ(c.rootName, "enChapter1");
    EXPECT_EQ(c.firstPassage, "START");
    EXPECT_FALSE(c.arabic);

    const StoredPassage& start = find(c, "START");
    EXPECT_FALSE(start.isChoice) << "a scene change moves on along link 0";
    // The first line "SCHOOLYARD-Duza-Sister" is split at the dashes and put in capitals. "Sister"
    // ends as LILY because the English name replaces the default one.
    EXPECT_EQ(start.itemsToActivate, (std::vector<std::string>{"SCHOOLYARD", "DUZA", "LILY"}));

    const StoredPassage& a = find(c, "a");
    EXPECT_TRUE(a.isChoice);
    ASSERT_EQ(a.choices.size(), 2u);
    // In "Stay here|b" the label stands before the bar and the target after it. Without a leading
    // price in braces the choice costs 0.
    EXPECT_EQ(a.choices[0].label, "Stay here");
    EXPECT_EQ(a.choices[0].price, 0);
    // From "{2}  Go with Sister|c" come the price 2 and the label; both blanks after the brace go
    // with the price.
    EXPECT_EQ(a.choices[1].label, "Go with Lily") << "the price is cut off, the names are the language's";
    EXPECT_EQ(a.choices[1].price, 2);
    EXPECT_EQ(a.speakerLabel, "Duza");
    EXPECT_EQ(a.onStart, std::vector<std::string>{"IncomingCall"});
    EXPECT_EQ(a.onDisable, std::vector<std::string>{"StopRinging"})
        << "the ringing stops when the player leaves";

    const StoredPassage& b = find(c, "b");
    // Passages b and d have one link each. The price 3 makes b a choice, while d, without a valid
    // price, just moves on.
    EXPECT_TRUE(b.isChoice) << "one priced link is a choice";
    ASSERT_EQ(b.choices.size(), 1u);
    EXPECT_EQ(b.choices[0].price, 3);
    EXPECT_EQ(b.speakerLabel, "Lily");
    // The handlers keep the order of the tags, SUSPENSESTART before KNOCKING. Leaving the passage
    // stops the ringing but not the music, which plays on until passage c stops it with
    // SUSPENSEEND.
    EXPECT_EQ(b.onStart, (std::vector<std::string>{"SuspensfulMusic", "Knocking"}));
    EXPECT_EQ(b.onDisable, std::vector<std::string>{"StopRinging"});

    const StoredPassage& cc = find(c, "c");
    // The limit cuts the choices only: the fourth link stays in the link list, which the next
    // check holds to.
    EXPECT_EQ(cc.choices.size(), 3u) << "only three choices can be shown";
    EXPECT_EQ(cc.links.size(), 4u);
    EXPECT_EQ(cc.onStart, std::vector<std::string>{"StopSuspensfulMusic"});
    EXPECT_TRUE(cc.onDisable.empty());

    const StoredPassage& d = find(c, "d");
    // "x" is not a number, so the braces are taken as plain link text and stay in the stored link.
    EXPECT_FALSE(d.isChoice) << "a malformed price is no price";
    EXPECT_EQ(d.links, std::vector<std::string>{"{x} chapterend"});

    EXPECT_EQ(find(c, "chapterend").speakerLabel, "") << "the Narrator has no speaker label";
}

TEST_F(BakeTest, ArabicLabelsInDisplayForm) {
    // A reference to the stage's own names, so the changes below are in force when the bake runs.
    CastNames& reg = stage->names();
    const std::string duza = "\u062f\u0648\u0632\u0627";
    const std::string david = "\u062f\u064a\u0641\u064a\u062f";
    // This name is in logical order and David's is shaped already. Both have to come out shaped
    // exactly once.
    reg.arabicNames.Duza = duza;
    reg.arabicNames.David = platform::ArabicShaper::Shape(david, {});  // already in display form
    const std::string go = "\u0627\u0630\u0647\u0628";
    const StoredChapter c =
        bake({passage("START", "Duza: " + go + "\n\n[[a]]", {go + " David|a", "{2} " + go + "|a"}),
              passage("a", "Bob: " + go)},
             "ar");
    EXPECT_TRUE(c.arabic);
    const StoredPassage& start = find(c, "START");
    // Choice labels are shaped right to left, whereas the names are shaped with the default
    // options.
    platform::ShapeOptions rtl;
    rtl.rightToLeft = true;
    EXPECT_EQ(start.speakerLabel, platform::ArabicShaper::Shape(duza, {}))
        << "the Arabic name, in display form";
    EXPECT_EQ(start.charName, "Duza") << "the speaker stays the name token the game looks up";
    ASSERT_EQ(start.choices.size(), 2u);
    // The expected label is shaped while "David" is still in Latin letters, and the shaped name is
    // put in afterwards. Put in earlier, the name would go through the shaper a second time, with
    // the label's options.
    EXPECT_EQ(start.choices[0].label,
              platform::text::replaceAll(platform::ArabicShaper::Shape(go + " David", rtl), "David",
                                         platform::ArabicShaper::Shape(david, {})));
    EXPECT_EQ(start.choices[1].label, platform::ArabicShaper::Shape(go, rtl));
    EXPECT_EQ(start.choices[1].price, 2);
    EXPECT_EQ(find(c, "a").speakerLabel, "Bob") << "a speaker outside the cast shows as written";
}

TEST(BakeFolder, BakesEveryLanguageAndRemovesStaleChapters) {
    const fs::path dir = fs::path(::testing::TempDir()) / "storyc-bake-folder";
    // The folder name is fixed, so files left by an earlier run would otherwise be mistaken for
    // results of this one.
    fs::remove_all(dir);
    // The stream is a temporary and closes at the end of its statement, so each file is complete
    // before the tool reads it.
    auto write = [&](const fs::path& rel, const std::string& content) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << content;
    };
    const std::string chapter = chapterFile({passage("START", "Duza: Hi.\n\n[[chapterend]]", {"chapterend"}),
                                             passage("chapterend", "Narrator: End.")});
    write("content/en/CHAPTER1.txt", chapter);
    write("content/en/CHAPTER15.txt", chapter);
    write("content/ar/CHAPTER2.txt", chapter);
    write("content/xx/CHAPTER1.txt", chapter);
    write("content/en/notes.txt", "not a chapter");
    write("out/Chapters/local_fr/frChapter3.chapter", "stale");

    std::ostringstream out, err;
    const int status = runStoryc(
        {"storyc", "bake", "--content", (dir / "content").string(), "--out", (dir / "out").string()}, out,
        err);
    // Skipped files and folders are reported on the error stream, but they do not make the bake
    // fail.
    EXPECT_EQ(status, 0) << err.str();
    // CHAPTER1 of en and CHAPTER2 of ar are the two; CHAPTER15, the xx folder and notes.txt add
    // nothing to the count.
    EXPECT_NE(out.str().find("baked 2 chapters of 2 languages"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("CHAPTER15.txt: the game has chapters 1 to 14 only, skipped"),
              std::string::npos);
    EXPECT_NE(err.str().find("not a language folder of the game, skipped"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out/Chapters/local_fr/frChapter3.chapter"))
        << "a chapter without a source is removed";

    auto en = platform::readFile(dir / "out/Chapters/local_en/enChapter1.chapter");
    ASSERT_TRUE(en);
    auto stored = readStoredChapter(*en, "enChapter1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rootName, "enChapter1");
    EXPECT_EQ(stored->firstPassage, "START");
    ASSERT_EQ(stored->passages.size(), 2u);
    EXPECT_EQ(stored->passages[0].links, std::vector<std::string>{"chapterend"});
    auto ar = platform::readFile(dir / "out/Chapters/local_ar/arChapter2.chapter");
    ASSERT_TRUE(ar);
    EXPECT_TRUE(readStoredChapter(*ar, "arChapter2")->arabic);

    // A broken source fails the bake; its earlier stored chapter stays, the others are made.
    write("content/en/CHAPTER1.txt", "{\"passages\": [");
    std::ostringstream out2, err2;
    EXPECT_EQ(runStoryc({"storyc", "bake", "--content", (dir / "content").string(), "--out",
                         (dir / "out").string()},
                        out2, err2),
              1);
    // The text breaks off inside the array, and the message names the file along with the parser's
    // own error.
    EXPECT_NE(err2.str().find("CHAPTER1.txt: [json.exception.parse_error"), std::string::npos) << err2.str();
    // CHAPTER1.txt still exists, though unreadable, so its stored chapter does not count as stale
    // the way frChapter3 did.
    EXPECT_TRUE(fs::exists(dir / "out/Chapters/local_en/enChapter1.chapter"));
    EXPECT_TRUE(fs::exists(dir / "out/Chapters/local_ar/arChapter2.chapter"));
}

}  // namespace
