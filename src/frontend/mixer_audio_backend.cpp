/*
 * Maps the game's numbered audio channels onto SDL_mixer channels. Mixer channels 0 to 15 carry
 * each channel's own clip and 16 to 31 carry one-shots; owner_ records whose sound each one holds
 * and is what lets stopping or muting find them all. A clip passes through the chunk cache, is
 * given a mixer channel, gets its volume set and then starts. Channel id 0 marks a free mixer
 * channel in owner_, so callers need nonzero ids.
 */
#include "frontend/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace frontend {

// Each failure undoes the steps before it in reverse, so a failed open leaves no audio subsystem
// running.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::Log::write(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        platform::Log::write(std::string("no sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int total = kReservedChannels + kOneShotChannels;
    Mix_AllocateChannels(total);
    Mix_ReserveChannels(kReservedChannels);
    // Tag 1 covers mixer channels 16 to 31, and playOneShot searches by that tag, so a one-shot
    // never takes a reserved channel.
    Mix_GroupChannels(kReservedChannels, total - 1, 1);
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    b->owner_.assign(total, 0);
    b->oneShotVolume_.assign(total, 1.f);
    return b;
}

// Order matters: playback halts before the chunks it reads are freed, and the device closes before
// the libraries shut down. Failed loads sit in the map as nullptr and are skipped.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Turns a 0 to 1 volume into the mixer's 0 to 128, so 0.5 gives 64. Muted, NaN and infinite
// volumes give 0.
int MixerAudioBackend::volumeOf(float volume, bool muted) {
    if (muted || !std::isfinite(volume)) return 0;
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* MixerAudioBackend::chunk(const platform::AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
    if (!c) platform::Log::write("could not load sound " + clip.name + ": " + Mix_GetError());
    // A failure is stored too, so a bad file is tried and logged once, not on each play.
    chunks_[clip.file] = c;
    return c;
}

int MixerAudioBackend::mixerChannelFor(int channel) {
    Owned& o = channels_[channel];
    // A channel keeps its mixer channel between plays until another one takes it over.
    if (o.mixer >= 0 && owner_[o.mixer] == channel) return o.mixer;
    // A free reserved channel, else one whose sound has ended, else the first one (a game
    // with more than kReservedChannels sounding channels at once cuts one short).
    int pick = -1;
    for (int m = 0; m < kReservedChannels && pick < 0; ++m)
        if (owner_[m] == 0) pick = m;
    for (int m = 0; m < kReservedChannels && pick < 0; ++m)
        if (!Mix_Playing(m)) pick = m;
    if (pick < 0) pick = 0;
    // The previous owner must forget this mixer channel, or its next stop or mute would hit the
    // new owner's sound.
    if (int previous = owner_[pick]; previous != 0 && previous != channel) channels_[previous].mixer = -1;
    Mix_HaltChannel(pick);
    owner_[pick] = channel;
    o.mixer = pick;
    return pick;
}

void MixerAudioBackend::play(int channel, const platform::AudioClip& clip, bool loop, float volume,
                             bool muted) {
    Mix_Chunk* c = chunk(clip);
    int m = mixerChannelFor(channel);
    Owned& o = channels_[channel];
    o.volume = volume;
    o.muted = muted;
    // Needed when the channel kept its mixer channel: the old sound ends even if the new clip
    // could not be loaded.
    Mix_HaltChannel(m);
    if (!c) return;
    Mix_Volume(m, volumeOf(volume, muted));
    if (Mix_PlayChannel(m, c, loop ? -1 : 0) < 0)
        platform::Log::write("could not play " + clip.name + ": " + Mix_GetError());
}

// The reserved channel stays assigned for the next play, while stopped one-shots give up their
// owner.
void MixerAudioBackend::stop(int channel) {
    auto it = channels_.find(channel);
    if (it != channels_.end() && it->second.mixer >= 0) Mix_HaltChannel(it->second.mixer);
    for (int m = kReservedChannels; m < static_cast<int>(owner_.size()); ++m)
        if (owner_[m] == channel) {
            Mix_HaltChannel(m);
            owner_[m] = 0;
        }
}

// Volumes are remembered apart from the mute, so unmuting a sound of volume 0.5 restores 64.
void MixerAudioBackend::setMuted(int channel, bool muted) {
    Owned& o = channels_[channel];
    o.muted = muted;
    if (o.mixer >= 0) Mix_Volume(o.mixer, volumeOf(o.volume, muted));
    for (int m = kReservedChannels; m < static_cast<int>(owner_.size()); ++m)
        if (owner_[m] == channel) Mix_Volume(m, volumeOf(oneShotVolume_[m], muted));
}

void MixerAudioBackend::playOneShot(int channel, const platform::AudioClip& clip, float volume, bool muted) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int m = Mix_GroupAvailable(1);
    // With all 16 one-shot channels busy, the one playing longest is cut off for the new sound.
    if (m < 0) m = Mix_GroupOldest(1);
    if (m < 0) return;
    Mix_HaltChannel(m);
    owner_[m] = channel;
    oneShotVolume_[m] = volume;
    Mix_Volume(m, volumeOf(volume, muted));
    if (Mix_PlayChannel(m, c, 0) < 0)
        platform::Log::write("could not play " + clip.name + ": " + Mix_GetError());
}

bool MixerAudioBackend::mixerPlaying(int channel) const {
    auto it = channels_.find(channel);
    return it != channels_.end() && it->second.mixer >= 0 && Mix_Playing(it->second.mixer);
}

int MixerAudioBackend::mixerVolume(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end() || it->second.mixer < 0) return -1;
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    return Mix_Volume(it->second.mixer, -1);
}

int MixerAudioBackend::oneShotsPlaying(int channel) const {
    int n = 0;
    // owner_ still names the channel after a one-shot ends, so whether it is playing must be
    // checked as well.
    for (int m = kReservedChannels; m < static_cast<int>(owner_.size()); ++m)
        if (owner_[m] == channel && Mix_Playing(m)) ++n;
    return n;
}

}  // namespace frontend
