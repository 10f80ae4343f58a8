// The settings menu of the main scene: music on/off, the language list, rate, share, more
// games, the privacy policy and the about panel, in the settings panel that buildMenus made
// (with its sub-panels LanguagesMenu and InfoMenu). The panel also carries the text
// catalogue.
//
// Layout in canvas units of the 1080 x 1920 reference screen; positions are from the centre
// of the parent. The bottom of the screen is left free for the settings menu's ad slot.

#include <array>
#include <string>

#include "game/config.h"
#include "game/main_scene_parts.h"
#include "localisation/settings_menu_script.h"
#include "localisation/text_manager.h"
#include "menu/main_menu_script.h"
#include "platform/active_switch.h"
#include "platform/animator.h"
#include "platform/arabic_shaper.h"
#include "platform/log.h"
#include "ui/ui_kit.h"

namespace game {

using localisation::SettingsMenuScript;
using localisation::TextManager;
using menu::MainMenuScript;

using namespace platform;
namespace palette = ui::palette;

namespace {

// The language list, in the order of the language markers (the icon index of each code).
struct Language {
    const char* code;
    const char* name;  // in its own language
};
constexpr std::array<Language, 11> kLanguages{{{"local_en", "English"},
                                               {"local_ru", "Русский"},
                                               {"local_de", "Deutsch"},
                                               {"local_fr", "Français"},
                                               {"local_it", "Italiano"},
                                               {"local_tr", "Türkçe"},
                                               {"local_es", "Español"},
                                               {"local_pt", "Português"},
                                               {"local_sr", "Srpski"},
                                               {"local_pl", "Polski"},
                                               {"local_ar", "العربية"}}};

RectLayout at(Vec2 position, Vec2 size) {
    return RectLayout::box({0.5f, 0.5f}, position, size);
}

struct SettingsBuilder {
    MainSceneParts& parts;
    SceneObject& panel;
    MainMenuScript* menu;  // may be missing: the buttons then only do their own work

    void clickSound(SceneObject& button) {
        if (menu) ui::bind(button, *menu, "PlayClickAudio");
    }

    // A button that shows or hides `target`.
    SceneObject& switchButton(SceneObject& parent, std::string name, const RectLayout& r, SpriteRef sprite,
                              SceneObject& target, const char* operation) {
        SceneObject& b = ui::button(parent, std::move(name), r, std::move(sprite), nullptr, "");
        ActiveSwitch& s = b.add<ActiveSwitch>();
        s.target = &target;
        ui::bind(b, s, operation);
        clickSound(b);
        return b;
    }

    // A dim layer that takes the taps under a card, and the card.
    SceneObject& card(SceneObject& parent, Vec2 position, Vec2 size, const char* sprite) {
        ui::image(parent, "Dim", RectLayout::stretch(), ui::sprite("UI/dim"), palette::white, true);
        return ui::image(parent, "Card", at(position, size), ui::sprite(sprite));
    }

    // One row of the menu: a wide button with an icon on the left and a caption. The rows'
    // captions show at one size.
    int rows = ui::sizeGroup();
    SceneObject& row(SceneObject& parent, std::string name, float y, const char* icon,
                     const std::string& caption, const std::string& key, Component* target,
                     std::string operation) {
        SceneObject& b = ui::button(parent, std::move(name), at({0, y}, {720, 128}),
                                    ui::sprite("UI/button_secondary"), target, std::move(operation));
        clickSound(b);
        if (icon) ui::image(b, "Icon", at({-290, 0}, {92, 92}), ui::sprite(icon), palette::white, false);
        ui::LabelStyle style = ui::captionStyle(46);
        style.sizeGroup = rows;
        ui::label(b, "Label", at({40, 0}, {520, 104}), caption, style, key);
        return b;
    }

    SettingsMenuScript& mainPanel() {
        SettingsMenuScript& script = panel.add<SettingsMenuScript>();
        panel.add<TextManager>();

        SceneObject& c = card(panel, {0, 130}, {960, 1280}, "UI/panel");
        ui::label(c, "Title", at({0, 535}, {700, 110}), "Settings", ui::titleStyle(), "SETTINGS_TITLE");
        SceneObject& close = ui::button(c, "Close", at({400, 560}, {110, 110}), ui::sprite("UI/close"), menu,
                                        menu ? "CloseSettingsMenu" : "");
        clickSound(close);

        SceneObject& music = row(c, "Music", 370, "UI/sound_on", "Music", "MUSIC", &script, "MusicToggle");
        SceneObject& language = row(c, "Language", 225, nullptr, "Language", "LANGUAGE", nullptr, "");
        ui::label(language, "Glyph", at({-290, 0}, {100, 92}), "Aa", ui::captionStyle(50));
        if (parts.languagesMenu) {
            ActiveSwitch& open = language.add<ActiveSwitch>();
            open.target = parts.languagesMenu;
            ui::bind(language, open, "Show");
        }
        row(c, "RateUs", 80, "UI/star", "Rate us", "RATE_US", &script, "Rate");
        row(c, "Share", -65, "UI/share", "Share", "SHARE", &script, "Share");
        row(c, "MoreGames", -210, "UI/play", "More games", "MORE_GAMES", &script, "MoreGames");
        row(c, "Privacy", -355, "UI/lock", "Privacy policy", "PRIVACY", &script, "OpenPrivacyPolicy");
        SceneObject& about = row(c, "About", -500, "UI/info", "About", "INFO", nullptr, "");
        if (parts.infoMenu) {
            ActiveSwitch& open = about.add<ActiveSwitch>();
            open.target = parts.infoMenu;
            ui::bind(about, open, "Show");
        }

        script.musicOnSprite = ui::sprite("UI/sound_on");
        script.musicOffSprite = ui::sprite("UI/sound_off");
        script.dropDownOnS = ui::sprite("UI/sound_on");
        script.dropDownOffS = ui::sprite("UI/sound_off");
        SceneObject* musicIcon = music.findChild("Icon");
        musicIcon->setName("MusicIcon");  // the menu names it in the log at its start
        script.musicImage = musicIcon->get<Image>();
        script.dropDownSoundRend = parts.dropDownSoundIcon;
        script.privacyPolicyAddress = config::kPrivacyPolicy;
        return script;
    }

