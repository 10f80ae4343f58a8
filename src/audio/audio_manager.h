#pragma once
// The audio manager: the single owner of the game's sound. Place music on the music
// channel, temporary music over it (the change room's, suspense) with one remembered clip
// to restore, ringing cues on their own channel, clicks and page flips on the effects
// channel, mute and enable. One instance lives for the whole run; a second one destroys
// itself.

#include <string>
#include <vector>

#include "platform/audio_channel.h"
#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"

namespace audio {

class AudioManager : public platform::ComponentOf<AudioManager> {
  public:
    static inline platform::Ref<AudioManager> Instance;
    platform::Ref<platform::AudioChannel> musicAsrc;
    platform::Ref<platform::AudioChannel> effectsAsrc;
    platform::Ref<platform::AudioChannel> ringingAsrc;
    platform::AudioClipRef clickSound, textClickSound, mainMenuAudio, changeroomBgMusic;
    platform::AudioClipRef schoolyardAudio, carAudio, partyAudio, campAudio, lakenAudio, busAudio, bus2Audio,
        broomAudio, bus1Audio, lakenigAudio, campnigAudio, campdayAudio, woodsAudio, BATHROOMAudio,
        COTTAGE2Audio;
    platform::AudioClipRef outgoingSound, ringingSound, schoolRingSound, knockingSound, suspensfulAudio;
    std::vector<platform::AudioClipRef> flipSnds;

    void PlayMainMenuMusic();
    void PlaySchoolyardMusic();
    void PlayCarMusic();
    void PlayPartyMusic();
    void PlayCampMusic();
    void PlayLakeNMusic();
    void PlayBusMusic();
    void PlayBus2Music();
    void PlayBroomMusic();
    void PlayBus1Music();
    void PlayLakeNigMusic();
    void PlayCampNigMusic();
    void PlayCampDayMusic();
    void PlayWoodsMusic();
    void PlayBATHROOMMusic();
    void PlayCOTTAGE2Music();

    void PlayChangeroomBgMusic();
    void StopChangeroomBgMusic();
    void PlaySuspensfulMusic();
    void StopSuspensfulMusic();

    void PlayRingingSound();
    void PlayOutgoingSound();
    void PlaySchoolRingSound();
    void PlayKnockingSound();
    void StopRinging();

    void PlayClickSound();
    void PlayTextClickSound();
    void PlayPageFlipSounds();

    void MuteAudio();
    void EnableAudio();

    bool audioOn() const { return isAudioOn; }
    const platform::AudioClipRef& rememberedClip() const { return tmpAudioClipRef; }

    void onCreate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override {
        v(musicAsrc);
        v(effectsAsrc);
        v(ringingAsrc);
    }

  private:
    void playPlaceMusic(const platform::AudioClipRef& clip);
    void playTemporaryMusic(const platform::AudioClipRef& clip);
    void restoreMusic();
    void playRinging(const platform::AudioClipRef& clip);
    void playEffect(const platform::AudioClipRef& clip);

    bool isAudioOn = false;
    platform::AudioClipRef tmpAudioClipRef;
};

}  // namespace audio
