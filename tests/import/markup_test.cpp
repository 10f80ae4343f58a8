// The reading rules of a passage's text, links, scene line and tags, the emotion
// vocabulary, the name replacement per language and the Arabic shaping of the importer:
// the import function itself, with no scene (and the component's template once).

#include <gtest/gtest.h>

#include "import_helpers.h"
#include "platform/arabic_shaper.h"
#include "stage/ref_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using stage::CastNames;
using story::importChapter;
using story::ImportLanguage;
using story::ImportResult;
using story::JsonParserScript;
using story::PassageCues;
using story::PassagScript;

using platform::ArabicShaper;
using platform::ShapeOptions;

namespace {

// Runs small in-memory chapters through the importer and compares the fields of each resulting
// passage with literal tables. Most tests go through the `import` helper of the fixture, which
// takes the language's names from `stage`, turns the passages into file text and returns the
// result by value; one test goes through the component in a scene instead, because only there a
// template supplies values. Cast names are read at the moment of the import, so a test must change
// them before it imports. Messages collect in `log`, and a test that imports several times clears
// it in between.
struct MarkupCase {
    const char* why;
    const char* text;
    const char* speaker;
    const char* emotion;  // "" where the importer writes none (the template's value)
    const char* line;
};

const MarkupCase kMarkup[] = {
    {"speaker, mark and line", "Duza: (happy) Hi there.\n\n[[n]]", "Duza", "HAPPY", "Hi there."},
    {"the two-line-feed separator wins over an earlier single one", "Chloe: a\n[[x]] b\n\n[[y]]", "Chloe",
     "NORMAL", "a\n[[x]] b"},
    {"a single line feed before [[ also starts the link block", "Chloe: line\n[[y]]", "Chloe", "NORMAL",
     "line"},
    {"a separator at position 0 only: no link block, no emotion", "\n[[next]]", "", "", "[[next]]"},
    {"narration with a mark", "Narrator: (sad) It rained.\n\n[[n]]", "Narrator", "SAD", "It rained."},
    {"without a link block the mark is plain text", "Madison: (shy) Hello", "Madison", "", "(shy) Hello"},
    {"a spaced mixed-case word maps", "Duza: ( Excited ) Yay\n\n[[n]]", "Duza", "HAPPY", "Yay"},
    {"an unlisted word is kept upper-cased", "Duza: (worried) Hm.\n\n[[n]]", "Duza", "WORRIED", "Hm."},
    {"the mark may stand inside the line", "Duza: I am (sad) today\n\n[[n]]", "Duza", "SAD", "I am  today"},
    {"a colon at position 0 is no speaker prefix", ": hello\n\n[[n]]", "", "NORMAL", ": hello"},
    {"only the first colon is the speaker's", "Narrator: Time: noon\n\n[[n]]", "Narrator", "NORMAL",
     "Time: noon"},
    {"blanks around speaker, mark and line are trimmed", "  Tyler  :   (angry)   Go away.  \n\n[[n]]",
     "Tyler", "ANGRY", "Go away."},
    {"letters beyond ASCII before the separators", "\u00c9milie: (f\u00e2ch\u00e9) \u00c7a va?\n\n[[n]]",
     "\u00c9milie", "F\u00c2CH\u00c9", "\u00c7a va?"},
    {"a speaker prefix with nothing after it", "Duza:\n\n[[n]]", "Duza", "NORMAL", ""},
    {"an empty mark gives an empty emotion", "Duza: () Oh.\n\n[[n]]", "Duza", "", "Oh."},
};

// gtest builds a new fixture object for each test, so each one starts with its own `log` and
// `stage`.
class ImportTest : public ::testing::Test {
  protected:
    // The import function with the game's names (or the test's, changed on `names`).
    ImportResult import(const std::vector<nlohmann::json>& passages, const std::string& lang = "en") {
        // Looked up on each call and not once in the fixture, so that names a test has changed
        // through `stage.names()` take part in the import.
        ImportLanguage language = stage.languageOf(lang);
        return importChapter(chapterFile(passages), language);
    }

