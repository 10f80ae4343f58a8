// The import driver on the real-device path: chapter files fetched from the persistent
// data folder through the frame loop, the staggered batch import, the "StoryJson" reload,
// and the two text tools (FixNames, FixCaps).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import_helpers.h"
#include "platform/arabic_shaper.h"
#include "platform/scene.h"
#include "platform/system.h"
#include "stage/ref_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using stage::RefScript;
using story::JsonParserScript;

namespace fs = std::filesystem;

namespace {

// Gives each test its own data folder and an application that uses it. The stage is built on the
// application, so it is created after it and, being declared later, destroyed before it.
class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture never read each
        // other's chapters.
        dataDir =
            fs::path(::testing::TempDir()) /
            ("import-driver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir / "en");
        app = makeTestApp(dataDir.string());
        stage = std::make_unique<ImporterScene>(*app);
        // The code selects the folder to fetch from and also begins the name of the chapter root,
        // as in "enChapter2".
        stage->importer().chaptersToImport = "en";
    }
    // Chapter N: START and a line naming the chapter, in the default names.
    void writeChapter(int n, const std::string& folder = "en") {
        // The line names the chapter, so a test can tell which file a root was made from. The
        // speaker is the default name "Sister", which shows whether names were replaced.
        fs::create_directories(dataDir / folder);
        std::ofstream(dataDir / folder / ("CHAPTER" + std::to_string(n) + ".txt")) << chapterFile(
            {passage("START", "Sister: Chapter " + std::to_string(n) + ".\n\n[[end]]", {"end"}),
             passage("chapterend", "Narrator: The end.")});
    }
    platform::SceneObject* root(const std::string& name) { return app->scene().find(name); }
    // The first node's line without its speaker: "Sister: Chapter 2." gives "Chapter 2.". A
    // chapter without nodes gives an empty string.
    std::string lineOf(platform::SceneObject* chapter) {
        auto nodes = nodesOf(chapter);
        return nodes.empty() ? "" : nodes[0]->text;
    }

    LogCapture log;
    fs::path dataDir;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<ImporterScene> stage;
};

TEST_F(DriverTest, ImportsAChapterFromTheDataFolder) {
    writeChapter(2);
    stage->importer().ImportChapter2();
    // The call only starts the fetch; the root appears once frames have run.
    EXPECT_EQ(root("enChapter2"), nullptr) << "the fetch arrives in a later frame";
    app->runFrames(3);
    auto* chapter = root("enChapter2");
    ASSERT_NE(chapter, nullptr);
    auto nodes = nodesOf(chapter);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->charName, "Lily") << "English names replace the default names";
    EXPECT_TRUE(log.contains("file:///" + platform::System::persistentDataPath() + "/en/CHAPTER2.txt"));
    EXPECT_TRUE(log.contains("loaded from memory"));
    EXPECT_TRUE(log.contains("Replacing Names"));
    // The number is the count of passages, here START and chapterend.
    EXPECT_TRUE(log.contains("doneParsing 2"));
}

TEST_F(DriverTest, MixedCaseCodeAndMissingFile) {
    writeChapter(1);
    auto& importer = stage->importer();
    // Chapter 1 was written to "en", so this import works only if the folder is looked up in lower
    // case.
    importer.chaptersToImport = "En";
    importer.ImportChapter1();
    app->runFrames(3);
    auto* chapter = root("EnChapter1");
    ASSERT_NE(chapter, nullptr) << "the folder is the lower-case code, the root keeps the code as written";
    // The name set is looked up by the code as written, unlike the folder.
    EXPECT_EQ(nodesOf(chapter)[0]->charName, "Sister") << "no name set for \"En\": names kept";
    EXPECT_FALSE(JsonParserScript::isArabic);

    // The first import has logged "loaded from memory" too; without clearing, the check below
    // would pass on that old line.
    log.clear();
    importer.chaptersToImport = "en";
    // No file was written for chapter 7, so the fetch has nothing to find.
    importer.ImportChapter7();
    app->runFrames(3);
    EXPECT_EQ(root("enChapter7"), nullptr);
    EXPECT_TRUE(log.containsSubstring("fetch failed: "));
    EXPECT_TRUE(log.contains("loaded from memory")) << "ParseData runs whether or not the fetch succeeded";
}

TEST_F(DriverTest, ImportAllAtOnceStaggersTheStarts) {
    for (int n = 1; n <= 5; ++n) writeChapter(n);
    stage->importer().ImportAllAtOnce();
    // Half a second is enough for chapter 1 but comes before chapter 2. After 4.5 seconds in all,
    // the five chapters have to be there.
    app->runFor(0.5);
    EXPECT_NE(root("enChapter1"), nullptr);
    EXPECT_EQ(root("enChapter2"), nullptr);
    app->runFor(4.0);
    for (int n = 1; n <= 5; ++n) {
        auto* chapter = root("enChapter" + std::to_string(n));
        ASSERT_NE(chapter, nullptr) << n;
        // Each root must hold its own chapter's line. Starts in the same frame would share one
        // fetch and mix the chapters up, as the next test shows.
        EXPECT_EQ(lineOf(chapter), "Chapter " + std::to_string(n) + ".");
    }
}

