// The audio manager: place music, temporary music with its one remembered clip, ringing,
// clicks, mute and enable, and the one manager that survives scene loads.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "audio/changeroom_sound_control.h"
#include "game/main_scene_parts.h"
#include "platform/audio_channel.h"
#include "platform/scene.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using namespace platform;

namespace {

// Counts how often the mixer was told to start each channel, so a test can tell a restart
// from music that goes on.
class CountingBackend : public AudioBackend {
  public:
    // Points at the fixture's map, keyed by channel number; the map must outlive the backend.
    std::map<int, int>* starts;
    explicit CountingBackend(std::map<int, int>* s) : starts(s) {}
    // Only channel starts are counted. One-shots go through playOneShot, so clicks and page flips
    // never change the totals.
    void play(int channel, const AudioClip&, bool, float, bool) override { ++(*starts)[channel]; }
    void stop(int) override {}
    void setMuted(int, bool) override {}
    void playOneShot(int, const AudioClip&, float, bool) override {}
};

// A clip with a name and a length but no sound data. Each call makes a new object and the tests
// compare the references, so every clip is distinct.
AudioClipRef clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = 10;
    return c;
}

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed before the app and its channels exist, so that no start goes uncounted.
        AudioBackend::install(std::make_unique<CountingBackend>(&starts));
        app = makeTestApp();
        auto& o = app->scene().createRoot("AudioManager");
        music = &o.add<AudioChannel>();
        music->loop = true;
        effects = &o.add<AudioChannel>();
        ringing = &o.add<AudioChannel>();
        ringing->loop = true;
        audio = &o.add<AudioManager>();
        audio->musicAsrc = music;
        audio->effectsAsrc = effects;
        audio->ringingAsrc = ringing;
        audio->campAudio = camp;
        audio->busAudio = bus;
        audio->changeroomBgMusic = changeroom;
        audio->suspensfulAudio = suspense;
        audio->ringingSound = ring;
        audio->knockingSound = knock;
        audio->clickSound = click;
        audio->flipSnds = {flip};
    }
    void TearDown() override {
        // The app goes first, so its channels still have the counting backend while they are
        // destroyed; then the backend goes, before the map it points at.
        app.reset();
        AudioBackend::install(nullptr);
    }
    std::map<int, int> starts;
    std::unique_ptr<Application> app;
    AudioChannel *music = nullptr, *effects = nullptr, *ringing = nullptr;
    AudioManager* audio = nullptr;
    AudioClipRef camp = clip("camp"), bus = clip("bus"), changeroom = clip("changeroom"),
                 suspense = clip("suspense"), ring = clip("ring"), knock = clip("knock"),
                 click = clip("click"), flip = clip("flip");
};

// Sums over all channels, so the tests need not know which number a channel was given.
int totalStarts(const std::map<int, int>& m) {
    int n = 0;
    for (auto& [k, v] : m) n += v;
    return n;
}

}  // namespace

TEST_F(AudioManagerTest, TheFirstManagerIsTheInstance) {
    // No frame has run since SetUp added the manager, so it must have registered itself without
    // waiting for one.
    EXPECT_EQ(AudioManager::Instance.get(), audio);
}

TEST_F(AudioManagerTest, PlaceMusicOfThePlaceAlreadyPlayingDoesNotRestart) {
    // A new manager starts with its sound off, so a test that expects music has to enable it
    // first.
    audio->EnableAudio();
    audio->PlayCampMusic();
    EXPECT_EQ(music->clip(), camp);
    EXPECT_TRUE(music->isPlaying());
    // A restart would leave the clip and isPlaying() looking the same; only the number of starts
    // tells the two apart.
    int before = totalStarts(starts);
    audio->PlayCampMusic();
    EXPECT_EQ(totalStarts(starts), before);
    audio->PlayBusMusic();
    EXPECT_EQ(music->clip(), bus);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(totalStarts(starts), before + 1);
}

