/*
 * Channels forward sound commands to one replaceable backend, keyed by a channel number. Whether a
 * clip is still playing is worked out here from game time and clip length, so the answer is the
 * same with the silent default backend.
 */
#include "platform/audio_channel.h"

#include "platform/time.h"

namespace platform {
namespace {

class SilentBackend : public AudioBackend {
  public:
    void play(int, const AudioClip&, bool, float, bool) override {}
    void stop(int) override {}
    void setMuted(int, bool) override {}
    void playOneShot(int, const AudioClip&, float, bool) override {}
};

std::unique_ptr<AudioBackend>& backendSlot() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<SilentBackend>();
    return b;
}

int nextChannelId = 1;

}  // namespace

AudioBackend& AudioBackend::current() {
    return *backendSlot();
}

void AudioBackend::install(std::unique_ptr<AudioBackend> backend) {
    // Null brings back the silent backend, so current() still has an object to return.
    backendSlot() = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

AudioChannel::AudioChannel(const AudioChannel& o)
    : ComponentOf<AudioChannel>(o), loop(o.loop), volume(o.volume), clip_(o.clip_), mute_(o.mute_) {}

int AudioChannel::id() const {
    // Zero means no number yet; the first use takes one.
    if (!id_) id_ = nextChannelId++;
    return id_;
}

void AudioChannel::setClip(AudioClipRef clip) {
    // Setting the same clip again leaves playback running.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioChannel::setMute(bool m) {
    if (mute_ == m) return;
    mute_ = m;
    AudioBackend::current().setMuted(id(), m);
}

void AudioChannel::play() {
    if (!clip_) {
        stop();
        return;
    }
    playing_ = true;
    startedAt_ = Time::time();
    AudioBackend::current().play(id(), *clip_, loop, volume, mute_);
}

void AudioChannel::stop() {
    if (playing_) AudioBackend::current().stop(id());
    playing_ = false;
}

bool AudioChannel::isPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop) return true;
    // A 2-second clip started at 10 counts as playing until 12; with length zero or less, until
    // stop().
    return clip_->length <= 0 || Time::time() - startedAt_ < clip_->length;
}

void AudioChannel::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) return;
    lastOneShot_ = clip;
    // One-shots leave playing_ alone, so isPlaying() ignores them.
    ++oneShots_;
    AudioBackend::current().playOneShot(id(), *clip, volume * volumeScale, mute_);
}

void AudioChannel::onDisable() {
    stop();
}
void AudioChannel::onDestroy() {
    stop();
}

}  // namespace platform
