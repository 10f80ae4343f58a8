/*
 * Builds a scene by hand in its constructor and keeps plain pointers to the parts a test wants to
 * look at. Stored settings come first, then the registry and the main menu, then the panel tree,
 * whose scripts are wired up before the tree is handed to the application's scene. The pointers
 * own nothing: the objects belong to that scene or to the separate outside object, so they are
 * good only while this struct lives. The two static instances are set here and cleared on
 * destruction, so only one such scene may exist at a time.
 */
#pragma once
// A small main scene for the catalogue and the settings menu: a settings panel with a few
// localised labels, its SettingsMenuScript and TextManager, a label outside the panel, and
// the two single instances the catalogue talks to (the main menu and the cast registry),
// which are kept outside the scene so that none of their own start-up runs.

#include <memory>
#include <string>
#include <vector>

#include "localisation/settings_menu_script.h"
#include "localisation/text_manager.h"
#include "localisation/tx_loc.h"
#include "menu/main_menu_script.h"
#include "platform/animator.h"
#include "platform/application.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text_label.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"
#include "story/passag_script.h"
#include "support/test_app.h"

using localisation::SettingsMenuScript;
using localisation::TextManager;
using localisation::tx_LOC;
using menu::MainMenuScript;
using stage::fillNameSets;
using stage::RefScript;

struct LocalisationScene {
    std::unique_ptr<platform::Application> app;
    platform::SceneObject* settingsObject = nullptr;
    SettingsMenuScript* settings = nullptr;
    TextManager* texts = nullptr;
    platform::Animator* settingsAnimator = nullptr;
    platform::TextLabel* title = nullptr;  // SETTINGS_TITLE, in the settings panel
    platform::TextLabel* play = nullptr;   // MAINMENU_PLAY, outside the panel
    platform::SceneObject* playObject = nullptr;
    platform::SceneObject* languages = nullptr;
    std::vector<platform::SceneObject*> markers;
    platform::SpriteRef on, off, dropOn, dropOff;
    platform::Image* musicIcon = nullptr;
    platform::Image* dropDownIcon = nullptr;

    std::unique_ptr<platform::SceneObject> outside;  // the main menu and the registry
    MainMenuScript* menu = nullptr;
    RefScript* registry = nullptr;

    // strings: settings stored before anything runs.
    explicit LocalisationScene(bool settingsShowing = true,
                               const std::vector<std::pair<std::string, std::string>>& strings = {}) {
        app = makeTestApp();
        for (auto& [k, v] : strings) app->settings().setString(k, v);

        on = sprite("on");
        off = sprite("off");
        dropOn = sprite("dropOn");
        dropOff = sprite("dropOff");

        outside = std::make_unique<platform::SceneObject>("Registry");
        registry = &outside->add<RefScript>();
        fillNameSets(*registry);
        // The German set is the English one with a single name changed, so Sister alone tells
        // which set is in force. The copy must come after the sets are filled.
        registry->germanNames = registry->englishNames;
        registry->germanNames.Sister = "Lilli";
        // Set by hand, since this object is not added to the scene. It comes before
        // followLanguage, as does the filling of the name sets.
        RefScript::Instance = registry;
        registry->followLanguage();
        menu = &outside->add<MainMenuScript>();
        MainMenuScript::Instance = menu;

        auto root = std::make_unique<platform::SceneObject>("Menus");
        root->rect();
        auto& panel = root->createChild("SettingsMenu");
        panel.setActive(settingsShowing);
        settingsAnimator = &panel.add<platform::Animator>();
        for (const char* s : {"Main", "Normal", "Empty"}) settingsAnimator->addState(s, nullptr);
        settings = &panel.add<SettingsMenuScript>();
        texts = &panel.add<TextManager>();
        title = &label(panel, "Title", "Settings", "SETTINGS_TITLE");
        auto& music = panel.createChild("Music");
        musicIcon = &music.add<platform::Image>();
        auto& drop = root->createChild("DropDownSound");
        dropDownIcon = &drop.add<platform::Image>();
        languages = &panel.createChild("Languages");
        // Eleven markers, one for each language code, made in the order in which they are later
        // put into lngIcons.
        for (int i = 0; i < 11; ++i) markers.push_back(&languages->createChild("Marker" + std::to_string(i)));
        play = &label(*root, "Play", "Play", "MAINMENU_PLAY");
        playObject = &play->object();

        settings->musicOnSprite = on;
        settings->musicOffSprite = off;
        settings->dropDownOnS = dropOn;
        settings->dropDownOffS = dropOff;
        settings->musicImage = musicIcon;
        settings->dropDownSoundRend = dropDownIcon;
        settings->languagesHolder = languages;
        // Both lists hold the same objects in the same order, so an index from shownMarker is also
        // an index into lngIcons.
        for (auto* m : markers) settings->lngIcons.emplace_back(m);
        settings->privacyPolicyAddress = "https://example.org/privacy";
        // Called by hand once the sprites, images and icons are in place, and before the tree
        // joins the scene.
        settings->followLanguage();
        menu->settingsMenu = &panel;
        settingsObject = &panel;
        // Ownership passes to the scene and root is empty afterwards. The objects themselves do
        // not move, so the pointers taken above stay good.
        app->scene().addRoot(std::move(root));
    }

    // Static pointers outlive the test. This body runs before the members are destroyed, so
    // neither instance is left pointing at a dead object for the next test to find.
    ~LocalisationScene() {
        RefScript::Instance = nullptr;
        MainMenuScript::Instance = nullptr;
    }

    // A sprite with a name and no picture. Each call makes a new one, so tests can tell by the
    // pointer which sprite an image shows.
    static platform::SpriteRef sprite(const std::string& name) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = name;
        return s;
    }

    // The label starts with the given text and not the catalogue's, so a test can see whether a
    // text was fetched. The constructor calls this while the tree is still outside the scene, so
    // the key is set before the label goes live.
    static platform::TextLabel& label(platform::SceneObject& parent, const std::string& name,
                                      const std::string& text, const std::string& key) {
        auto& o = parent.createChild(name);
        auto& l = o.add<platform::TextLabel>();
        l.text = text;
        o.add<tx_LOC>().STRING = key;
        return l;
    }

    // Shows a label's object again, so that it fetches its text.
    static void reshow(platform::SceneObject& o) {
        // Hiding comes first because showing an object that already shows would change nothing.
        o.setActive(false);
        o.setActive(true);
    }

    // Gives -1 when no marker shows. With markers 2 and 5 showing, the loop stores 2, then meets 5
    // and returns -2, so a marker left on by a switch cannot pass for a correct one.
    int shownMarker() const {
        int shown = -1;
        for (std::size_t i = 0; i < markers.size(); ++i)
            if (markers[i]->activeSelf()) {
                if (shown >= 0) return -2;  // more than one
                shown = static_cast<int>(i);
            }
        return shown;
    }
};