    // Declared before `stage`, so it is constructed first and destroyed last.
    LogCapture log;
    ImportStage stage;
};

// All rows go into one chapter and are imported together, which also shows that no row's speaker,
// emotion or line carries over into the next passage.
TEST_F(ImportTest, MarkupRules) {
    std::vector<nlohmann::json> passages;
    // The size is read before the push, so the first passage is named "0" and each name equals the
    // row's index in kMarkup. Each row gets the link "n", whether or not its text has a link
    // block: the block is recognized from the text alone.
    for (const MarkupCase& c : kMarkup)
        passages.push_back(passage(std::to_string(passages.size()), c.text, {"n"}));
    const auto nodes = import(passages).passages;
    // Has to stop the test when it fails, because the loop below indexes kMarkup with the
    // positions of the imported passages.
    ASSERT_EQ(nodes.size(), std::size(kMarkup));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(kMarkup[i].why);
        EXPECT_EQ(nodes[i].charName, kMarkup[i].speaker);
        EXPECT_EQ(nodes[i].emotion, kMarkup[i].emotion);
        EXPECT_EQ(nodes[i].text, kMarkup[i].line);
    }
    // A passage without a link block names itself in the log.
    EXPECT_TRUE(log.contains("3"));
    // Row 5, "Madison: (shy) Hello", has a link in the file but no link block in its text.
    EXPECT_TRUE(log.contains("5"));
    // Row 0 has a link block, so the import must not mention it. The search is for the bare digit,
    // so a row at index 10 without a link block would put its name "10" in the log and could upset
    // this check.
    EXPECT_FALSE(log.contains("0"));
}

// mapEmotion is static and needs neither a chapter nor a stage. The table fixes three rules: case
// and surrounding blanks do not count, a listed word maps to its look, and an unlisted word comes
// back trimmed and upper-cased. A digit at the end makes a separate word and is not stripped:
// "scared" gives ANGRY, "scared1" gives THINKING, and the unlisted "angry3" gives ANGRY3.
TEST(EmotionVocabulary, MapsEveryListedWord) {
    const std::pair<const char*, const char*> table[] = {
        {"angry", "ANGRY"},
        {"Scared", "ANGRY"},
        {"happy", "HAPPY"},
        {"EXCITED", "HAPPY"},
        {"smile", "HAPPY"},
        {"sad", "SAD"},
        {"confused", "SAD"},
        {"shy", "SAD"},
        {"absent-minded", "THINKING"},
        {"ABSENT-MINDED1", "THINKING"},
        {"sad1", "THINKING"},
        {"happy1", "THINKING"},
        {"confused1", "THINKING"},
        {"angry2", "THINKING"},
        {"shy1", "THINKING"},
        {"sleepy", "THINKING"},
        {"scared1", "THINKING"},
        {"angry1", "THINKING"},
        {"thinking", "THINKING"},
        {"normal", "NORMAL"},
        {" worried ", "WORRIED"},
        {"angry3", "ANGRY3"},
    };
    for (const auto& [word, emotion] : table) EXPECT_EQ(JsonParserScript::mapEmotion(word), emotion) << word;
}

// Through the component: a node keeps what its template holds where the file sets nothing.
TEST_F(ImportTest, LinkTargetsAndCounts) {
    // Must outlive `scene`, which keeps plain pointers to components living in the application's
    // scene.
    auto app = makeTestApp();
    ImporterScene scene(*app);
    // The template gets a recognizable link of its own, so that a node whose link list was never
    // written can be told from one whose list was emptied.
    auto templ = JsonParserScript::makePassageTemplate();
    templ->get<PassagScript>()->links = {"kept"};
    // Has to happen before importKeep, which runs ParseData with whatever template is set at that
    // time.
    scene.importer().passageTemplate = templ;
    auto nodes = nodesOf(scene.importKeep(
        chapterFile({
            passage("bars", "Duza: Pick.\n\n[[x]]", {"Display|target", "plain", "|starts", "a|b|c", ""}),
            passage("three", "Duza: Pick.\n\n[[x]]", {"a", "b", "c"}),
            passage("none", "Narrator: The end."),
        }),
        "en"));
    // Also catches a failed parse: importKeep then returns nullptr, for which nodesOf gives an
    // empty list.
    ASSERT_EQ(nodes.size(), 3u);
    // The target is what follows the first bar, provided something stands before that bar. So
    // "Display|target" gives "target" and "a|b|c" gives "b|c", while "|starts", with its bar at
    // position 0, stays whole. An empty link name is kept as an empty target, so positions in the
    // list still match the file.
    EXPECT_EQ(nodes[0]->links, (std::vector<std::string>{"target", "plain", "|starts", "b|c", ""}));
    // Three and not four: links from the file replace the template's "kept", they are not appended
    // to it.
    EXPECT_EQ(nodes[1]->links.size(), 3u);
    EXPECT_EQ(nodes[2]->links, std::vector<std::string>{"kept"})
        << "an empty links array keeps the template's";
}

