#include "changeroom/game_control.h"
#include "story/character_script.h"
#include "story/passag_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void GameControl::SwapItemTabs(int id) {}
void GameControl::ChangeHair(int id) {}
void GameControl::ChangeLips(int id) {}
void GameControl::ChangeOutfit(int id) {}
void GameControl::ChangeEyes(int id) {}
void GameControl::ApplyChangesToMainChar() {}
void GameControl::SaveLastUsedItem() {}
void GameControl::EquipDefaultClothes() {}
void GameControl::ShowChangeRoom() {}
void GameControl::checkCharacter() {}
void GameControl::HideChangeRoom() {}
void GameControl::ContinueStory() {}
void GameControl::Vibrate() {}
void GameControl::onCreate() {}
void GameControl::onStart() {}
void GameControl::onEnable() {}
const platform::OperationTable* GameControl::operations() const { return {}; }
void GameControl::visitRefs(platform::RefVisitor& v) {}