TEST_F(AudioManagerTest, NothingPlaysBeforeSoundIsEnabledAndEnablingRestartsTheOldClip) {
    audio->PlayCampMusic();
    audio->PlayRingingSound();
    audio->PlayClickSound();
    // A request made while the sound is off does not even put its clip on the channel, so there is
    // nothing for a later enable to start.
    EXPECT_EQ(music->clip(), nullptr);
    EXPECT_FALSE(ringing->isPlaying());
    EXPECT_EQ(effects->oneShotCount(), 0);

    audio->EnableAudio();
    audio->PlayCampMusic();
    audio->MuteAudio();
    audio->PlayBusMusic();  // while muted: the clip stays
    EXPECT_EQ(music->clip(), camp);
    EXPECT_FALSE(music->isPlaying());
    audio->EnableAudio();
    // Enabling starts the clip still on the channel, which is the camp's; the bus music asked for
    // while muted was dropped, not queued.
    EXPECT_EQ(music->clip(), camp);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, MuteStopsMusicAndRingingAndMutesEffectsAndRinging) {
    audio->EnableAudio();
    audio->PlayCampMusic();
    audio->PlayRingingSound();
    audio->MuteAudio();
    EXPECT_FALSE(audio->audioOn());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(music->mute());  // stopped, not muted
    EXPECT_TRUE(effects->mute());
    EXPECT_FALSE(ringing->isPlaying());
    EXPECT_TRUE(ringing->mute());
    // Page flips do not look at the switch; they land on the muted effects channel.
    audio->PlayPageFlipSounds();
    EXPECT_EQ(effects->lastOneShot(), flip);
    audio->PlayClickSound();
    // The one shot counted is the page flip. The click does check the switch, so it adds nothing
    // while muted.
    EXPECT_EQ(effects->oneShotCount(), 1);

    audio->EnableAudio();
    EXPECT_FALSE(effects->mute());
    EXPECT_FALSE(ringing->mute());
    audio->PlayClickSound();
    EXPECT_EQ(effects->lastOneShot(), click);
}

// Nothing to bring back: the place music goes on (emptying the channel here left the
// main menu silent after the change room's panel was switched off at start).
TEST_F(AudioManagerTest, RestoreBeforeAnyTemporaryMusicLeavesTheMusicPlaying) {
    audio->EnableAudio();
    audio->PlayCampMusic();
    int before = totalStarts(starts);
    // Both stops come with no remembered clip. They must leave the channel alone rather than put
    // the empty clip on it.
    audio->StopChangeroomBgMusic();
    audio->StopSuspensfulMusic();
    EXPECT_EQ(music->clip(), camp);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(totalStarts(starts), before);  // not restarted either
}

TEST_F(AudioManagerTest, TemporaryMusicRemembersOneClipSharedByBoth) {
    audio->EnableAudio();
    audio->PlayCampMusic();
    audio->PlayChangeroomBgMusic();
    EXPECT_EQ(music->clip(), changeroom);
    EXPECT_EQ(audio->rememberedClip(), camp);
    audio->PlayChangeroomBgMusic();  // already on: the remembered clip stays the camp's
    EXPECT_EQ(audio->rememberedClip(), camp);

    // Suspense over the change-room music remembers the change-room music ...
    audio->PlaySuspensfulMusic();
    EXPECT_EQ(music->clip(), suspense);
    EXPECT_EQ(audio->rememberedClip(), changeroom);
    // ... so ending the change room brings back the change-room music, not the camp's.
    audio->StopChangeroomBgMusic();
    EXPECT_EQ(music->clip(), changeroom);
    EXPECT_TRUE(music->isPlaying());
    audio->StopSuspensfulMusic();
    // There is one slot, not a stack. The camp's clip was in it until suspense started and
    // replaced it with the change-room music, so neither stop can bring the camp music back.
    EXPECT_EQ(music->clip(), changeroom);
}