TEST_F(ImportTest, SceneLines) {
    // The scene words are the first line cut at the dashes, trimmed and upper-cased. Passage b has
    // a single line feed before its link block, and passage c has no link block at all, so the
    // scene line must end at the first line feed in each of these forms.
    const auto nodes = import({
                                  passage("a", "SCHOOLYARD - Duza -- Chloe\n\n[[b]]", {"b"}, {"CHANGE"}),
                                  passage("b", "woods- -Tyler\n[[c]]", {"c"}, {"change"}),
                                  passage("c", "  CAMPNIGHT  \nrest", {}, {"CHANGE"}),
                              })
                           .passages;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(nodes[0].isChangeScene);
    // The two dashes before Chloe enclose nothing, and that piece is dropped. In passage b the
    // dashes enclose a blank, which survives the cut and is trimmed to "" afterwards; dropping
    // empty pieces after the trim would lose it.
    EXPECT_EQ(nodes[0].itemsToActivate, (std::vector<std::string>{"SCHOOLYARD", "DUZA", "CHLOE"}));
    EXPECT_EQ(nodes[1].itemsToActivate, (std::vector<std::string>{"WOODS", "", "TYLER"}))
        << "a dash, a blank and a dash give one empty word";
    EXPECT_EQ(nodes[2].itemsToActivate, std::vector<std::string>{"CAMPNIGHT"});
    // The text rules still run on a scene-change passage.
    EXPECT_EQ(nodes[0].text, "SCHOOLYARD - Duza -- Chloe");
    // The link block without a mark gives NORMAL, as it does for a spoken line.
    EXPECT_EQ(nodes[0].emotion, "NORMAL");
}

// Tags are applied one after another, so for two tags that set the same field the last one
// decides. Tags that set different fields add up, as in the row with the three flags.
TEST_F(ImportTest, TagsInOrderLaterWins) {
    struct TagCase {
        const char* why;
        std::vector<std::string> tags;
        // Filled by position in the table: the third value is the call tag, the last one the
        // suspense music. Start is -1 and end is 1, so start followed by end leaves 1, and the
        // reverse order leaves -1.
        JsonParserScript::PassageCues cues;
        bool changeRoom;
        // 0 when no clothes tag is present, -1 for the default clothes and 1 for the ball.
        int clothes;
    };
    const TagCase cases[] = {
        {"no tags", {}, {}, false, 0},
        {"suspense start then end", {"SUSPENSESTART", "SUSPENSEEND"}, {false, false, "", false, 1}, false, 0},
        {"matched without regard to case",
         {"suspenseend", "SuspenseStart"},
         {false, false, "", false, -1},
         false,
         0},
        {"the later call sound wins",
         {"INCOMING", "knocking"},
         {false, false, "KNOCKING", false, 0},
         false,
         0},
        {"outgoing", {"OUTGOING"}, {false, false, "OUTGOING", false, 0}, false, 0},
        {"school bell", {"SchoolRinging"}, {false, false, "SCHOOLRINGING", false, 0}, false, 0},
        {"the three flags", {"SMS", "CALL", "THINKING"}, {true, true, "", true, 0}, false, 0},
        {"clothes: the later mode wins", {"DEFAULTCLOTHES", "CHANGECHARSCLOTHESBALL"}, {}, false, 1},
        {"default clothes", {"DEFAULTCLOTHES"}, {}, false, -1},
        {"change room, unknown tags ignored", {"CHANGEROOM", "Locked:State:Angry"}, {}, true, 0},
    };
    std::vector<nlohmann::json> passages;
    // The text and link are the same in each case, so differences between the nodes can come only
    // from the tags.
    for (const TagCase& c : cases)
        passages.push_back(passage(std::to_string(passages.size()), "Duza: Hi.\n\n[[x]]", {"x"}, c.tags));
    const auto nodes = import(passages).passages;
    ASSERT_EQ(nodes.size(), std::size(cases));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(cases[i].why);
        const PassageCues& cues = nodes[i].cues;
        EXPECT_EQ(cues.hasSms, cases[i].cues.hasSms);
        EXPECT_EQ(cues.hasCall, cases[i].cues.hasCall);
        EXPECT_EQ(cues.callTag, cases[i].cues.callTag);
        EXPECT_EQ(cues.isThinking, cases[i].cues.isThinking);
        EXPECT_EQ(cues.suspenseMusic, cases[i].cues.suspenseMusic);
        EXPECT_EQ(nodes[i].isChangeRoom, cases[i].changeRoom);
        EXPECT_EQ(nodes[i].isChangeCharsDefaultClothes, cases[i].clothes);
        // CHANGEROOM and CHANGECHARSCLOTHESBALL both begin with the scene tag CHANGE, so this
        // fails if tags are matched by their beginning and not as a whole.
        EXPECT_FALSE(nodes[i].isChangeScene);
    }
}

