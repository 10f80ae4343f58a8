#include "audio/audio_manager.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/static_state.h"

using platform::AudioChannel;
using platform::AudioClipRef;

namespace {
platform::StaticState::Registration reset([] { AudioManager::Instance.reset(); });
}  // namespace

// ---- place music ----
// Every place keeps its music going when the same place comes again: the clip is only
// replaced (which stops the channel) when it differs, and the channel is started then.

void AudioManager::playPlaceMusic(const AudioClipRef& clip) {
    if (!isAudioOn) return;
    AudioChannel* music = musicAsrc.get();
    if (!music) return;
    if (music->clip() == clip) return;
    music->setClip(clip);
    if (!music->isPlaying()) music->play();
}

void AudioManager::PlayMainMenuMusic() {
    playPlaceMusic(mainMenuAudio);
}
void AudioManager::PlaySchoolyardMusic() {
    playPlaceMusic(schoolyardAudio);
}
void AudioManager::PlayCarMusic() {
    playPlaceMusic(carAudio);
}
void AudioManager::PlayPartyMusic() {
    playPlaceMusic(partyAudio);
}
void AudioManager::PlayCampMusic() {
    playPlaceMusic(campAudio);
}
void AudioManager::PlayLakeNMusic() {
    playPlaceMusic(lakenAudio);
}
void AudioManager::PlayBusMusic() {
    playPlaceMusic(busAudio);
}
void AudioManager::PlayBus2Music() {
    playPlaceMusic(bus2Audio);
}
void AudioManager::PlayBroomMusic() {
    playPlaceMusic(broomAudio);
}
void AudioManager::PlayBus1Music() {
    playPlaceMusic(bus1Audio);
}
void AudioManager::PlayLakeNigMusic() {
    playPlaceMusic(lakenigAudio);
}
void AudioManager::PlayCampNigMusic() {
    playPlaceMusic(campnigAudio);
}
void AudioManager::PlayCampDayMusic() {
    playPlaceMusic(campdayAudio);
}
void AudioManager::PlayWoodsMusic() {
    playPlaceMusic(woodsAudio);
}
void AudioManager::PlayBATHROOMMusic() {
    playPlaceMusic(BATHROOMAudio);
}
void AudioManager::PlayCOTTAGE2Music() {
    playPlaceMusic(COTTAGE2Audio);
}

// ---- temporary music ----
// The change room's music and the suspense music share one remembered clip: suspense
// started over the change-room music remembers the change-room music, not the place's.

void AudioManager::playTemporaryMusic(const AudioClipRef& clip) {
    if (!isAudioOn) return;
    AudioChannel* music = musicAsrc.get();
    if (!music) return;
    if (music->clip() == clip) return;
    tmpAudioClipRef = music->clip();
    music->setClip(clip);
    if (!music->isPlaying()) music->play();
}

// Before any temporary music nothing is remembered, and a restore leaves the music as it
// is: the change room's panel is switched off at the scene's start (its sound control then
// restores), and emptying the channel there left the main menu silent, a later toggle of
// the sound included.
void AudioManager::restoreMusic() {
    if (!isAudioOn) return;
    AudioChannel* music = musicAsrc.get();
    if (!music) return;
    if (!tmpAudioClipRef) return;
    if (music->clip() == tmpAudioClipRef) return;
    music->setClip(tmpAudioClipRef);
    if (!music->isPlaying()) music->play();
}

void AudioManager::PlayChangeroomBgMusic() {
    playTemporaryMusic(changeroomBgMusic);
}
void AudioManager::StopChangeroomBgMusic() {
    restoreMusic();
}
void AudioManager::PlaySuspensfulMusic() {
    playTemporaryMusic(suspensfulAudio);
}
void AudioManager::StopSuspensfulMusic() {
    restoreMusic();
}

// ---- ringing ----

void AudioManager::playRinging(const AudioClipRef& clip) {
    if (!isAudioOn) return;
    AudioChannel* ringing = ringingAsrc.get();
    if (!ringing) return;
    ringing->setClip(clip);
    ringing->play();  // from the beginning, also when the same sound is ringing
}

void AudioManager::PlayRingingSound() {
    playRinging(ringingSound);
}
void AudioManager::PlayOutgoingSound() {
    playRinging(outgoingSound);
}
void AudioManager::PlaySchoolRingSound() {
    playRinging(schoolRingSound);
}
void AudioManager::PlayKnockingSound() {
    playRinging(knockingSound);
}

void AudioManager::StopRinging() {
    if (AudioChannel* ringing = ringingAsrc.get()) ringing->stop();
}

