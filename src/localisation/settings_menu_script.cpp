/*
 * Drives the settings menu: flips the sound setting, keeps both sound icons in step with it, moves
 * the language marker and passes rate, share, more games and link requests on to the host or the
 * system. The stored setting decides what shows: the icons are drawn from it at start, and a
 * toggle reads it, writes the opposite and then tells the audio manager. Host requests go through
 * one helper that turns a missing host or a failed call into false, so the handlers need no error
 * handling of their own.
 */
#include "localisation/settings_menu_script.h"

#include "audio/audio_manager.h"
#include "host/host_bridge.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/system.h"

namespace {

// "musicOn" holds non-zero when music and sounds are off (the name says the opposite).
bool soundOff() {
    return platform::settings().getInt("musicOn") != 0;
}

// An unset image reference is skipped, so a menu without one of the icons still works.
void show(const platform::Ref<platform::Image>& image, const platform::SpriteRef& sprite) {
    if (platform::Image* i = image.get()) i->sprite = sprite;
}

// A host call whose failure only costs that one request.
bool callHost(const std::string& method) {
    // True means only that the call returned without a HostCallError. A missing host gives false
    // before anything is called; other exceptions pass through to the caller.
    if (!HostBridge::HasHost()) return false;
    try {
        HostBridge::Call(method, "");
        return true;
    } catch (const platform::HostCallError& e) {
        platform::Log::write(method + " failed: " + e.what());
        return false;
    }
}

// A missing main menu or an unset gameMenu counts as not being in a story, so MusicToggle then
// asks for the main menu's music.
bool inStory() {
    MainMenuScript* menu = MainMenuScript::Instance.get();
    return menu && menu->gameMenu && menu->gameMenu->activeSelf();
}

}  // namespace

void SettingsMenuScript::onEnable() {
    // The language list starts closed each time the menu shows.
    if (platform::SceneObject* list = languagesHolder.get()) list->setActive(false);
}

void SettingsMenuScript::onStart() {
    const bool off = soundOff();
    if (platform::Image* image = musicImage.get())
        platform::Log::write(image->object().name());
    else
        platform::Log::write("SettingsMenuScript: no music button icon");
    show(musicImage, off ? musicOffSprite : musicOnSprite);
    show(dropDownSoundRend, off ? dropDownOffS : dropDownOnS);
}

void SettingsMenuScript::InitDropdownSoundIcons() {
    show(dropDownSoundRend, soundOff() ? dropDownOffS : dropDownOnS);
}

void SettingsMenuScript::MusicToggle() {
    platform::SettingsStore& store = platform::settings();
    AudioManager* audio = AudioManager::Instance.get();
    // Non-zero means sound is off, so this branch turns it on and stores 0; the other branch
    // stores 1. The setting and the icons change even when there is no audio manager.
    if (store.getInt("musicOn") != 0) {
        store.setInt("musicOn", 0);
        if (audio) {
            audio->EnableAudio();
            // A game started with sound off never put the main menu's music on the channel
            // (music calls are ignored while sound is off): on the menus, bring it now.
            if (!inStory()) audio->PlayMainMenuMusic();
        }
        show(musicImage, musicOnSprite);
        show(dropDownSoundRend, dropDownOnS);
    } else {
        store.setInt("musicOn", 1);
        if (audio) audio->MuteAudio();
        show(dropDownSoundRend, dropDownOffS);
        show(musicImage, musicOffSprite);
    }
    if (!audio) platform::Log::write("SettingsMenuScript: no audio manager to follow the music setting");
}

void SettingsMenuScript::SwitchLngIcon(int id) {
    // All markers go off before the range check, so an unknown id leaves none showing. With eleven
    // markers, 0 to 10 are valid and 11 is only logged.
    for (auto& icon : lngIcons)
        if (platform::SceneObject* o = icon.get()) o->setActive(false);
    if (id < 0 || id >= static_cast<int>(lngIcons.size())) {
        platform::Log::write("SettingsMenuScript: no language marker " + std::to_string(id));
        return;
    }
    if (platform::SceneObject* o = lngIcons[static_cast<std::size_t>(id)].get()) o->setActive(true);
}

void SettingsMenuScript::Rate() {
    // Remembered only once the host has taken the player to the store page.
    if (callHost("Rate")) platform::settings().setInt("rated", 1);
}

void SettingsMenuScript::Share() {
    callHost("Share");
}

void SettingsMenuScript::MoreGames() {
    callHost("More");
}

void SettingsMenuScript::OpenPrivacyPolicy() {
    platform::System::openUrl(privacyPolicyAddress);
}

void SettingsMenuScript::OpenUrl(std::string s) {
    platform::System::openUrl(s);
}

const platform::OperationTable* SettingsMenuScript::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<SettingsMenuScript>()
            .add("InitDropdownSoundIcons", &SettingsMenuScript::InitDropdownSoundIcons)
            .add("MusicToggle", &SettingsMenuScript::MusicToggle)
            .add("SwitchLngIcon", &SettingsMenuScript::SwitchLngIcon)
            .add("Rate", &SettingsMenuScript::Rate)
            .add("Share", &SettingsMenuScript::Share)
            .add("MoreGames", &SettingsMenuScript::MoreGames)
            .add("OpenPrivacyPolicy", &SettingsMenuScript::OpenPrivacyPolicy)
            .add("OpenUrl", &SettingsMenuScript::OpenUrl)
            .build();
    return &table;
}

void SettingsMenuScript::visitRefs(platform::RefVisitor& v) {
    v(dropDownSoundRend);
    v(musicImage);
    v(languagesHolder);
    v(lngIcons);
}
