// The change room within a playing chapter: a change-room passage opens it, continuing
// takes the story on with Duza dressed, going home abandons the picks.

#include <gtest/gtest.h>

#include "changeroom/room_fixture.h"
#include "menu/main_menu_script.h"
#include "platform/canvas.h"
#include "platform/settings_store.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "support/log_capture.h"

using menu::MainMenuScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::PassagScript;
using story::StoredChapter;
using story::StoredPassage;

using namespace platform;

namespace {

// Builds one spoken or narrated passage that links to `next`. An empty `next` leaves it without
// links, which is how the chapter's last passage is made.
StoredPassage line(std::string name, std::string speaker, std::string text, std::string next) {
    StoredPassage p;
    p.name = std::move(name);
    p.charName = speaker;
    // A narrated line keeps "Narrator" as its charName, which the code can still ask for, but gets
    // no label to show.
    p.speakerLabel = speaker == "Narrator" ? "" : speaker;
    p.text = std::move(text);
    p.emotion = "NORMAL";
    if (!next.empty()) p.links = {std::move(next)};
    return p;
}

// A passage that changes who is on stage: a narrated line without text, flagged as a scene change,
// with the items to switch on.
StoredPassage sceneChange(std::string name, std::vector<std::string> items, std::string next) {
    StoredPassage p = line(std::move(name), "Narrator", "", std::move(next));
    p.isChangeScene = true;
    p.itemsToActivate = std::move(items);
    return p;
}

// START puts Duza and Chloe on stage, the wardrobe opens the room, a narrated line follows,
// then Duza comes back on stage and talks.
StoredChapter wardrobeChapter() {
    StoredPassage wardrobe = line("wardrobe", "Narrator", "She opens the wardrobe.", "after");
    wardrobe.isChangeRoom = true;
    StoredChapter c;
    c.rootName = "enChapter1";
    c.firstPassage = "START";
    // The links are plain names, so each must match a passage in this list: START, wardrobe,
    // after, scene2, talk, chapterend.
    c.passages = {sceneChange("START", {"DUZA", "CHLOE"}, "wardrobe"),
                  wardrobe,
                  line("after", "Narrator", "Off she goes.", "scene2"),
                  sceneChange("scene2", {"DUZA"}, "talk"),
                  line("talk", "Duza", "Ready for anything!", "chapterend"),
                  line("chapterend", "Narrator", "End.", "")};
    return c;
}

// Adds a chapter control to the room scene. The base constructor has already run the first frame,
// so the room is built, dressed and closed before the control exists.
struct StoryWithRoom : RoomScene {
    ChapterControl* control = nullptr;
    StoryWithRoom() {
        // A static flag that outlives a single test, cleared so that no test starts with an ad
        // marked as showing.
        MainMenuScript::showingAd = false;
        control = &app->scene().createRoot("ChapterControl").add<ChapterControl>();
        // Takes the place of the chapter in slot 0, so that StartChapter(0) plays the small
        // chapter above.
        control->importedChapters.chapters[0] = buildChapterTree(wardrobeChapter());
    }
    // False also when no chapter is open or the passage has no node, so an EXPECT_FALSE on it
    // doesn't prove that the passage exists.
    bool showing(const std::string& passage) {
        SceneObject* copy = control->currentChapter.get();
        SceneObject* n = copy ? copy->findChild(passage) : nullptr;
        return n && n->activeSelf();
    }
    // Needs an open chapter, since currentChapter is used without a check.
    Canvas* chapterCanvas() { return control->currentChapter->get<Canvas>(); }
};

}  // namespace