TEST_F(ImportTest, NamesReplacedPerLanguage) {
    // A reference into the fixture's stage: the assignment below reaches the imports further down
    // without any other step.
    CastNames& reg = stage.names();
    // A language name holding a later default name is replaced again ("Daviduccia" holds
    // "David"), and a missing name keeps the default one.
    reg.italianNames = {"Daviduccia", "Cloe",   "Davide", "",     "Anna", "Madi",
                        "Matteo",     "Monica", "Pietro", "Sara", "Lili", "Tiziano"};
    // The default names stand in three places, the passage's name, the speaker and the line,
    // because the replacement must reach all of them.
    const std::vector<nlohmann::json> file = {
        passage("Sister_room", "Sister: Duza, David and Emily!\n\n[[n]]", {"n"})};

    struct LangCase {
        const char* lang;
        const char* name;
        const char* speaker;
        const char* line;
        const char* logLine;  // "" for none
    };
    // Italian, step by step: "Duza" becomes "Daviduccia", then the pass for "David" turns that
    // into "Davideuccia" and the plain "David" into "Davide". Emily's entry is the empty one, so
    // "Emily" stays and the log counts 1 missing name. The "EN" row shows that the language code
    // is matched with regard to case.
    const LangCase cases[] = {
        {"en", "Lily_room", "Lily", "Duza, David and Emily!", "Replacing Names"},
        {"it", "Lili_room", "Lili", "Davideuccia, Davide and Emily!",
         "ReplaceNames: 1 names missing for \"it\"; their default names are kept"},
        {"xx", "Sister_room", "Sister", "Duza, David and Emily!",
         "ReplaceNames: no names for \"xx\"; the default names are kept"},
        {"EN", "Sister_room", "Sister", "Duza, David and Emily!",
         "ReplaceNames: no names for \"EN\"; the default names are kept"},
        {"ar", "Sister_room", "Sister", "Duza, David and Emily!", ""},
    };
    for (const LangCase& c : cases) {
        SCOPED_TRACE(c.lang);
        // Without this, a line logged for the previous language could satisfy the check for this
        // one.
        log.clear();
        const ImportResult imported = import(file, c.lang);
        const auto& nodes = imported.passages;
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].name, c.name) << "passage names are plain text to the replacement";
        EXPECT_EQ(nodes[0].charName, c.speaker);
        EXPECT_EQ(nodes[0].text, c.line);
        EXPECT_EQ(imported.arabic, std::string(c.lang) == "ar");
        if (*c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        // The message is logged even for a language without names. Arabic alone skips the
        // replacement and therefore logs nothing of it.
        EXPECT_EQ(log.contains("Replacing Names"), std::string(c.lang) != "ar");
    }
    // For "sr" only the log matters, so the imported passages are dropped.
    log.clear();
    import(file, "sr");
    EXPECT_TRUE(log.contains("Jel menja font za srpski?"));
}

