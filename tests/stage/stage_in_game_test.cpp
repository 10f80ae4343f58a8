// The stage and the change room in the game's own main scene: a new background behind the
// scene-change transition, the same background without one, the back key in the room.

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "changeroom/game_control.h"
#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/audio_channel.h"
#include "platform/settings_store.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "support/test_app.h"

using audio::AudioManager;
using changeroom::GameControl;
using game::buildMainScene;
using menu::MainMenuScript;
using stage::RefScript;
using story::buildChapterTree;
using story::ChapterControl;
using story::StoredChapter;
using story::StoredPassage;

using namespace platform;

namespace {

// Makes a plain spoken passage with at most one way on. The narrator keeps the name in charName
// but gets an empty label.
StoredPassage line(std::string name, std::string speaker, std::string next) {
    StoredPassage p;
    p.name = std::move(name);
    p.charName = speaker;
    p.speakerLabel = speaker == "Narrator" ? "" : speaker;
    p.text = "Hi.";
    p.emotion = "NORMAL";
    // An empty next leaves the passage without links, which makes it the last one of the story.
    if (!next.empty()) p.links = {std::move(next)};
    return p;
}

// Builds on line() with the narrator as speaker. The items are the words to be activated, so
// backgrounds and characters can be mixed in one list.
StoredPassage sceneChange(std::string name, std::vector<std::string> items, std::string next) {
    StoredPassage p = line(std::move(name), "Narrator", std::move(next));
    p.isChangeScene = true;
    p.itemsToActivate = std::move(items);
    return p;
}

// Loads the real main scene and puts a small story in place of its first chapter. Tests then call
// StartChapter(0) and StartStory() to play it.
struct Game {
    std::unique_ptr<Application> app = makeTestApp();
    ChapterControl* control = nullptr;
    RefScript* stage = nullptr;

    explicit Game(std::vector<StoredPassage> passages) {
        // The flag is static, so a transition left unfinished by an earlier test would still be
        // marked as running here.
        MainMenuScript::showingAd = false;
        app->registerScene("Main", [](auto& roots) { buildMainScene(roots); });
        app->loadScene("Main");
        // The scene gets two frames before the Instance handles below are read.
        app->runFrames(2);
        control = ChapterControl::Instance.get();
        stage = RefScript::Instance.get();
        stage->SwapNameset("local_en");
        StoredChapter c;
        c.rootName = "enChapter1";
        // The first name has to be read before the next statement moves the vector away, because
        // passages is empty of use after that.
        c.firstPassage = passages.front().name;
        c.passages = std::move(passages);
        control->importedChapters.chapters[0] = buildChapterTree(c);
    }
    // Looks in the running copy of the chapter and not in the imported tree. Before a chapter has
    // started there is no copy, and the answer is false.
    bool showing(const std::string& name) const {
        SceneObject* copy = control->currentChapter.get();
        SceneObject* n = copy ? copy->findChild(name) : nullptr;
        return n && n->activeSelf();
    }
    std::string background() const {
        const SpriteRenderer* r = stage->thisRend.get();
        return r && r->sprite ? r->sprite->name : "<none>";
    }
    AudioChannel& music() const { return *AudioManager::Instance->musicAsrc; }
};

}  // namespace

TEST(StageInGame, ANewBackgroundAppearsHalfWayThroughTheTransitionTheSameOneNeedsNone) {
    // The story runs START, a, again, b. START and again both ask for CAMP, so only the first of
    // them brings a new background.
    Game g({sceneChange("START", {"CAMP", "DUZA"}, "a"), line("a", "Duza", "again"),
            sceneChange("again", {"CAMP", "CHLOE"}, "b"), line("b", "Chloe", "")});
    g.control->StartChapter(0);
    MainMenuScript::Instance->StartStory();
    EXPECT_TRUE(MainMenuScript::showingAd);
    EXPECT_FALSE(g.showing("START")) << "the transition hides the passage";
    EXPECT_EQ(g.background(), "<none>");
    // The resume point is stored when the change is asked for, while the old background is still
    // showing.
    EXPECT_EQ(settings().getString("lastPlayedPassage0"), "START");

    // These 1.55 seconds end just past the half-way point, where the pending change runs. The 1.6
    // seconds further down bring the total to 3.15 and carry the test past the transition's end.
    g.app->runFor(1.55);
    EXPECT_EQ(g.background(), "BGS/CAMP");
    EXPECT_EQ(g.music().clip(), AudioManager::Instance->campAudio);
    EXPECT_TRUE(g.music().isPlaying());
    g.app->runFor(1.6);
    EXPECT_FALSE(MainMenuScript::showingAd);
    ASSERT_TRUE(g.showing("a"));

    // The same background again: no transition, the story moves on at once.
    g.app->runFor(0.5);
    // One tap leads from "a" through "again" to "b". CAMP is already in force, so the scene change
    // in between does not hold the story up.
    g.app->tap(540, 960);
    EXPECT_TRUE(g.showing("b"));
    EXPECT_FALSE(MainMenuScript::showingAd);
    // The repeated background stored no new resume point, so START is still the place to continue
    // from.
    EXPECT_EQ(settings().getString("lastPlayedPassage0"), "START");
    EXPECT_EQ(g.music().clip(), AudioManager::Instance->campAudio);
}

TEST(StageInGame, TheBackKeyInTheRoomContinuesTheStoryAndShowsTheRoomButton) {
    StoredPassage wardrobe = line("wardrobe", "Narrator", "after");
    wardrobe.isChangeRoom = true;
    // START brings in a character but no background, so there is no transition to wait for and
    // StartStory leads straight on to the wardrobe passage.
    Game g({sceneChange("START", {"DUZA"}, "wardrobe"), wardrobe, line("after", "Duza", "")});
    g.control->StartChapter(0);
    MainMenuScript::Instance->StartStory();
    GameControl* room = GameControl::Instance.get();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->changeRoom->activeSelf());
    EXPECT_EQ(g.music().clip(), AudioManager::Instance->changeroomBgMusic);
    // The hair is changed before leaving, so the stored value below shows that the back key keeps
    // the choice made in the room.
    room->ChangeHair(3);

    // The back key closes the room and follows the wardrobe passage's link, and the frame lets
    // that take effect before the checks.
    g.app->pressBack();
    g.app->runFrames(1);
    EXPECT_FALSE(room->changeRoom->activeSelf());
    EXPECT_TRUE(g.showing("after"));
    EXPECT_EQ(settings().getInt("lastUsedHair"), 3);
    EXPECT_TRUE(MainMenuScript::Instance->changeroomButton->activeSelf());
    EXPECT_TRUE(g.stage->duzaChar->activeSelf()) << "Duza speaks next, so she is shown";
}