TEST(StoryWithRoom, PickingAndContinuingTakesTheStoryOnWithDuzaDressed) {
    StoryWithRoom s;
    LogCapture log;
    s.control->StartChapter(0);
    // No tap or frame lies between the start and this check: START does its stage change and moves
    // on to the wardrobe by itself.
    ASSERT_TRUE(s.showing("wardrobe"));
    EXPECT_TRUE(s.panel().activeSelf());
    EXPECT_FALSE(s.parts.registry->duzaChar->activeSelf()) << "hidden while the room is open";
    EXPECT_FALSE(s.chapterCanvas()->enabled());
    // The room holds on to the passage that opened it; this is where the story goes on from when
    // the player continues.
    EXPECT_EQ(s.room->nodeToContinueFromAfterChange.get(),
              s.control->currentChapter->findChild("wardrobe")->get<PassagScript>());
    s.app->runFrames(1);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_outfit/Carousel"));
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_lips"));
    s.app->runFrames(1);
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_lips/Carousel"));
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Continue"));

    // The narrated line after the room: Duza is hidden.
    EXPECT_TRUE(s.showing("after"));
    // Continuing must both open the next passage and close the one that opened the room, or two
    // passages would show at once.
    EXPECT_FALSE(s.showing("wardrobe"));
    EXPECT_FALSE(s.panel().activeSelf());
    EXPECT_TRUE(s.chapterCanvas()->enabled());
    EXPECT_TRUE(log.contains("Ugasi karaktera!!!!True"));
    EXPECT_FALSE(s.parts.registry->duzaChar->activeSelf());
    EXPECT_EQ(settings().getInt("lastUsedOutfit"), 3);
    EXPECT_EQ(settings().getInt("lastUsedLips"), 1);

    // On with the story: Duza comes back on stage in her new clothes and talks with the
    // lips she picked.
    s.app->runFor(1);
    // A single tap leaves "after" and ends on "talk", because scene2 between them is a scene
    // change that passes on by itself.
    s.app->tap(540, 960);
    ASSERT_TRUE(s.showing("talk"));
    SceneObject& duza = *s.parts.registry->duzaChar;
    EXPECT_TRUE(duza.activeSelf());
    EXPECT_EQ(RoomScene::bodyOf(s.duza), "Characters/Duza/outfit3_body_NORMAL");
    // The talking animation finds the lips by this name, so it must have moved to the pair picked,
    // index 1, before the squash can be measured on it.
    ASSERT_EQ(s.duza.lips[1]->name(), "Usta");
    // The lowest height over ten frames is kept, since a single frame might catch the mouth at
    // full size. Without any movement it stays at 1 and the check fails.
    float smallest = 1;
    for (int i = 0; i < 10; ++i) {
        s.app->runFrames(1);
        smallest = std::min(smallest, s.duza.lips[1]->localScale().y);
    }
    EXPECT_LT(smallest, 1) << "her talking squashes the lips she wears";
}

TEST(StoryWithRoom, GoingHomeFromTheOpenRoomLosesThePicksAndTheNextStartPutsTheSavedOnesBack) {
    StoryWithRoom s;
    // Written after the scene has started, so the room hasn't dressed her in it yet;
    // StartChapter() has to read the store again for hair 2 to appear.
    settings().setInt("lastUsedHair", 2);
    s.control->StartChapter(0);
    s.app->runFrames(1);
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_outfit/Carousel"));
    EXPECT_EQ(s.room->outfitID, 1);

    // Home: the main menu closes the room and the chapter.
    s.room->HideChangeRoom();
    // The room is closed first and the chapter after it, both without ContinueStory(), which is
    // the step that saves.
    s.control->CloseChapter();
    s.app->runFrames(1);
    EXPECT_FALSE(settings().hasKey("lastUsedOutfit"));

    s.control->StartChapter(0);
    // The tap had moved the outfit to 1 and nothing was saved, so the new start brings it back to
    // 0, while hair takes the stored 2.
    EXPECT_EQ(s.room->outfitID, 0);
    EXPECT_EQ(s.room->hairID, 2);
    EXPECT_EQ(RoomScene::bodyOf(s.preview), "Characters/Duza/outfit0_body_NORMAL");
    EXPECT_EQ(RoomScene::bodyOf(s.duza), "Characters/Duza/outfit0_body_NORMAL");
    EXPECT_EQ(RoomScene::shown(s.duza.hairs), 2);
}