TEST_F(ImportTest, ArabicShaping) {
    // The expected texts come from the shaper itself. The test thus fixes which options the
    // importer picks and in which order it trims, cuts and shapes, not the letter forms the shaper
    // produces.
    ShapeOptions rtl;
    rtl.rightToLeft = true;
    // For a passage without a link block: the direction stays at its default, vowel marks are
    // removed and digits are converted.
    ShapeOptions plainLine;
    plainLine.keepDiacritics = false;
    plainLine.hinduDigits = true;
    const std::string name = "\u062f\u0648\u0632\u0627";         // a name in Arabic letters
    const std::string hello = "\u0645\u0631\u062d\u0628\u0627";  // a word
    const auto nodes = import(
                           {
                               passage("mark", name + ": (happy) " + hello + "\n\n[[n]]", {"n"}),
                               passage("plain", "Duza: " + hello + " 12\n\n[[n]]", {"n"}),
                               passage("nolinks", "Duza: (shy) " + hello + " 12"),
                               passage("vowels", "Duza: \u0645\u064e\u0631\u062d\u0628\u0627"),
                           },
                           "ar")
                           .passages;
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].charName, ArabicShaper::Shape(name, rtl))
        << "the speaker: right to left, after trimming";
    // Guards the check above, which would also pass if shaping returned its input unchanged.
    EXPECT_NE(nodes[0].charName, name);
    EXPECT_EQ(nodes[0].emotion, "HAPPY") << "emotion words are never shaped";
    EXPECT_EQ(nodes[0].text, ArabicShaper::Shape(hello, rtl)) << "the mark cut out, then right to left";
    EXPECT_EQ(nodes[1].charName, "Duza") << "a Latin name token stays as it is";
    EXPECT_EQ(nodes[1].text, ArabicShaper::Shape(hello + " 12", rtl)) << "link block, no mark: right to left";
    // With a link block the ASCII digits stay. The same "12" in the passage without one becomes
    // Arabic-Indic digits, checked below as U+0661 U+0662.
    EXPECT_NE(nodes[1].text.find("12"), std::string::npos);
    EXPECT_EQ(nodes[2].text, ArabicShaper::Shape("(shy) " + hello + " 12", plainLine))
        << "no link block: diacritics off, Hindu digits on";
    EXPECT_NE(nodes[2].text.find("("), std::string::npos) << "the parentheses stay in the line";
    EXPECT_NE(nodes[2].text.find("\u0661\u0662"), std::string::npos);
    // Without a link block "(shy)" is not read as a mark, so no emotion is set.
    EXPECT_EQ(nodes[2].emotion, "");
    EXPECT_EQ(nodes[3].text.find("\u064e"), std::string::npos) << "the vowel mark is dropped";
    EXPECT_EQ(nodes[0].links, std::vector<std::string>{"n"}) << "link targets are never shaped";
}

}  // namespace

// No application, no scene and nothing shared: an import is a function of the file's text and
// the language's names, as the story tool and the bake call it.
TEST(ImportFunction, NeedsNoApplicationAndKeepsNothingBetweenCalls) {
    // A precondition of the test: an application still alive from an earlier test in this process
    // would make the rest prove nothing.
    ASSERT_EQ(platform::Application::current(), nullptr);
    const ImportStage stage;
    const std::string file = chapterFile(
        {passage("START", "Sister: (happy) Hi, David.\n\n[[b]]", {"b"}), passage("b", "Narrator: The end.")});
    // English and Italian alternate twice, so names or passages left over from one call would show
    // up in the next one, in either direction.
    for (int round = 0; round < 2; ++round) {
        const ImportResult en = importChapter(file, stage.languageOf("en"));
        const ImportResult it = importChapter(file, stage.languageOf("it"));
        for (const ImportResult* r : {&en, &it}) {
            ASSERT_TRUE(r->parsed());
            ASSERT_EQ(r->passages.size(), 2u);
            // An index into `passages`, not a name.
            EXPECT_EQ(r->firstPassage, std::optional<std::size_t>(0));
            EXPECT_TRUE(r->issues.empty());
            EXPECT_EQ(r->document["passages"].size(), 2u);
            EXPECT_EQ(r->passages[0].emotion, "HAPPY");
        }
        EXPECT_EQ(en.passages[0].charName, "Lily");
        // The stage's own Italian names apply here, with the accent; the list set in
        // NamesReplacedPerLanguage belonged to another stage.
        EXPECT_EQ(it.passages[0].charName, "Lil\u00ec");
        EXPECT_EQ(it.passages[0].text, "Hi, David.");
    }
    // The document is static, so a value left in it by an earlier test in the same process would
    // fail this check too.
    EXPECT_TRUE(JsonParserScript::_data.is_null()) << "the component's shared document is not touched";
    // The text ends inside the array. The import reports that through parsed() and returns no
    // passages, and the caller needs no try block.
    const ImportResult broken = importChapter("{\"passages\": [", stage.languageOf("en"));
    EXPECT_FALSE(broken.parsed());
    EXPECT_TRUE(broken.passages.empty());
}
