// The backgrounds live: every place has pieces that move over it, they come and go with the
// background in the game's own main scene, and their motion stays where the art puts it.

#include <gtest/gtest.h>

#include <cmath>

#include "game/main_scene_parts.h"
#include "menu/main_menu_script.h"
#include "platform/resources.h"
#include "platform/sprite_renderer.h"
#include "stage/ambient_scenery.h"
#include "stage/background_words.h"
#include "stage/ref_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using namespace platform;
using namespace stage;
using namespace menu;
using game::buildMainScene;
using Motion = AmbientScenery::Motion;

namespace {

struct MainScene {
    std::unique_ptr<Application> app = makeTestApp();
    AmbientScenery* ambient = nullptr;
    RefScript* stage = nullptr;
    MainScene() {
        MainMenuScript::showingAd = false;
        app->registerScene("Main", [](auto& roots) { buildMainScene(roots); });
        app->loadScene("Main");
        app->runFrames(2);
        stage = RefScript::Instance.get();
        ambient = stage->object().get<AmbientScenery>();
    }
    // The background as the scene change's half-way point puts it up.
    void show(const std::string& word) {
        stage->ActivateItem(word);
        RefScript::DoChange();
        app->runFrames(1);
    }
    std::vector<SceneObject*> pieces() const {
        std::vector<SceneObject*> out;
        SceneObject* holder = ambient->holder.get();
        for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
            if (!holder->child(i)->isDestroyed()) out.push_back(holder->child(i));
        return out;
    }
};

}  // namespace

// The art's table gives every one of the 24 background words (CAR shows the bus) pieces whose
// pictures exist, and the game reads every line of it.
TEST(AmbientScenery, EveryBackgroundHasPiecesWhosePicturesExist) {
    auto app = makeTestApp();
    auto text = Resources::loadText("BGS/ambient");
    ASSERT_TRUE(text);
    std::vector<std::string> problems;
    const auto table = AmbientScenery::readTable(*text, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const BackgroundWord& b : kBackgroundWords) {
        const std::string word(b.spritePath.substr(4));
        auto it = table.find(word);
        ASSERT_NE(it, table.end()) << b.word << " has nothing that moves";
        for (const auto& piece : it->second)
            EXPECT_TRUE(Resources::find("BGS/ambient/" + piece.picture, {".png"}))
                << word << " " << piece.picture;
    }
}

TEST(AmbientScenery, TheTableReadsKeyValueLinesAndReportsTheRest) {
    std::vector<std::string> problems;
    const auto table = AmbientScenery::readTable(
        "# a comment\n"
        "\n"
        "CAMP cloud_l x=260 y=260 vx=7 wrap=3400 fade=1\n"
        "CAMP flag x=1 y=2 later=3\n"  // a key a later table may have: ignored
        "CAMP bird x=ten\n"
        "CAMP\n"
        "LAKED boat x=560 y=1210 ay=4 py=3.2 behind=0 front=1\n",
        problems);
    ASSERT_EQ(table.at("CAMP").size(), 2u);
    const Motion& cloud = table.at("CAMP")[0].motion;
    EXPECT_EQ(cloud.x, 260);
    EXPECT_EQ(cloud.vx, 7);
    EXPECT_EQ(cloud.wrap, 3400);
    EXPECT_TRUE(cloud.fade);
    EXPECT_TRUE(table.at("LAKED")[0].motion.front);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "line 5: x=ten is not key=number");
    EXPECT_EQ(problems[1], "line 6: no background word and piece");
}

