#include "localisation/settings_menu_script.h"

#include "audio/audio_manager.h"
#include "host/host_bridge.h"
#include "localisation/text_manager.h"
#include "model/language.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/log.h"
#include "platform/system.h"

namespace localisation {

using audio::AudioManager;
using host::HostBridge;

namespace {

bool soundOff() {
    return model::progress().soundOff();
}

void show(const platform::Ref<platform::Image>& image, const platform::SpriteRef& sprite) {
    if (platform::Image* i = image.get()) i->sprite = sprite;
}

// A host call whose failure only costs that one request.
bool callHost(const std::string& method) {
    if (!HostBridge::HasHost()) return false;
    try {
        HostBridge::Call(method, "");
        return true;
    } catch (const platform::HostCallError& e) {
        platform::Log::write(method + " failed: " + e.what());
        return false;
    }
}

}  // namespace

void SettingsMenuScript::onCreate() {
    followLanguage();
}

// The marker of the language in force, in the order of the language list.
void SettingsMenuScript::followLanguage() {
    model::Language::follow(*this, [this](const std::string& code) {
        const auto& codes = TextManager::LanguageCodes();
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) SwitchLngIcon(static_cast<int>(i));
    });
}

bool SettingsMenuScript::inStory() const {
    return storyView && storyView->activeSelf();
}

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
    model::Progress progress = model::progress();
    AudioManager* audio = AudioManager::Instance.get();
    if (progress.soundOff()) {
        progress.setSoundOff(false);
        if (audio) {
            audio->EnableAudio();
            // A game started with sound off never put the main menu's music on the channel
            // (music calls are ignored while sound is off): on the menus, bring it now.
            if (!inStory()) audio->PlayMainMenuMusic();
        }
        show(musicImage, musicOnSprite);
        show(dropDownSoundRend, dropDownOnS);
    } else {
        progress.setSoundOff(true);
        if (audio) audio->MuteAudio();
        show(dropDownSoundRend, dropDownOffS);
        show(musicImage, musicOffSprite);
    }
    if (!audio) platform::Log::write("SettingsMenuScript: no audio manager to follow the music setting");
}

void SettingsMenuScript::SwitchLngIcon(int id) {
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
    if (callHost("Rate")) model::progress().setRated();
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
    v(storyView);
}

}  // namespace localisation
