#pragma once
// The audio channels of the game played through SDL_mixer. Every clip is decoded once into
// a chunk and kept. Each AudioChannel gets a mixer channel of its own from a reserved pool
// (its clip, looping or not); one-shots play on the first free channel of a second pool,
// remembered as belonging to their AudioChannel so that muting or stopping that channel
// reaches them too. Muting sets the volume to 0 and keeps the sound running, so unmuting
// carries on where the sound is.
//
// Headless runs never open audio: the engine's silent backend stays installed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_channel.h"

struct Mix_Chunk;

namespace frontend {

class MixerAudioBackend : public platform::AudioBackend {
  public:
    // Opens the audio device; nullptr, with a log line, when there is none.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void play(int channel, const platform::AudioClip& clip, bool loop, float volume, bool muted) override;
    void stop(int channel) override;
    void setMuted(int channel, bool muted) override;
    void playOneShot(int channel, const platform::AudioClip& clip, float volume, bool muted) override;

    // What the mixer is doing for an AudioChannel (tests).
    bool mixerPlaying(int channel) const;
    int mixerVolume(int channel) const;  // 0..128, -1 when the channel has no mixer channel
    int oneShotsPlaying(int channel) const;

    static constexpr int kReservedChannels = 16;
    static constexpr int kOneShotChannels = 16;

  private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunk(const platform::AudioClip& clip);
    int mixerChannelFor(int channel);
    static int volumeOf(float volume, bool muted);

    struct Owned {
        int mixer = -1;
        float volume = 1;
        bool muted = false;
    };
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr when it cannot be decoded
    std::map<int, Owned> channels_;             // AudioChannel id -> its mixer channel
    std::vector<int> owner_;                    // mixer channel -> AudioChannel id (0: none)
    std::vector<float> oneShotVolume_;          // volume of each one-shot channel's sound
};

}  // namespace frontend
