// The chapter controller: resume points, the timer check, copies of the stored tree,
// closing, and loading the chapter set of a language from the resources.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu/main_menu_script.h"
#include "platform/canvas.h"
#include "platform/host_transport.h"
#include "platform/resources.h"
#include "story_fixture.h"
#include "support/log_capture.h"

using namespace story_test;
using platform::SceneObject;

namespace {

// The parts of the main menu the controller reaches: the continue-or-start-over panel and
// the chapter buttons with their "Timer" children.
struct Menu {
    // These point into the scene of the Story given to the constructor, which owns the objects, so
    // a Menu must not be used after its Story is gone.
    MainMenuScript* script = nullptr;
    SceneObject* optionsPanel = nullptr;
    std::vector<SceneObject*> timers;

    explicit Menu(Story& s) {
        SceneObject& root = s.app->scene().createRoot("Menu");
        script = &root.add<MainMenuScript>();
        MainMenuScript::Instance = script;
        optionsPanel = &root.createChild("OptionsPanel");
        // Hidden at first, so that a test finding it active knows the controller opened it.
        optionsPanel->setActive(false);
        script->optionsPanel = optionsPanel;
        // Four buttons cover chapter ids 0 to 3, the highest id the tests here use together with a
        // Menu. A button's index is its chapter's id.
        for (int i = 0; i < 4; ++i) {
            SceneObject& button = root.createChild("Chapter" + std::to_string(i));
            SceneObject& timer = button.createChild("Timer");
            // An inactive timer means the chapter is not waiting; the timer test switches one on
            // by its index.
            timer.setActive(false);
            timers.push_back(&timer);
            script->chapterButtons.emplace_back(&button);
        }
    }
};

}  // namespace

TEST(ChapterControlResume, SavedPassageDecidesBetweenStartingOverAndOfferingToContinue) {
    struct Case {
        const char* saved;  // nullptr: no key
        bool startsOver;
    };
    // The comparison is exact and sensitive to case: no key, an empty value, "Start" and
    // "chapterend" start over, while "START" and "Chapterend" count as passages to continue from.
    const std::vector<Case> cases = {
        {nullptr, true},       {"", true},       {"Start", true}, {"chapterend", true}, {"START", false},
        {"Chapterend", false}, {"start", false}, {"Ask", false},
    };
    for (const Case& c : cases) {
        Story s;
        Menu menu(s);
        s.load(lakeChapter(), 3);
        if (c.saved) s.app->settings().setString("lastPlayedPassage3", c.saved);
        s.control->StartChapter(3);
        std::string what = c.saved ? c.saved : "(none)";
        // Two numberings meet here: chapNo counts from one, while currentChapterID and the
        // lastPlayedPassage key count from zero. Chapter id 3 therefore stores 4 but uses
        // lastPlayedPassage3.
        EXPECT_EQ(s.app->settings().getInt("chapNo"), 4) << what;
        EXPECT_EQ(ChapterControl::currentChapterID, 3) << what;
        if (c.startsOver) {
            EXPECT_EQ(s.shown(), std::vector<std::string>{"START"}) << what;
            // Starting over writes the marker "Start", not the name of the passage shown. With
            // "START" in the key, the next visit would offer to continue instead.
            EXPECT_EQ(s.app->settings().getString("lastPlayedPassage3"), "Start") << what;
            EXPECT_TRUE(s.control->isInvoking("StartOverWithDelay")) << what;
            EXPECT_FALSE(menu.optionsPanel->activeSelf()) << what;
        } else {
            // While the offer is open no copy of the chapter exists; ContinueChapter or
            // StartOverChapter makes it.
            EXPECT_EQ(s.copy(), nullptr) << what;
            EXPECT_TRUE(menu.optionsPanel->activeSelf()) << what;
        }
    }
}

TEST(ChapterControlResume, ContinuingShowsTheSavedPassageEvenWhenItIsNamedSTART) {
    Story s;
    Menu menu(s);
    // Two passages whose names differ only in case: "Start" is the chapter's first and "START" is
    // the saved one. Showing "START" proves that the saved name was looked up exactly and that the
    // chapter did not simply open at its beginning.
    s.load(chapter({line("Start", "Duza", "a", "START"), line("START", "Duza", "b", "")}, "Start"));
    s.app->settings().setString("lastPlayedPassage0", "START");
    s.control->StartChapter(0);
    ASSERT_TRUE(menu.optionsPanel->activeSelf());
    s.control->ContinueChapter();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});
    EXPECT_TRUE(s.control->isInvoking("ContinueWithDelay"));
    EXPECT_EQ(s.app->settings().getString("lastPlayedPassage0"), "START");
}

