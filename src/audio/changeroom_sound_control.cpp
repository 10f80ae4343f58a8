/*
 * Ties the change-room music to this component being enabled or disabled; without an audio manager
 * both handlers do nothing.
 */
#include "audio/changeroom_sound_control.h"

#include "audio/audio_manager.h"

namespace audio {

void ChangeroomSoundControl::onEnable() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayChangeroomBgMusic();
}

void ChangeroomSoundControl::onDisable() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->StopChangeroomBgMusic();
}

}  // namespace audio
