#include "story/character_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void CharacterScript::StartTalking(std::string state) {}
void CharacterScript::StopTalking(std::string state) {}
void CharacterScript::onCreate() {}