// ---- effects ----

void AudioManager::playEffect(const AudioClipRef& clip) {
    if (!isAudioOn) return;
    if (AudioChannel* effects = effectsAsrc.get()) effects->playOneShot(clip);
}

void AudioManager::PlayClickSound() {
    playEffect(clickSound);
}
void AudioManager::PlayTextClickSound() {
    playEffect(textClickSound);
}

// Does not look at the sound switch: while sound is off the effects channel is muted.
void AudioManager::PlayPageFlipSounds() {
    if (flipSnds.empty()) {
        platform::Log::write("AudioManager: no page-flip sounds to play");
        return;
    }
    const AudioClipRef& clip = flipSnds[platform::Random::range(0, static_cast<int>(flipSnds.size()))];
    if (AudioChannel* effects = effectsAsrc.get()) effects->playOneShot(clip);
}

// ---- switching ----
// The music channel is stopped, not muted, so that enabling starts it afresh.

void AudioManager::MuteAudio() {
    if (AudioChannel* music = musicAsrc.get()) music->stop();
    if (AudioChannel* effects = effectsAsrc.get()) effects->setMute(true);
    isAudioOn = false;
    if (AudioChannel* ringing = ringingAsrc.get()) {
        ringing->stop();
        ringing->setMute(true);
    }
}

void AudioManager::EnableAudio() {
    if (AudioChannel* effects = effectsAsrc.get()) effects->setMute(false);
    if (AudioChannel* ringing = ringingAsrc.get()) ringing->setMute(false);
    if (AudioChannel* music = musicAsrc.get()) music->play();
    isAudioOn = true;
}

// The first manager serves the whole run; one that comes with a later scene load removes
// its own object at once.
void AudioManager::onCreate() {
    AudioManager* current = Instance.get();
    if (current && current != this) {
        object().destroy();
        return;
    }
    Instance = platform::Ref<AudioManager>(this);
    if (platform::Scene* scene = object().scene()) scene->keepAcrossLoads(object());
}

const platform::OperationTable* AudioManager::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<AudioManager>()
            .add("PlayMainMenuMusic", &AudioManager::PlayMainMenuMusic)
            .add("PlaySchoolyardMusic", &AudioManager::PlaySchoolyardMusic)
            .add("PlayCarMusic", &AudioManager::PlayCarMusic)
            .add("PlayPartyMusic", &AudioManager::PlayPartyMusic)
            .add("PlayCampMusic", &AudioManager::PlayCampMusic)
            .add("PlayLakeNMusic", &AudioManager::PlayLakeNMusic)
            .add("PlayBusMusic", &AudioManager::PlayBusMusic)
            .add("PlayBus2Music", &AudioManager::PlayBus2Music)
            .add("PlayBroomMusic", &AudioManager::PlayBroomMusic)
            .add("PlayBus1Music", &AudioManager::PlayBus1Music)
            .add("PlayLakeNigMusic", &AudioManager::PlayLakeNigMusic)
            .add("PlayCampNigMusic", &AudioManager::PlayCampNigMusic)
            .add("PlayCampDayMusic", &AudioManager::PlayCampDayMusic)
            .add("PlayWoodsMusic", &AudioManager::PlayWoodsMusic)
            .add("PlayBATHROOMMusic", &AudioManager::PlayBATHROOMMusic)
            .add("PlayCOTTAGE2Music", &AudioManager::PlayCOTTAGE2Music)
            .add("PlayChangeroomBgMusic", &AudioManager::PlayChangeroomBgMusic)
            .add("StopChangeroomBgMusic", &AudioManager::StopChangeroomBgMusic)
            .add("PlaySuspensfulMusic", &AudioManager::PlaySuspensfulMusic)
            .add("StopSuspensfulMusic", &AudioManager::StopSuspensfulMusic)
            .add("PlayRingingSound", &AudioManager::PlayRingingSound)
            .add("PlayOutgoingSound", &AudioManager::PlayOutgoingSound)
            .add("PlaySchoolRingSound", &AudioManager::PlaySchoolRingSound)
            .add("PlayKnockingSound", &AudioManager::PlayKnockingSound)
            .add("StopRinging", &AudioManager::StopRinging)
            .add("PlayClickSound", &AudioManager::PlayClickSound)
            .add("PlayTextClickSound", &AudioManager::PlayTextClickSound)
            .add("PlayPageFlipSounds", &AudioManager::PlayPageFlipSounds)
            .add("MuteAudio", &AudioManager::MuteAudio)
            .add("EnableAudio", &AudioManager::EnableAudio)
            .build();
    return &table;
}
