#pragma once
// Audio channels: a component that plays one clip at a time (looping or not) plus one-shot
// sounds over it, with a mute flag. Replacing a channel's clip stops it. The channel keeps
// its own playing state, so the silent backend of headless runs and the real mixer in the
// window answer isPlaying() alike.

#include <memory>

#include "platform/audio_clip.h"
#include "platform/component.h"

namespace platform {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play(int channel, const AudioClip& clip, bool loop, float volume, bool muted) = 0;
    virtual void stop(int channel) = 0;
    virtual void setMuted(int channel, bool muted) = 0;
    virtual void playOneShot(int channel, const AudioClip& clip, float volume, bool muted) = 0;

    // The backend in use (silent until the window installs the mixer).
    static AudioBackend& current();
    static void install(std::unique_ptr<AudioBackend> backend);
};

class AudioChannel : public ComponentOf<AudioChannel> {
  public:
    AudioChannel() = default;
    AudioChannel(const AudioChannel& o);

    const AudioClipRef& clip() const { return clip_; }
    // A different clip stops the channel.
    void setClip(AudioClipRef clip);
    bool loop = false;
    float volume = 1.f;
    bool mute() const { return mute_; }
    void setMute(bool m);

    void play();  // from the beginning
    void stop();
    bool isPlaying() const;
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.f);

    // What was last played as a one-shot (tests).
    const AudioClipRef& lastOneShot() const { return lastOneShot_; }
    int oneShotCount() const { return oneShots_; }

    void onDisable() override;
    void onDestroy() override;

  private:
    int id() const;
    AudioClipRef clip_;
    AudioClipRef lastOneShot_;
    int oneShots_ = 0;
    bool mute_ = false;
    bool playing_ = false;
    double startedAt_ = 0;
    mutable int id_ = 0;
};

}  // namespace platform
