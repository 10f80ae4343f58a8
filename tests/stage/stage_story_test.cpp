// The stage driven by a playing chapter: scene lines put characters on their places, the
// camera follows the speaker, a background word saves where the chapter resumes.

#include <gtest/gtest.h>

#include "menu/main_menu_script.h"
#include "platform/settings_store.h"
#include "stage/stage_fixture.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"

using menu::MainMenuScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::StoredChapter;
using story::StoredPassage;

using namespace platform;

namespace {

// Plays a small chapter on the stage fixture and checks where the characters and the camera end up
// after each tap. The two helpers build the stored passages: line makes a spoken one with a single
// link, and sceneChange turns such a line into a narrator's passage that carries the words to
// activate. The test builds the tree, puts it in slot 0, starts it and then steps on by tapping,
// so each check depends on the taps before it.
StoredPassage line(std::string name, std::string speaker, std::string next) {
    StoredPassage p;
    p.name = std::move(name);
    p.charName = speaker;
    p.speakerLabel = speaker;
    p.text = "Hi.";
    p.emotion = "NORMAL";
    p.links = {std::move(next)};
    return p;
}

StoredPassage sceneChange(std::string name, std::vector<std::string> items, std::string next) {
    StoredPassage p = line(std::move(name), "Narrator", std::move(next));
    p.isChangeScene = true;
    p.itemsToActivate = std::move(items);
    return p;
}

}  // namespace

TEST(StageInStory, EachSceneLineClearsTheStageAndTheCameraFollowsTheSpeaker) {
    StageFixture f({1080, 1440});  // camOffset 2
    MainMenuScript::showingAd = false;
    ChapterControl& control = f.app->scene().createRoot("ChapterControl").add<ChapterControl>();
    StoredChapter c;
    c.rootName = "enChapter1";
    c.firstPassage = "START";
    // Places go by order of appearance: in START Chloe comes first and gets the left, David the
    // right. In s2 David is alone and so moves to the left.
    c.passages = {sceneChange("START", {"BROOM", "CHLOE", "DAVID"}, "a"),
                  line("a", "David", "s2"),
                  sceneChange("s2", {"DAVID"}, "b"),
                  line("b", "David", "c"),
                  line("c", "Narrator", "chapterend"),
                  line("chapterend", "Narrator", "")};
    // line stores its next argument even when it is empty, so the last passage would otherwise
    // carry one empty link.
    c.passages.back().links.clear();
    control.importedChapters.chapters[0] = buildChapterTree(c);

    control.StartChapter(0);
    EXPECT_EQ(settings().getString("lastPlayedPassage0"), "START")
        << "the background word saved the resume point";
    EXPECT_EQ(f.chloe->worldPosition(), f.left->worldPosition());
    EXPECT_EQ(f.david->worldPosition(), f.right->worldPosition());
    EXPECT_EQ(f.david->localScale(), f.reg->Flip);
    EXPECT_EQ(f.cam->worldPosition(), Vec3(0.5f, 0, -10)) << "David speaks from the right place";

    auto next = [&] {
        // The wait lets the three characters of "Hi." finish appearing; a tap during the reveal
        // would complete the text without moving on.
        f.app->runFor(0.5);
        f.app->tap(540, 960);
    };
    next();  // to s2 and on to b: David alone, now on the left place
    EXPECT_FALSE(f.chloe->activeSelf());
    EXPECT_EQ(f.david->worldPosition(), f.left->worldPosition());
    EXPECT_EQ(f.david->localScale(), f.reg->Normal);
    EXPECT_EQ(f.cam->worldPosition(), Vec3(-0.5f, 0, -10));
    next();  // the narrator: the left side
    EXPECT_EQ(f.cam->worldPosition(), Vec3(-0.5f, 0, -10));
}