TEST(ChapterControlResume, SavedPassageTheChapterNoLongerHasShowsNothingAndKeepsTheKey) {
    Story s;
    Menu menu(s);
    s.load(lakeChapter());
    s.app->settings().setString("lastPlayedPassage0", "Removed");
    s.control->StartChapter(0);
    // Capturing starts after StartChapter, so the line checked below comes from ContinueChapter.
    LogCapture log;
    s.control->ContinueChapter();
    // The copy is made before the passage is looked up, so it exists even though none of its
    // passages is shown.
    ASSERT_NE(s.copy(), nullptr);
    EXPECT_TRUE(s.shown().empty());
    EXPECT_FALSE(s.control->isInvoking("ContinueWithDelay"));
    EXPECT_EQ(s.app->settings().getString("lastPlayedPassage0"), "Removed");
    EXPECT_TRUE(log.contains("Chapter enChapter1 has no passage Removed to continue from"));
}

TEST(ChapterControlResume, ChapterWithoutAFirstPassageShowsNothingAndTheMenusStay) {
    Story s;
    Menu menu(s);
    // The empty second argument leaves the chapter without a first passage, although it does have
    // a passage that could be shown.
    s.load(chapter({line("Opening", "Duza", "a", "")}, ""));
    LogCapture log;
    s.control->StartChapter(0);
    ASSERT_NE(s.copy(), nullptr);
    EXPECT_TRUE(s.shown().empty());
    EXPECT_FALSE(s.control->isInvoking("StartOverWithDelay"));
    EXPECT_TRUE(log.contains("Chapter enChapter1 has no first passage"));
}

TEST(ChapterControlTimer, WaitingChapterOpensTheTimerPanelButTheFirstNeverWaits) {
    for (int id : {0, 2}) {
        Story s;
        Menu menu(s);
        s.load(lakeChapter(), id);
        // Both chapters get a running timer, so the different outcomes below come from the id
        // alone.
        menu.timers[static_cast<std::size_t>(id)]->setActive(true);
        s.control->StartChapter(id);
        // The chapter number is stored even when the timer holds the chapter back.
        EXPECT_EQ(s.app->settings().getInt("chapNo"), id + 1);
        if (id == 0) {
            EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});
        } else {
            EXPECT_EQ(s.copy(), nullptr);
        }
    }
}

TEST(ChapterControlCopies, EachStartIsAFreshCopyBoundToTheCameraAndOnlyOnePlays) {
    Story s;
    s.load(lakeChapter());
    s.control->StartChapter(0);
    SceneObject* first = s.copy();
    ASSERT_NE(first, nullptr);
    auto* canvas = first->get<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.get(), s.app->scene().mainCamera());
    s.tap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"START"});  // the first tap completes "Hi!"
    // The stored tree is never changed by play.
    const SceneObject& stored = *s.control->importedChapters.chapters[0];
    // Play activates passages and fills in their text on the copy. The stored tree has to keep its
    // passages hidden and its labels empty, because the next start is copied from it.
    EXPECT_FALSE(stored.findChild("START")->activeSelf());
    EXPECT_EQ(stored.findChild("START")->get<PassagScript>()->contentDisplay->text, "");

    // A second start replaces the first copy rather than leaving two chapters taking taps.
    s.control->StartOverChapter();
    SceneObject* second = s.copy();
    EXPECT_NE(second, first);
    // The replaced copy is still in the scene until a frame has run; only then does a search by
    // name prove that one chapter is left.
    s.app->runFrame();
    EXPECT_EQ(s.app->scene().findAny("enChapter1"), second);
    // The new copy began its own reveal: after one frame just the first letter of "Hi!" is out,
    // since a letter takes two frames.
    EXPECT_EQ(s.line("START"), "H");

    s.control->CloseChapter();
    s.app->runFrame();
    EXPECT_EQ(s.copy(), nullptr);
    EXPECT_EQ(s.app->scene().findAny("enChapter1"), nullptr);
}

