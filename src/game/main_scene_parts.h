#pragma once
// The main scene is put together by one builder per subsystem. Each builder adds its
// objects (built outside the scene, so no component step runs yet) and fills in the parts
// that later builders need. The order is the order of the fields' first use:
//   buildStage, buildAudio, buildStory, buildHostObjects, buildChangeRoom, buildMenus,
//   buildSettingsMenu, finishMenus  (see main_scene.cpp).
// Everything else the subsystems reach at run time through their classes' Instance.

#include <memory>
#include <vector>

#include "game/config.h"
#include "platform/camera.h"
#include "platform/image.h"
#include "platform/scene_object.h"

namespace audio {
class AudioManager;
}  // namespace audio

namespace changeroom {
class GameControl;
}  // namespace changeroom

namespace host {
class NativeADControl;
}  // namespace host

namespace localisation {
class SettingsMenuScript;
}  // namespace localisation

namespace menu {
class MainMenuScript;
}  // namespace menu

namespace stage {
class RefScript;
}  // namespace stage

namespace story {
class ChapterControl;
}  // namespace story

namespace game {

struct MainSceneParts {
    std::vector<std::unique_ptr<platform::SceneObject>>* roots = nullptr;

    // The chapter slots with a story (covers and entries); the others are "coming soon".
    int chaptersWithContent = config::kChaptersWithContent;

    // buildStage: the camera, the stage world and its registry.
    platform::SceneObject* cameraObject = nullptr;
    platform::Camera* camera = nullptr;
    platform::SceneObject* stage = nullptr;
    stage::RefScript* registry = nullptr;

    // buildAudio.
    audio::AudioManager* audio = nullptr;

    // buildStory: the chapter controller (its object also carries the story importer).
    story::ChapterControl* chapters = nullptr;

    // buildHostObjects: the receivers of the host's callbacks and the native-ad controller,
    // and the four ad slots, which buildMenus places into their panels.
    host::NativeADControl* nativeAds = nullptr;
    platform::SceneObject* mainMenuAdSlot = nullptr;
    platform::SceneObject* settingsMenuAdSlot = nullptr;
    platform::SceneObject* shopMenuAdSlot = nullptr;
    platform::SceneObject* chaptersMenuAdSlot = nullptr;

    // The interface: one canvas for the menus, the change room and the splash, drawn over
    // the chapters' canvases. Made by buildMainScene before the builders run; it goes
    // into the scene after all of them (so its children are drawn in the order added).
    platform::SceneObject* menuCanvas = nullptr;

    // buildChangeRoom.
    changeroom::GameControl* changeRoom = nullptr;

    // buildMenus: the controller and the panels the settings menu lives in.
    menu::MainMenuScript* menu = nullptr;
    platform::SceneObject* settingsMenu =
        nullptr;  // created empty by buildMenus, filled by buildSettingsMenu
    platform::SceneObject* languagesMenu = nullptr;  // children of settingsMenu, made by buildMenus
    platform::SceneObject* infoMenu = nullptr;
    platform::Image* dropDownSoundIcon = nullptr;  // the sound icon of the story view's drop-down

    // buildSettingsMenu.
    localisation::SettingsMenuScript* settings = nullptr;
};

void buildStage(MainSceneParts& parts);         // src/game/stage_builder.cpp
void buildAudio(MainSceneParts& parts);         // src/game/audio_builder.cpp
void buildStory(MainSceneParts& parts);         // src/game/story_builder.cpp
void buildHostObjects(MainSceneParts& parts);   // src/game/host_builder.cpp
void buildChangeRoom(MainSceneParts& parts);    // src/game/changeroom_builder.cpp
void buildMenus(MainSceneParts& parts);         // src/game/menu_builder.cpp
void buildSettingsMenu(MainSceneParts& parts);  // src/game/settings_builder.cpp
// After every builder: binds the menu controls that call into the settings menu (built after
// the menus) and settles the drawing order inside it (src/game/menu_builder.cpp).
void finishMenus(MainSceneParts& parts);

// The whole main scene, and the loading scene (src/game/loading_scene_builder.cpp).
void buildMainScene(std::vector<std::unique_ptr<platform::SceneObject>>& roots);
// The same scene with only the first `chaptersWithContent` chapter slots holding a story
// (tests of the "coming soon" placeholders).
void buildMainSceneWithChapters(std::vector<std::unique_ptr<platform::SceneObject>>& roots,
                                int chaptersWithContent);
void buildLoadingScene(std::vector<std::unique_ptr<platform::SceneObject>>& roots);

}  // namespace game
