// The SDL_mixer backend with SDL's dummy audio driver (no sound card): which mixer channel
// plays what, at what volume.

#include "frontend/mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/log_capture.h"

using frontend::MixerAudioBackend;
using platform::AudioClip;

namespace {

// A WAV of two seconds of a quiet tone: long enough to still play while the test looks.
std::string writeWav() {
    auto file = (std::filesystem::path(::testing::TempDir()) / "frontend-tone.wav").string();
    // 22050 samples a second for 2 seconds give n = 44100 mono samples, or 88200 bytes at two
    // bytes each.
    const int rate = 22050, seconds = 2, n = rate * seconds;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(n * 2);
    // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz at 22050
    // samples a second.
    for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 800 : -800));
    return file;
}

}  // namespace

TEST(MixerAudio, ChannelsMuteAndOneShots) {
    // SDL reads this variable when audio is initialised, so it has to be set before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    auto mixer = MixerAudioBackend::open();
    if (!mixer) GTEST_SKIP() << "no audio even with the dummy driver";
    AudioClip tone{"tone", writeWav(), 2};

    // SDL_mixer volumes run from 0 to 128, so 0.5 is expected to read back as 64.
    mixer->play(1, tone, true, 0.5f, false);
    EXPECT_TRUE(mixer->mixerPlaying(1));
    EXPECT_EQ(mixer->mixerVolume(1), 64);
    mixer->setMuted(1, true);
    EXPECT_EQ(mixer->mixerVolume(1), 0) << "mute is a volume of 0";
    EXPECT_TRUE(mixer->mixerPlaying(1)) << "a muted channel keeps going";
    mixer->setMuted(1, false);
    EXPECT_EQ(mixer->mixerVolume(1), 64);

    mixer->playOneShot(1, tone, 1.f, false);
    mixer->playOneShot(1, tone, 1.f, false);
    EXPECT_EQ(mixer->oneShotsPlaying(1), 2) << "one-shots take free channels of their own";
    EXPECT_TRUE(mixer->mixerPlaying(1)) << "and leave the channel's clip playing";
    // Stopping the id must end its looping clip and both one-shots started under it, as the next
    // two checks show.
    mixer->stop(1);
    EXPECT_FALSE(mixer->mixerPlaying(1));
    EXPECT_EQ(mixer->oneShotsPlaying(1), 0);

    // More channels than the mixer reserves: the newest still plays.
    for (int id = 10; id < 10 + 2 * MixerAudioBackend::kReservedChannels; ++id)
        mixer->play(id, tone, true, 1, false);
    EXPECT_TRUE(mixer->mixerPlaying(10 + 2 * MixerAudioBackend::kReservedChannels - 1));

    AudioClip broken{"Sounds/Broken", "/no/such/sound.ogg", 0};
    // Both ways of playing meet the same unreadable file, so there are two failures but only one
    // report is allowed.
    mixer->play(2, broken, false, 1, false);
    mixer->playOneShot(2, broken, 1, false);
    EXPECT_FALSE(mixer->mixerPlaying(2));
    // The first captured line is looked up and its occurrences counted; the empty check keeps
    // front() away from an empty list.
    EXPECT_EQ(log.count(log.lines().empty() ? "" : log.lines().front()), 1)
        << "a broken clip is reported once";
    EXPECT_TRUE(log.containsSubstring("could not load sound Sounds/Broken"));
    mixer.reset();
    // Cleared after the backend is gone, so later tests in this process don't inherit the dummy
    // driver.
    unsetenv("SDL_AUDIODRIVER");
}