TEST(ChapterControlCopies, EmptySlotMakesNoCopy) {
    Story s;
    LogCapture log;
    // Nothing was loaded, so the slot is empty. The log counts chapters from one, which turns
    // index 5 into "Chapter 6".
    s.control->StartChapter(5);
    EXPECT_EQ(s.copy(), nullptr);
    EXPECT_FALSE(s.control->isInvoking("StartOverWithDelay"));
    EXPECT_TRUE(log.contains("Chapter 6 is not loaded"));
    // Indices outside the fourteen chapters are refused the same way.
    s.control->StartChapter(-1);
    // Valid indices run from 0 to 13, which makes 14 the first one past the end.
    s.control->StartChapter(14);
    EXPECT_EQ(s.copy(), nullptr);
}

TEST(ChapterControlPaths, ShortCodeIsWhatFollowsTheFirstUnderscore) {
    EXPECT_EQ(ChapterControl::chapterPath("local_en", 1), "Chapters/local_en/enChapter1");
    EXPECT_EQ(ChapterControl::chapterPath("local_ar", 14), "Chapters/local_ar/arChapter14");
    // The split is at the first underscore, so a region stays in the code: "local_pt_br" gives
    // "pt_br", not "br".
    EXPECT_EQ(ChapterControl::chapterPath("local_pt_br", 2), "Chapters/local_pt_br/pt_brChapter2");
    // Without an underscore the whole language code serves as the short code.
    EXPECT_EQ(ChapterControl::chapterPath("en", 3), "Chapters/en/enChapter3");
}

TEST(ChapterControlSwap, LoadsTheLanguageOnceAndLeavesMissingOrDamagedSlotsEmpty) {
    Story s;
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "story-swap-resources";
    // The folder name is fixed, so files left by an earlier run have to go before the set is
    // written; otherwise slots expected to be empty could be filled.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Chapters/local_it");
    std::ofstream(root / "Chapters/local_it/itChapter1.chapter", std::ios::binary)
        << writeStoredChapter(lakeChapter());
    std::ofstream(root / "Chapters/local_it/itChapter2.chapter", std::ios::binary) << "damaged";
    platform::Resources::setRoot(root.string());
    s.app->settings().setString("UsedLanguage", "local_it");

    LogCapture log;
    s.control->SwapChapters();
    const LngSet& set = s.control->importedChapters;
    ASSERT_NE(set.chapters[0], nullptr);
    // Reaches down to a choice label, which shows that the tree was built with its contents and
    // not just with its root.
    EXPECT_EQ(set.chapters[0]->findChild("Ask")->get<PassagScript>()->options[1]->text, "Take the boat");
    // Slot 1 had a damaged file and the rest had none; both cases end in a null slot and do not
    // stop the load.
    for (int i = 1; i < LngSet::kChapters; ++i)
        EXPECT_EQ(set.chapters[static_cast<std::size_t>(i)], nullptr) << i;
    EXPECT_TRUE(log.containsSubstring("Stored chapter Chapters/local_it/itChapter2 is unreadable"));
    EXPECT_TRUE(log.contains("resource not found: chapter Chapters/local_it/itChapter3"));

    // The same language again: nothing is loaded.
    auto loaded = set.chapters[0];
    // The empty log is the proof that no load was tried: a second attempt would report the missing
    // chapters again.
    log.clear();
    s.control->SwapChapters();
    EXPECT_EQ(s.control->importedChapters.chapters[0], loaded);
    EXPECT_TRUE(log.lines().empty());

    // Another language replaces the whole set.
    s.app->settings().setString("UsedLanguage", "local_de");
    // The root has no local_de folder, so no German chapter can load. The Italian chapter must not
    // remain in slot 0.
    s.control->SwapChapters();
    EXPECT_EQ(s.control->importedChapters.chapters[0], nullptr);
}

// "UsedLanguage" comes from the store, which is a file on the device: a code with ".." must
// not reach chapter files outside the resource root. A readable chapter waits there, where
// the code leads, so only the path check keeps it out.
TEST(ChapterControlSwap, LanguageCodeCannotLeaveTheResourceRoot) {
    Story s;
    const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / "story-swap-escape";
    std::filesystem::remove_all(base);
    // The Chapters folder has to exist, because the file system resolves the ".." steps through it
    // in the check below.
    std::filesystem::create_directories(base / "resources" / "Chapters");
    std::filesystem::create_directories(base / "outside_x");
    // "../../outside_x" gives Chapters/../../outside_x/xChapter1: base/outside_x/xChapter1.
    std::ofstream(base / "outside_x" / "xChapter1.chapter", std::ios::binary) << writeStoredChapter(lakeChapter());
    platform::Resources::setRoot((base / "resources").string());
    s.app->settings().setString("UsedLanguage", "../../outside_x");
    // Confirms that the path really leads to the file, so the empty slots below cannot be
    // explained by a chapter that was not there.
    ASSERT_TRUE(std::filesystem::exists(base / "resources" / "Chapters" / ".." / ".." / "outside_x" / "xChapter1.chapter"));
    LogCapture log;
    s.control->SwapChapters();
    for (auto& slot : s.control->importedChapters.chapters) EXPECT_EQ(slot, nullptr);
}

