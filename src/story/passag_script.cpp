#include "story/passag_script.h"
#include "story/character_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void PassagScript::Init(bool hasSms, bool hasCall, std::string callTag, bool isThinking, int suspenseMusic) {}
void PassagScript::SelectOption0() {}
void PassagScript::SelectOption1() {}
void PassagScript::SelectOption2() {}
void PassagScript::ActivateItems() {}
void PassagScript::StopTalking() {}
platform::Routine PassagScript::AnimateText() { co_return; }
platform::Routine PassagScript::AnimateTextArabic() { co_return; }
void PassagScript::IncomingCall() {}
void PassagScript::OutgoingCall() {}
void PassagScript::SchoolRing() {}
void PassagScript::Knocking() {}
void PassagScript::StopRinging() {}
void PassagScript::SuspensfulMusic() {}
void PassagScript::StopSuspensfulMusic() {}
CharacterScript* PassagScript::speaker() const { return {}; }
void PassagScript::onCreate() {}
void PassagScript::onEnable() {}
void PassagScript::onUpdate() {}
void PassagScript::onDisable() {}
const platform::OperationTable* PassagScript::operations() const { return {}; }
void PassagScript::visitRefs(platform::RefVisitor& v) {}
