/*
 * Builds a whole test scene in one constructor, so every test starts from the same state in an
 * application of its own. The order of the steps matters: the screen size comes first, then the
 * camera and stage trees are put together outside the scene, and only when the registry has its
 * characters, places and names are they handed over. The names in force are shared by the whole
 * program, so the constructor ends by choosing the English set. After that, tests drive the
 * registry through reg and read the results from the other pointers.
 */
#pragma once
// A small stage for the registry's tests: a camera, the two places, a registry with three
// characters (Duza, Chloe, David; the other nine are absent) and English-like names in
// force. The audio manager of the game is there too, so background changes play music.

#include <memory>

#include "audio/audio_manager.h"
#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "support/test_app.h"

using audio::AudioManager;
using game::buildAudio;
using game::MainSceneParts;
using stage::CharacterScript;
using stage::RefScript;
using story::ChapterControl;

struct StageFixture {
    std::unique_ptr<platform::Application> app;
    platform::SceneObject* cam = nullptr;
    platform::SceneObject* stage = nullptr;
    platform::SceneObject* left = nullptr;
    platform::SceneObject* right = nullptr;
    platform::SceneObject* duza = nullptr;
    platform::SceneObject* chloe = nullptr;
    platform::SceneObject* david = nullptr;
    RefScript* reg = nullptr;
    AudioManager* audio = nullptr;

    // sceneCamOffset remains visible only when the screen's ratio matches none of the registry's
    // ranges. The default screen, 1080 / 1920 = 0.5625, does match one and gives 0 whatever is
    // passed.
    explicit StageFixture(platform::Vec2 screen = {1080, 1920}, float sceneCamOffset = 0) {
        app = makeTestApp();
        // The registry works out its camera offset from the screen when it is created in the
        // scene, so the size has to be set before the stage is added.
        app->setScreenSize(screen);
        std::vector<std::unique_ptr<platform::SceneObject>> roots;
        MainSceneParts parts;
        parts.roots = &roots;
        buildAudio(parts);
        // Ownership moves to the scene here. The objects themselves stay where they are, so
        // parts.audio still points to the manager.
        for (auto& r : roots) app->scene().addRoot(std::move(r));
        audio = parts.audio;

        auto camRoot = std::make_unique<platform::SceneObject>("Main Camera");
        camRoot->add<platform::Camera>();
        camRoot->setLocalPosition({0, 0, -10});
        // The pointer is taken before the unique_ptr is moved into the scene, because camRoot is
        // empty afterwards. The stage root is treated the same way.
        cam = camRoot.get();

        auto stageRoot = std::make_unique<platform::SceneObject>("Stage");
        stageRoot->add<platform::SpriteRenderer>().sortingOrder = -10;
        RefScript& r = stageRoot->add<RefScript>();
        left = &stageRoot->createChild("LeftCharPos");
        left->setLocalPosition({-2.5f, -2.6f, 0});
        right = &stageRoot->createChild("RightCharPos");
        right->setLocalPosition({2.5f, -2.6f, 0});
        duza = &character(*stageRoot, "Duza");
        chloe = &character(*stageRoot, "Chloe");
        david = &character(*stageRoot, "David");
        r.duzaChar = duza;
        r.chloeChar = chloe;
        r.davidChar = david;
        r.leftCharPos = left;
        r.rightCharPos = right;
        r.camOffset = sceneCamOffset;
        // The names are matched to the fields by position alone, and arabicNames uses the same
        // order. A name moved in one list would give a character someone else's name.
        r.defaultNames = {"Duza",    "Chloe",  "David", "Emily", "Hannah", "Madison",
                          "Matthew", "Monica", "Peter", "Sarah", "Sister", "Tyler"};
        r.englishNames = r.defaultNames;
        // The sister is the one character whose English name differs from the default one, which
        // lets tests tell a display name from an identity.
        r.englishNames.Sister = "Lily";
        r.frenchNames = r.englishNames;
        r.frenchNames.Chloe = "Chloé";
        r.arabicNames = {"دوزا",  "كلوي",   "ديفيد", "إيميلي", "هانا", "ماديسون",
                         "ماثيو", "مونيكا", "بيتر",  "سارة",   "ليلي", "تايلر"};
        stage = stageRoot.get();
        app->scene().addRoot(std::move(camRoot));
        app->scene().addRoot(std::move(stageRoot));
        // The chapter controller keeps the resume point a background change asks for.
        app->scene().createRoot("Story").add<ChapterControl>();
        reg = &r;
        // Tests write to the shared name set directly, so it has to be reset here or an earlier
        // test's names would still be in force.
        reg->SwapNameset("local_en");
    }

    // The character starts hidden, as it would before a scene line names it. The script is added
    // before the object is made inactive.
    static platform::SceneObject& character(platform::SceneObject& parent, const std::string& name) {
        platform::SceneObject& o = parent.createChild(name);
        o.add<CharacterScript>();
        o.setActive(false);
        return o;
    }
};