// Where the motion takes a piece: at the start it is where the still pictures show it; a
// drift wraps round within its band (fading at the ends when asked); a flickering light and a
// twinkle stay within their range; nothing runs away over an hour of play.
TEST(AmbientScenery, MotionStaysWhereTheArtPutsIt) {
    Motion cloud;
    cloud.x = 300, cloud.y = 260, cloud.vx = 9, cloud.wrap = 3400, cloud.ay = 3, cloud.py = 9,
    cloud.fade = true;
    Motion flame;
    flame.x = 810, flame.y = 1240, flame.alpha = 0.8f, flame.aa = 0.2f, flame.pa = 0.5f, flame.flicker = true;
    flame.sx = 0.05f, flame.sy = 0.09f, flame.ps = 0.45f;
    Motion spark;
    spark.x = 810, spark.y = 1080, spark.vy = -70, spark.wrapY = 520, spark.fade = true;

    const AmbientScenery::Pose start = AmbientScenery::poseAt(cloud, 0);
    EXPECT_NEAR(start.x, 300, 1e-3);
    EXPECT_NEAR(start.y, 260 + 3 * std::sin(0.9f), 1e-3);
    for (float t = 0; t < 3600; t += 0.37f) {
        const auto c = AmbientScenery::poseAt(cloud, t);
        EXPECT_GE(c.x, 300 - 1700 - 1e-2) << t;
        EXPECT_LE(c.x, 300 + 1700 + 1e-2) << t;
        EXPECT_LE(std::fabs(c.y - 260), 3.01) << t;
        const auto f = AmbientScenery::poseAt(flame, t);
        EXPECT_GE(f.alpha, 0.6f - 1e-4) << t;
        EXPECT_LE(f.alpha, 1.f) << t;
        EXPECT_GE(f.scaleY, 0.91f - 1e-4) << t;
        EXPECT_LE(f.scaleY, 1.09f + 1e-4) << t;
        const auto s = AmbientScenery::poseAt(spark, t);
        EXPECT_GE(s.y, 1080 - 260 - 1e-2) << t;
        EXPECT_LE(s.y, 1080 + 260 + 1e-2) << t;
    }
    // A spark fades out as it reaches the top of its rise, and is whole in the middle of it.
    EXPECT_NEAR(AmbientScenery::poseAt(spark, 0).alpha, 1, 1e-4);
    EXPECT_LT(AmbientScenery::poseAt(spark, 259.f / 70).alpha, 0.05f);
}

// In the game: the campfire's pieces come on stage with the campfire, between the background
// and the characters, and move; the schoolyard's take their place when the scene changes.
TEST(AmbientScenery, PiecesComeAndGoWithTheBackgroundAndMove) {
    MainScene s;
    ASSERT_NE(s.ambient, nullptr);
    s.show("CAMPNIGHT");
    EXPECT_EQ(s.ambient->showing(), "CAMPNIGHT");
    const std::vector<SceneObject*> fire = s.pieces();
    ASSERT_GE(fire.size(), 10u);
    EXPECT_EQ(fire.size(), s.ambient->pieceCount());
    SceneObject* flame = nullptr;
    for (SceneObject* p : fire) {
        const auto* r = p->get<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_GT(r->sortingOrder, s.stage->thisRend->sortingOrder) << p->name() << " over the background";
        EXPECT_LT(r->sortingOrder, 0) << p->name() << " under the characters";
        if (p->name() == "flame_outer") flame = p;
    }
    ASSERT_NE(flame, nullptr);
    // The flame's foot stands on the fire at (810, 1240) of the 1620 x 1920 picture.
    EXPECT_NEAR(flame->worldPosition().x, 0, 1e-3);
    EXPECT_NEAR(flame->worldPosition().y, (960.f - 1240) / 100, 1e-3);
    std::vector<Vec3> scales, places;
    for (SceneObject* p : fire) scales.push_back(p->localScale()), places.push_back(p->localPosition());
    s.app->runFor(1.3);
    int moved = 0;
    for (std::size_t i = 0; i < fire.size(); ++i)
        moved += !(fire[i]->localScale() == scales[i]) || !(fire[i]->localPosition() == places[i]);
    EXPECT_GE(moved, 8) << "a second later the fire has moved";

    s.show("SCHOOLYARD");
    s.app->runFrames(1);
    EXPECT_EQ(s.ambient->showing(), "SCHOOLYARD");
    for (SceneObject* p : s.pieces()) EXPECT_NE(p->name(), "flame_outer") << "the fire's pieces are gone";
    EXPECT_GE(s.pieces().size(), 3u);

    // CAR shows the bus, and moves as the bus does.
    s.show("CAR");
    EXPECT_EQ(s.ambient->showing(), "BUS");
    EXPECT_GE(s.pieces().size(), 3u);
}