TEST_F(DriverTest, ImportsStartedTogetherShareTheFetch) {
    // Both routines parse the shared, later fetch under the later name.
    writeChapter(1);
    writeChapter(2);
    stage->importer().ImportChapter1();
    // No frame runs between the two calls, so the second replaces the shared fetch and name before
    // the first routine has used them.
    stage->importer().ImportChapter2();
    app->runFrames(3);
    int seen = 0;
    // Both roots carry the same name, so a lookup by name could not count them; the loop goes
    // through all roots instead.
    for (std::size_t i = 0; i < app->scene().rootCount(); ++i) {
        auto* r = app->scene().root(i);
        if (r->name() == "enChapter1") ADD_FAILURE() << "the earlier name is overwritten";
        if (r->name() == "enChapter2") {
            ++seen;
            EXPECT_EQ(lineOf(r), "Chapter 2.");
        }
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(DriverTest, GetTextReloadsUnderStoryJson) {
    for (int n = 1; n <= 2; ++n) writeChapter(n);
    auto& importer = stage->importer();
    // The index counts from 0: 0 loads chapter 1 and 1 loads chapter 2. This call goes by
    // operation name, the later ones call the method directly.
    EXPECT_TRUE(importer.call("GetText", 0));
    app->runFrames(3);
    ASSERT_NE(root("StoryJson"), nullptr);
    EXPECT_EQ(lineOf(root("StoryJson")), "Chapter 1.");

    importer.GetText(1);
    app->runFrames(3);
    ASSERT_NE(root("StoryJson"), nullptr);
    EXPECT_EQ(lineOf(root("StoryJson")), "Chapter 2.") << "the earlier StoryJson is destroyed first";

    // Both indexes lie outside the accepted range. The old root is removed even so, which means a
    // bad index does not leave the earlier text standing.
    for (int bad : {4, -1}) {
        importer.GetText(bad);
        app->runFrames(3);
        EXPECT_EQ(root("StoryJson"), nullptr) << bad << " destroys the reload and imports nothing";
    }
}

TEST_F(DriverTest, ChapterOperationsAreCallableByName) {
    writeChapter(15);
    // The importer takes chapter 15, although the bake tool stops at 14.
    EXPECT_TRUE(stage->importer().call("ImportChapter15"));
    app->runFrames(3);
    EXPECT_NE(root("enChapter15"), nullptr);
    // These are only looked up, not run.
    for (const char* op : {"ImportChapter1", "ImportChapter9", "ImportAllAtOnce", "ParseData", "FixNames"})
        EXPECT_TRUE(stage->importer().hasOperation(op)) << op;
}

TEST_F(DriverTest, FixNamesShapesTheArabicNamesLeftToRight) {
    RefScript& reg = stage->registry();
    reg.arabicNames.clear();  // the game's names come shaped already; start from logical ones
    reg.arabicNames.Duza = "\u062f\u0648\u0632\u0627";
    reg.arabicNames.Tyler = "\u062a\u0627\u064a\u0644\u0631";
    stage->importer().FixNames();
    EXPECT_EQ(reg.arabicNames.Duza, platform::ArabicShaper::Shape("\u062f\u0648\u0632\u0627", {}));
    // Spelled out so that the check does not rest on the shaper alone. The four letters come out
    // in reverse order, the last one first, each in its isolated form because none of them joins
    // to the letter after it.
    EXPECT_EQ(reg.arabicNames.Duza, "\uFE8D\uFEAF\uFEED\uFEA9");
    EXPECT_EQ(reg.arabicNames.Tyler, platform::ArabicShaper::Shape("\u062a\u0627\u064a\u0644\u0631", {}));
    // Names cleared above and not set again stay empty.
    EXPECT_EQ(reg.arabicNames.Chloe, "");
}

TEST(FixCaps, LowersCapitalsThatDoNotFollowABlank) {
    auto app = makeTestApp();
    auto& importer = app->scene().createRoot("Importer").add<JsonParserScript>();
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Hello World, IBM", "Hello World, Ibm"},
        {"\u00c9COLE", "\u00c9cole"},  // position 0 is never changed, beyond ASCII too
        {"ok", "ok"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the exact list below holds the lines of this case
        // only.
        LogCapture log;
        std::string s = c.in;
        importer.FixCaps(s);
        EXPECT_EQ(s, c.out) << c.in;
        if (std::string(c.in) == "Hello World, IBM") {
            // Every capital after position 0 is logged, and a lowered one gets a second line. H is
            // missing because position 0 is not looked at.
            EXPECT_EQ(log.lines(), (std::vector<std::string>{"itsUpper W", "itsUpper I", "itsUpper B",
                                                             "itsFixed b", "itsUpper M", "itsFixed m"}));
        }
    }
}

}  // namespace