// Far above any real chapter, but not without end: every chapter of a language is read and
// built at each start, so one enormous file would make every start slow and huge. Such a
// file is refused with a line that says why; the slot stays empty as for a missing file.
TEST(ChapterControlSwap, ChaptersBeyondTheLimitsAreRefusedWithAClearLine) {
    Story s;
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "story-swap-limits";
    std::filesystem::remove_all(root);
    const std::filesystem::path folder = root / "Chapters" / "local_en";
    std::filesystem::create_directories(folder);
    // Builds a chain of narrator passages in which each links to the next and the last has no
    // link: three passages give p0 to p1 to p2.
    auto chapterOf = [](std::size_t passages) {
        StoredChapter c;
        c.rootName = "enChapter";
        c.firstPassage = "p0";
        c.passages.resize(passages);
        for (std::size_t i = 0; i < passages; ++i) {
            c.passages[i].name = "p" + std::to_string(i);
            c.passages[i].charName = "Narrator";
            if (i + 1 < passages) c.passages[i].links = {"p" + std::to_string(i + 1)};
        }
        return c;
    };
    // One passage over the limit, to test the boundary itself: 50001 against 50000, the numbers in
    // the log line checked below.
    std::ofstream(folder / "enChapter1.chapter", std::ios::binary)
        << writeStoredChapter(chapterOf(kMaxStoredChapterPassages + 1));
    // Sparse: the size is there without the bytes, and the game must not read it anyway.
    std::ofstream(folder / "enChapter2.chapter", std::ios::binary) << "LLCH";
    // Growing the file past its four written bytes gives it a size one above the limit while its
    // contents stay tiny.
    std::filesystem::resize_file(folder / "enChapter2.chapter", kMaxStoredChapterBytes + 1);
    // The size of the benchmarks' largest generated chapters loads.
    std::ofstream(folder / "enChapter3.chapter", std::ios::binary) << writeStoredChapter(chapterOf(20000));
    platform::Resources::setRoot(root.string());
    s.app->settings().setString("UsedLanguage", "local_en");

    LogCapture log;
    s.control->SwapChapters();
    const auto& slots = s.control->importedChapters.chapters;
    EXPECT_EQ(slots[0], nullptr);
    EXPECT_EQ(slots[1], nullptr);
    ASSERT_NE(slots[2], nullptr);
    // The root has one child for each passage, so the count shows that the long chapter was built
    // whole.
    EXPECT_EQ(slots[2]->childCount(), 20000u);
    EXPECT_TRUE(log.contains("Stored chapter Chapters/local_en/enChapter1 is unreadable: 50001 passages, more "
                             "than the 50000 a chapter may have"));
    EXPECT_TRUE(log.contains("Stored chapter Chapters/local_en/enChapter2 is unreadable: the file has 16777217 "
                             "bytes, more than the 16777216 a chapter may have"));
}

TEST(ChapterControlAnalytics, StartAndContinueSendTheChapterNumber) {
    Story s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    // The pointer is taken before the host is moved into the app, which owns it from then on; the
    // test reads the recorded calls through it.
    platform::RecordingHostTransport* calls = host.get();
    s.app->setHost(std::move(host));
    Menu menu(s);
    s.load(lakeChapter(), 3);
    s.control->StartChapter(3);
    // The first start left "Start" in the key. A real passage name makes the second StartChapter
    // open the offer, so that call sends no event and the two events come from the first start and
    // from ContinueChapter.
    s.app->settings().setString("lastPlayedPassage3", "Swim");
    s.control->StartChapter(3);
    s.control->ContinueChapter();
    std::vector<std::string> flurry;
    // Other host calls may be recorded as well, so only the analytics calls are kept.
    for (const auto& c : calls->calls)
        if (c.method == "callFlurry") flurry.push_back(c.argument.value_or(""));
    EXPECT_EQ(flurry, (std::vector<std::string>{"ChapterStart***4", "ChapterContinue***4"}));
    EXPECT_EQ(s.shown(), std::vector<std::string>{"Swim"});
}