    // The language list: one button per language with its name in that language, and the
    // marker of the language in force.
    void languageList(SettingsMenuScript& script) {
        SceneObject* list = parts.languagesMenu;
        if (!list) return;
        TextManager* texts = panel.get<TextManager>();
        SceneObject& c = card(*list, {0, 130}, {960, 1280}, "UI/panel");
        ui::label(c, "Title", at({0, 535}, {700, 110}), "Language", ui::titleStyle(), "LANGUAGE");
        switchButton(c, "Close", at({400, 560}, {110, 110}), ui::sprite("UI/close"), *list, "Hide");

        ShapeOptions rtl;
        rtl.rightToLeft = true;
        ui::LabelStyle nameStyle = ui::captionStyle(44);
        nameStyle.sizeGroup = ui::sizeGroup();
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            const Language& l = kLanguages[i];
            // Two columns, the last language centred under them.
            const bool last = i + 1 == kLanguages.size() && kLanguages.size() % 2 == 1;
            const float x = last ? 0.f : (i % 2 == 0 ? -215.f : 215.f);
            const float y = 360.f - 155.f * static_cast<float>(i / 2);
            SceneObject& b = ui::button(c, std::string("Language_") + (l.code + 6), at({x, y}, {400, 132}),
                                        ui::sprite("UI/button"), texts, "SetLanguage", std::string(l.code));
            clickSound(b);
            const std::string name =
                l.code == std::string("local_ar") ? ArabicShaper::Shape(l.name, rtl) : l.name;
            ui::label(b, "Label", at({-20, 0}, {290, 100}), name, nameStyle);
            SceneObject& marker =
                ui::image(b, "Marker", at({150, 0}, {72, 72}), ui::sprite("UI/check"), palette::white, false);
            marker.setActive(false);
            script.lngIcons.emplace_back(&marker);
        }
        script.languagesHolder = list;
    }

    // The about panel.
    void infoPanel() {
        SceneObject* info = parts.infoMenu;
        if (!info) return;
        SceneObject& c = card(*info, {0, 130}, {900, 900}, "UI/panel_small");
        ui::image(c, "Logo", at({0, 250}, {260, 260}), ui::sprite("UI/logo"), palette::white, false);
        ui::label(c, "Title", at({0, 70}, {700, 100}), "About", ui::titleStyle(), "INFO");
        ui::label(c, "Text", at({0, -110}, {780, 240}),
                  "Summer at Willow Lake, a story in chapters by Little Lantern. Thank you for playing!",
                  ui::bodyStyle(), "INFO_TEXT");
        SceneObject& ok = ui::textButton(c, "Close", at({0, -330}, {520, 140}), ui::sprite("UI/button"),
                                         "Close", "CLOSE", nullptr, "", {}, ui::captionStyle(48));
        ActiveSwitch& hide = ok.add<ActiveSwitch>();
        hide.target = info;
        ui::bind(ok, hide, "Hide");
        clickSound(ok);
    }
};

// Without the menus' settings panel (a scene assembled without buildMenus) the panel and
// its two sub-panels are made here, as buildMenus makes them.
SceneObject* makePanel(MainSceneParts& parts) {
    if (!parts.menuCanvas) return nullptr;
    SceneObject& s = ui::node(*parts.menuCanvas, "SettingsMenu", RectLayout::stretch());
    parts.languagesMenu = &ui::node(s, "LanguagesMenu", RectLayout::stretch());
    parts.infoMenu = &ui::node(s, "InfoMenu", RectLayout::stretch());
    parts.languagesMenu->setActive(false);
    parts.infoMenu->setActive(false);
    auto& anim = s.add<Animator>();
    for (const char* state : {"Main", "Normal", "Empty"}) anim.addState(state, nullptr);
    anim.defaultState = "Normal";
    s.setActive(false);
    if (parts.menu) {
        parts.menu->settingsMenu = &s;
        parts.menu->languagesMenu = parts.languagesMenu;
        parts.menu->infoMenu = parts.infoMenu;
    }
    return &s;
}

}  // namespace

void buildSettingsMenu(MainSceneParts& parts) {
    SceneObject* panel = parts.settingsMenu;
    if (!panel) panel = parts.settingsMenu = makePanel(parts);
    if (!panel) {
        Log::write("settings: no menu canvas; the settings menu is not built");
        return;
    }
    SettingsBuilder b{parts, *panel, parts.menu};
    SettingsMenuScript& script = b.mainPanel();
    b.languageList(script);
    b.infoPanel();
    if (parts.menu) script.storyView = parts.menu->gameMenu;
    parts.settings = &script;
}

}  // namespace game
