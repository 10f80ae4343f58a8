#include "localisation/settings_menu_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void SettingsMenuScript::InitDropdownSoundIcons() {}
void SettingsMenuScript::MusicToggle() {}
void SettingsMenuScript::SwitchLngIcon(int id) {}
void SettingsMenuScript::Rate() {}
void SettingsMenuScript::Share() {}
void SettingsMenuScript::MoreGames() {}
void SettingsMenuScript::OpenPrivacyPolicy() {}
void SettingsMenuScript::OpenUrl(std::string s) {}
void SettingsMenuScript::onEnable() {}
void SettingsMenuScript::onStart() {}
const platform::OperationTable* SettingsMenuScript::operations() const { return {}; }
void SettingsMenuScript::visitRefs(platform::RefVisitor& v) {}
