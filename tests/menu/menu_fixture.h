#pragma once
// The main scene in a headless application, for driving the menus like a player: the
// settings store and the clock are set before the scene starts, controls are clicked by
// their path under the menus' canvas, and the scene can be started again (a new start of
// the main scene over the same store).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/main_scene_parts.h"
#include "host/ad_manager.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/scene.h"
#include "platform/text_label.h"
#include "support/test_app.h"

using game::buildMainScene;
using host::AdManager;
using menu::MainMenuScript;

class MenuScene {
  public:
    // A Friday afternoon, local time.
    static platform::DateTime defaultNow() {
        return platform::DateTime::fromCivil(2024, 3, 1, 15, 0, 0, platform::DateKind::Local);
    }

    // `chaptersWithContent`: the chapter slots that hold a story (the rest are placeholders).
    explicit MenuScene(const std::function<void(platform::SettingsStore&)>& seed = {},
                       platform::DateTime now = defaultNow(),
                       int chaptersWithContent = game::config::kChaptersWithContent)
        : app(makeTestApp()) {
        AdManager::isVideoAvailable = false;
        AdManager::didFinishWatchingVideo = false;
        platform::Clock::setLocalNow(now);
        if (seed) seed(app->settings());
        app->registerScene("Main", [chaptersWithContent](auto& roots) {
            game::buildMainSceneWithChapters(roots, chaptersWithContent);
        });
        start();
    }

    // Loads the main scene (again) and runs its first frame.
    void start() {
        app->loadScene("Main");
        // The stage brings the main camera; without it the menus still need one to follow.
        if (!app->scene().mainCamera()) app->scene().createRoot("TestCamera").add<platform::Camera>();
        app->runFrame();
        menu = MainMenuScript::Instance.get();
        ASSERT_NE(menu, nullptr);
    }

    platform::SceneObject* obj(const std::string& path) const {
        return app->scene().findPath("MenuCanvas/" + path);
    }
    bool shows(const std::string& path) const {
        platform::SceneObject* o = obj(path);
        return o && o->activeSelf();
    }
    bool click(const std::string& path) { return app->click("MenuCanvas/" + path); }
    std::string text(const std::string& path) const {
        platform::SceneObject* o = obj(path);
        platform::TextLabel* t = o ? o->get<platform::TextLabel>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    std::string wallet() const { return text("GemDisplayHolder/Pill/GemDisplay"); }
    platform::SettingsStore& store() { return app->settings(); }

    // Chapter entries of the catalogue by index ("Chapter1".., "ComingSoon").
    platform::SceneObject* entry(int index) const {
        return menu->chapterButtons.at(static_cast<std::size_t>(index)).get();
    }
    // "Lock", "Play" or "Timer" shown on an entry, as one letter each ("L", "P", "T").
    std::string state(int index) const {
        std::string s;
        for (const char* part : {"Lock", "Play", "Timer"}) {
            platform::SceneObject* p = entry(index)->findChild(part);
            if (p && p->activeSelf()) s += part[0];
        }
        return s;
    }
    std::string countdown(int index) const {
        return entry(index)->find("Timer/Countdown")->get<platform::TextLabel>()->text;
    }

    std::unique_ptr<platform::Application> app;
    MainMenuScript* menu = nullptr;
};

// The unlock moment text of a local moment.
inline std::string unlockText(const platform::DateTime& local) {
    return local.toPackedText();
}
