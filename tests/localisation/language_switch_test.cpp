// Changing the language in the running game, as a player does it: main menu, Settings,
// Language, a language button. Interface texts, character names, the marker and the
// chapters follow; the choice is stored and comes back at the next start.

#include <gtest/gtest.h>

#include "game/main_scene_parts.h"
#include "localisation/settings_menu_script.h"
#include "localisation/text_manager.h"
#include "menu/main_menu_script.h"
#include "platform/arabic_shaper.h"
#include "platform/text_label.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/passag_script.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using game::buildMainScene;
using localisation::SettingsMenuScript;
using localisation::TextManager;
using stage::RefScript;
using story::ChapterControl;
using story::PassagScript;

namespace {

const std::string kSettings = "MenuCanvas/SettingsMenu";

// Null stands both for a missing object and for an object without a label, so callers check before
// they use it. The label belongs to the scene.
platform::TextLabel* labelAt(platform::Application& app, const std::string& path) {
    platform::SceneObject* o = app.scene().findPath(path);
    return o ? o->get<platform::TextLabel>() : nullptr;
}
// A missing label gives a text that names the path, so that a failed comparison says what was not
// found instead of crashing.
std::string textAt(platform::Application& app, const std::string& path) {
    platform::TextLabel* l = labelAt(app, path);
    return l ? l->text : "<no label at " + path + ">";
}

// A path that finds nothing counts as not showing. The tests therefore see a panel showing, or
// click something under it, before they expect it to be hidden.
bool showing(platform::Application& app, const std::string& path) {
    platform::SceneObject* o = app.scene().findPath(path);
    return o && o->activeSelf();
}

// Works from the main menu and from settings that are already open, where the first click is left
// out. A failed ASSERT leaves only this helper, not the test, so the callers assert their own next
// step.
void openLanguageList(platform::Application& app) {
    if (!showing(app, kSettings)) {
        ASSERT_TRUE(app.click("MenuCanvas/MainMenu/Settings"));
        app.runFor(0.5);
    }
    ASSERT_TRUE(app.click(kSettings + "/Card/Language"));
    app.runFrames(2);
}

// Gives the place of the showing icon in lngIcons, or -1 when none shows. Empty entries are passed
// over but still count, so the numbers stay those of the list.
int shownMarker(const SettingsMenuScript& s) {
    int shown = -1;
    for (std::size_t i = 0; i < s.lngIcons.size(); ++i)
        if (s.lngIcons[i] && s.lngIcons[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : -2;
    return shown;
}

// The order of the members matters: the application is made first, and the log capture exists
// before the constructor loads the scene. They are destroyed in reverse, the capture before the
// application.
struct Game {
    std::unique_ptr<platform::Application> app = makeTestApp();
    LogCapture log;
    Game() {
        app->registerScene("Main", buildMainScene);
        app->loadScene("Main");
        app->runFrames(3);
    }
    // The settings menu's script (a test fails at its first use when there is none).
    const SettingsMenuScript& settings() {
        // Stands in when the script is missing, so that the test records a failure and reads an
        // empty list instead of following a null pointer. It is static because a reference to it
        // is returned.
        static const SettingsMenuScript none;
        platform::SceneObject* o = app->scene().findPath(kSettings);
        SettingsMenuScript* s = o ? o->get<SettingsMenuScript>() : nullptr;
        EXPECT_TRUE(s) << "no settings menu";
        return s ? *s : none;
    }
};

TEST(LanguageSwitch, PickingALanguageSwitchesTextsNamesMarkerAndChapters) {
    Game g;
    platform::Application& app = *g.app;
    // The rest of the test starts from English: the log line checked after the click names it as
    // the language left behind.
    ASSERT_EQ(app.settings().getString("UsedLanguage"), "local_en");
    EXPECT_EQ(g.settings().lngIcons.size(), 11u);

    openLanguageList(app);
    ASSERT_TRUE(showing(app, kSettings + "/LanguagesMenu"));
    ASSERT_TRUE(app.click(kSettings + "/LanguagesMenu/Card/Language_de"));
    app.runFrames(2);

    EXPECT_EQ(app.settings().getString("UsedLanguage"), "local_de");
    EXPECT_TRUE(g.log.contains("local_en -> local_de"));
    // The settings menu stays open with its texts in German; the list has closed.
    EXPECT_TRUE(showing(app, kSettings));
    EXPECT_FALSE(showing(app, kSettings + "/LanguagesMenu"));
    EXPECT_EQ(textAt(app, kSettings + "/Card/Title"), "Einstellungen");
    EXPECT_EQ(textAt(app, kSettings + "/Card/Music/Label"), "Musik");
    // Names, marker and chapters of the new language.
    ASSERT_TRUE(RefScript::Instance);
    // Compared with the registry's own German set, not a fixed name, so editing the names does not
    // break this test.
    EXPECT_EQ(RefScript::currNameset.Sister, RefScript::Instance->germanNames.Sister);
    EXPECT_EQ(shownMarker(g.settings()), 2);
    ASSERT_TRUE(ChapterControl::Instance);
    const auto& first = ChapterControl::Instance->importedChapters.chapters[0];
    // The pointer is followed on the next line, so a chapter that was not imported must stop the
    // test here.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "deChapter1");

    // Arabic: shaped labels with the reversed line spacing, Arabic mode on.
    openLanguageList(app);
    ASSERT_TRUE(app.click(kSettings + "/LanguagesMenu/Card/Language_ar"));
    app.runFrames(2);
    EXPECT_TRUE(PassagScript::isArabic);
    EXPECT_EQ(shownMarker(g.settings()), 10);
    platform::ShapeOptions rtl;
    rtl.rightToLeft = true;
    // The pointer is used again after the switch to French. This holds as long as a change of
    // language updates the labels in place and does not build the panel anew.
    platform::TextLabel* title = labelAt(app, kSettings + "/Card/Title");
    ASSERT_TRUE(title);
    // The label holds the shaped text, not the catalogue's, so the expected value goes through the
    // same shaper with the same direction.
    EXPECT_EQ(title->text, platform::ArabicShaper::Shape("الإعدادات", rtl));
    EXPECT_FLOAT_EQ(title->lineSpacing, -1.f);
    EXPECT_EQ(ChapterControl::Instance->importedChapters.chapters[0]->name(), "arChapter1");

    // Back to a left-to-right language; the main menu's buttons show again when the settings
    // menu closes, in the new language.
    openLanguageList(app);
    ASSERT_TRUE(app.click(kSettings + "/LanguagesMenu/Card/Language_fr"));
    app.runFrames(2);
    EXPECT_FALSE(PassagScript::isArabic);
    EXPECT_EQ(title->text, "Paramètres");
    // Arabic left the spacing at -1; a switch that set only the text would leave it there.
    EXPECT_FLOAT_EQ(title->lineSpacing, 1.f);
    ASSERT_TRUE(app.click(kSettings + "/Card/Close"));
    // The close needs time to play out before the main menu's labels are read.
    app.runFor(0.5);
    EXPECT_EQ(textAt(app, "MenuCanvas/MainMenu/Play/Label"), "Jouer");
    EXPECT_EQ(textAt(app, "MenuCanvas/MainMenu/Settings/Label"), "Paramètres");
}

TEST(LanguageSwitch, TheStoredLanguageIsInForceAtTheNextStart) {
    auto app = makeTestApp();
    // Stored before the scene loads, because the start is what picks the language up. The Game
    // helper cannot serve here: its constructor loads the scene at once.
    app->settings().setString("UsedLanguage", "local_pl");
    app->registerScene("Main", buildMainScene);
    app->loadScene("Main");
    app->runFrames(3);
    EXPECT_TRUE(TextManager::setLng);
    EXPECT_EQ(textAt(*app, "MenuCanvas/MainMenu/Play/Label"), "Graj");
    ASSERT_TRUE(RefScript::Instance);
    EXPECT_EQ(RefScript::currNameset.Sister, RefScript::Instance->polishNames.Sister);
    ASSERT_TRUE(app->click("MenuCanvas/MainMenu/Settings"));
    app->runFor(0.5);
    EXPECT_EQ(textAt(*app, kSettings + "/Card/Title"), "Ustawienia");
    platform::SceneObject* panel = app->scene().findPath(kSettings);
    ASSERT_TRUE(panel && panel->get<SettingsMenuScript>());
    // Polish has place 9 in the list of icons, as German has 2 and Arabic 10 in the test above.
    EXPECT_EQ(shownMarker(*panel->get<SettingsMenuScript>()), 9);
}

TEST(LanguageSwitch, TheAboutPanelOpensAndCloses) {
    Game g;
    platform::Application& app = *g.app;
    ASSERT_TRUE(app.click("MenuCanvas/MainMenu/Settings"));
    app.runFor(0.5);
    ASSERT_TRUE(app.click(kSettings + "/Card/About"));
    platform::SceneObject* info = app.scene().findPath(kSettings + "/InfoMenu");
    ASSERT_TRUE(info);
    // No frames run between the click and this check, so the panel must open within the click
    // itself, and close the same way below. The settings menu, in contrast, is given half a second
    // each time.
    EXPECT_TRUE(info->activeSelf());
    ASSERT_TRUE(app.click(kSettings + "/InfoMenu/Card/Close"));
    EXPECT_FALSE(info->activeSelf());
    ASSERT_TRUE(app.click(kSettings + "/Card/Close"));
    app.runFor(0.5);
    EXPECT_FALSE(showing(app, kSettings));
}

}  // namespace
