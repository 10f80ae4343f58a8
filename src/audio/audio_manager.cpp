#include "audio/audio_manager.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void AudioManager::PlayMainMenuMusic() {}
void AudioManager::PlaySchoolyardMusic() {}
void AudioManager::PlayCarMusic() {}
void AudioManager::PlayPartyMusic() {}
void AudioManager::PlayCampMusic() {}
void AudioManager::PlayLakeNMusic() {}
void AudioManager::PlayBusMusic() {}
void AudioManager::PlayBus2Music() {}
void AudioManager::PlayBroomMusic() {}
void AudioManager::PlayBus1Music() {}
void AudioManager::PlayLakeNigMusic() {}
void AudioManager::PlayCampNigMusic() {}
void AudioManager::PlayCampDayMusic() {}
void AudioManager::PlayWoodsMusic() {}
void AudioManager::PlayBATHROOMMusic() {}
void AudioManager::PlayCOTTAGE2Music() {}
void AudioManager::PlayChangeroomBgMusic() {}
void AudioManager::StopChangeroomBgMusic() {}
void AudioManager::PlaySuspensfulMusic() {}
void AudioManager::StopSuspensfulMusic() {}
void AudioManager::PlayRingingSound() {}
void AudioManager::PlayOutgoingSound() {}
void AudioManager::PlaySchoolRingSound() {}
void AudioManager::PlayKnockingSound() {}
void AudioManager::StopRinging() {}
void AudioManager::PlayClickSound() {}
void AudioManager::PlayTextClickSound() {}
void AudioManager::PlayPageFlipSounds() {}
void AudioManager::MuteAudio() {}
void AudioManager::EnableAudio() {}
void AudioManager::onCreate() {}
const platform::OperationTable* AudioManager::operations() const { return {}; }
