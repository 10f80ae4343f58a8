#include "audio/changeroom_sound_control.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void ChangeroomSoundControl::onEnable() {}
void ChangeroomSoundControl::onDisable() {}
