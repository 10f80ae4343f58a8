#include "stage/ref_script.h"
#include "story/character_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

CharacterScript* RefScript::GetCharScript(std::string character) { return {}; }
platform::Vec3 RefScript::GetChar(std::string character) { return {}; }
platform::SpriteRef RefScript::GetCharSmsIcon(std::string key) { return {}; }
void RefScript::SwapNameset(std::string lng) {}
std::string RefScript::ReplaceArabicNames(std::string text, std::string name) { return {}; }
void RefScript::ActivateItem(std::string s) {}
void RefScript::DoChange() {}
void RefScript::DeactivateAll() {}
void RefScript::DeactivateCharacters() {}
void RefScript::ResetAllCharsClothes() {}
void RefScript::EquipAltClothes() {}
void RefScript::PositionCharactersAndEnableIt(platform::SceneObject* character) {}
void RefScript::FocusCamera(std::string charName) {}
platform::Routine RefScript::FocusOn(platform::Vec3 _position) { co_return; }
void RefScript::CenterCamera() {}
std::vector<platform::SceneObject*> RefScript::characters() const { return {}; }
void RefScript::onCreate() {}
const platform::OperationTable* RefScript::operations() const { return {}; }
void RefScript::visitRefs(platform::RefVisitor& v) {}
void RefScript::MyDelegate::operator()() const {}
