#pragma once
// The change room as the game builds it, with the stage and the audio manager it works
// with (the menus and the story are left out). The first frame runs the start steps, which
// dress Duza in her saved clothes and close the room.

#include <functional>
#include <memory>

#include "audio/audio_manager.h"
#include "changeroom/game_control.h"
#include "game/character_art.h"
#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "platform/scene.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "support/test_app.h"
#include "ui/ui_kit.h"

using changeroom::GameControl;
using game::buildAudio;
using game::buildChangeRoom;
using game::buildStage;
using game::MainSceneParts;

namespace character_art = game::character_art;

struct RoomScene {
    std::unique_ptr<platform::Application> app;
    MainSceneParts parts;
    GameControl* room = nullptr;
    character_art::DuzaRig duza;     // on the stage
    character_art::DuzaRig preview;  // on the panel

    // `store` fills the settings store before the scene starts (a returning player).
    explicit RoomScene(const std::function<void(platform::SettingsStore&)>& store = {}) {
        app = makeTestApp();
        if (store) store(app->settings());
        std::vector<std::unique_ptr<platform::SceneObject>> roots;
        parts.roots = &roots;
        auto canvas = ui::canvasRoot("MenuCanvas", 10);
        parts.menuCanvas = canvas.get();
        buildStage(parts);
        buildAudio(parts);
        buildChangeRoom(parts);
        roots.push_back(std::move(canvas));
        for (auto& r : roots) app->scene().addRoot(std::move(r));
        room = parts.changeRoom;
        duza = character_art::findDuzaRig(*parts.registry->duzaChar);
        preview =
            character_art::findDuzaRig(*app->scene().findPath("MenuCanvas/ChangeRoom/PreviewWindow/Preview"));
        parts.registry->SwapNameset("local_en");
        app->runFrames(1);
    }

    platform::SceneObject& panel() { return *app->scene().findPath("MenuCanvas/ChangeRoom"); }

    static const std::string& spriteName(const platform::SpriteRenderer* r) {
        static const std::string none = "<none>";
        return r && r->sprite ? r->sprite->name : none;
    }
    static std::string bodyOf(const character_art::DuzaRig& rig) {
        return spriteName(rig.actor->clothesRends.bodyRend.get());
    }
    // Index of the one active object of a set, -1 when not exactly one is.
    static int shown(const std::vector<platform::SceneObject*>& set) {
        int found = -1;
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (!set[i]->activeSelf()) continue;
            if (found >= 0) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }
};