TEST_F(AudioManagerTest, ARingingSoundReplacesTheOneRingingAndRestartsItself) {
    audio->EnableAudio();
    audio->PlayRingingSound();
    int after1 = totalStarts(starts);
    audio->PlayKnockingSound();
    EXPECT_EQ(ringing->clip(), knock);
    EXPECT_TRUE(ringing->isPlaying());
    audio->PlayKnockingSound();  // the same sound starts again from its beginning
    // Two more starts after the first ring: one for the knocking that replaces it and one for the
    // knocking asked for again. Place music behaves differently, as asking for the clip already
    // playing starts nothing.
    EXPECT_EQ(totalStarts(starts), after1 + 2);
    audio->MuteAudio();
    audio->EnableAudio();
    // Ringing must work again after a mute and an enable, and StopRinging must then end it.
    audio->PlayRingingSound();
    audio->StopRinging();
    EXPECT_FALSE(ringing->isPlaying());
}

TEST_F(AudioManagerTest, MissingChannelsAndEmptyFlipListChangeNothing) {
    LogCapture log;
    audio->flipSnds.clear();
    audio->PlayPageFlipSounds();
    EXPECT_TRUE(log.contains("AudioManager: no page-flip sounds to play"));
    // With all three channels gone, each call below has to return without using one. Reaching the
    // end is most of the test.
    audio->musicAsrc = nullptr;
    audio->ringingAsrc = nullptr;
    audio->effectsAsrc = nullptr;
    audio->EnableAudio();
    audio->PlayCampMusic();
    audio->PlaySuspensfulMusic();
    audio->StopSuspensfulMusic();
    audio->PlayRingingSound();
    audio->StopRinging();
    audio->PlayClickSound();
    audio->MuteAudio();
    // The on/off state belongs to the manager, not to a channel, so it still changes when there
    // are none.
    EXPECT_FALSE(audio->audioOn());
}

TEST_F(AudioManagerTest, ChangeRoomPanelPutsItsMusicOverThePlaceMusicWhileItShows) {
    audio->EnableAudio();
    audio->PlayBusMusic();
    auto& panel = app->scene().createRoot("ChangeRoom");
    // Switched off before the component is added, so that the later setActive(true) is what starts
    // the change-room music.
    panel.setActive(false);
    panel.add<ChangeroomSoundControl>();
    panel.setActive(true);
    EXPECT_EQ(music->clip(), changeroom);
    panel.setActive(false);
    // The panel's hiding restores the remembered clip, here the bus music that was playing when it
    // showed. No frame runs in between, so the change comes with the switch itself.
    EXPECT_EQ(music->clip(), bus);
    EXPECT_TRUE(music->isPlaying());
}

TEST(AudioManagerScenes, OneManagerServesTheWholeRunAndLaterCopiesRemoveThemselves) {
    auto app = makeTestApp();
    // Both scenes use this builder, so loading the second one brings a second manager into a run
    // that already has one.
    auto build = [](std::vector<std::unique_ptr<SceneObject>>& roots) {
        MainSceneParts parts;
        parts.roots = &roots;
        buildAudio(parts);
        roots.push_back(std::make_unique<SceneObject>("Other"));
    };
    app->registerScene("A", build);
    app->registerScene("B", build);
    app->loadScene("A");
    AudioManager* first = AudioManager::Instance.get();
    // Asserted rather than expected, because the lines below use the pointer.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->musicAsrc.get(), nullptr);
    EXPECT_NE(first->mainMenuAudio, nullptr) << "the clips come from the resources";
    EXPECT_EQ(first->flipSnds.size(), 3u);

    app->loadScene("B");
    // Gives the second manager a frame to be gone before the managers are counted.
    app->runFrames(1);
    // The address is compared, so a new manager that took over the role would fail here even
    // though the count would still be one.
    EXPECT_EQ(AudioManager::Instance.get(), first);
    int managers = 0;
    app->scene().visit([&](SceneObject& o) {
        if (o.get<AudioManager>()) ++managers;
        return true;
    });
    EXPECT_EQ(managers, 1);
    // The copy that removes itself must not take the scene's other roots with it.
    EXPECT_NE(app->scene().findAny("Other"), nullptr);
}
