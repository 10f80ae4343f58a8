// The settings menu: the music toggle and its two icons, the language markers, the
// language list closing, and the host and address requests.

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "localisation_fixture.h"
#include "platform/system.h"
#include "support/log_capture.h"

using audio::AudioManager;

namespace {

// The stored value runs opposite to its name: musicOn holds 1 once the sound is switched off and 0
// once it is back on. A missing key counts as on, so the first toggle writes 1 and the second 0.
TEST(SettingsMenuMusic, StartsOnThenToggleTwiceReturnsToTheFirstState) {
    LocalisationScene s;
    auto& audioObject = s.app->scene().createRoot("Audio");
    AudioManager& audio = audioObject.add<AudioManager>();
    AudioManager::Instance = &audio;
    LogCapture log;
    s.app->runFrame();                   // the menu's start
    EXPECT_TRUE(log.contains("Music"));  // the music icon's object is named in the log
    EXPECT_EQ(s.musicIcon->sprite, s.on);
    EXPECT_EQ(s.dropDownIcon->sprite, s.dropOn);
    // Showing the menu only reads the setting; the key first appears with a toggle.
    EXPECT_FALSE(s.app->settings().hasKey("musicOn"));

    s.settings->MusicToggle();
    // The default of -1 keeps a missing key distinct from a stored 0 or 1.
    EXPECT_EQ(s.app->settings().getInt("musicOn", -1), 1);
    EXPECT_EQ(s.musicIcon->sprite, s.off);
    EXPECT_EQ(s.dropDownIcon->sprite, s.dropOff);
    EXPECT_FALSE(audio.audioOn());

    s.settings->MusicToggle();
    EXPECT_EQ(s.app->settings().getInt("musicOn", -1), 0);
    EXPECT_EQ(s.musicIcon->sprite, s.on);
    EXPECT_EQ(s.dropDownIcon->sprite, s.dropOn);
    EXPECT_TRUE(audio.audioOn());
}

TEST(SettingsMenuMusic, AStoredSoundOffShowsBothIconsOff) {
    LocalisationScene s;
    s.app->settings().setInt("musicOn", 1);
    // Cleared so that the check below passes only if InitDropdownSoundIcons itself sets the
    // sprite. The other icon is checked after the first frame.
    s.dropDownIcon->sprite = nullptr;
    s.settings->InitDropdownSoundIcons();
    EXPECT_EQ(s.dropDownIcon->sprite, s.dropOff);
    s.app->runFrame();
    EXPECT_EQ(s.musicIcon->sprite, s.off);
    // Without an audio manager the toggle still keeps the setting and the icons.
    s.settings->MusicToggle();
    EXPECT_EQ(s.app->settings().getInt("musicOn", -1), 0);
    EXPECT_EQ(s.musicIcon->sprite, s.on);
}

TEST(SettingsMenuLanguages, SwitchLngIconShowsExactlyOneMarker) {
    LocalisationScene s;
    // Going from 0 to 4 to 10 on one scene also checks that each switch hides the marker shown
    // before it.
    for (int id : {0, 4, 10}) {
        s.settings->SwitchLngIcon(id);
        EXPECT_EQ(s.shownMarker(), id);
    }
    LogCapture log;
    s.settings->SwitchLngIcon(11);
    // An id without a marker still hides the old one: 10 was showing after the loop, and now none
    // is.
    EXPECT_EQ(s.shownMarker(), -1);
    EXPECT_TRUE(log.contains("SettingsMenuScript: no language marker 11"));
}

TEST(SettingsMenuLanguages, TheListClosesEachTimeTheMenuShows) {
    LocalisationScene s;
    s.languages->setActive(true);
    LocalisationScene::reshow(*s.settingsObject);
    EXPECT_FALSE(s.languages->activeSelf());
}

TEST(SettingsMenuHost, RateWithoutAHostStoresNothing) {
    LocalisationScene s;
    s.settings->Rate();
    // The rated flag depends on the host call succeeding, so neither a missing host nor a failing
    // one leaves the key behind.
    EXPECT_FALSE(s.app->settings().hasKey("rated"));
}

TEST(SettingsMenuHost, RateShareAndMoreGamesCallTheHost) {
    LocalisationScene s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    // Taken before the move, since setHost receives ownership and the test still needs to read the
    // recorded calls.
    auto* calls = host.get();
    s.app->setHost(std::move(host));
    s.settings->Rate();
    s.settings->Share();
    s.settings->MoreGames();
    // The list is in call order, and MoreGames reaches the host under the shorter name More.
    EXPECT_EQ(calls->methods(), (std::vector<std::string>{"Rate", "Share", "More"}));
    EXPECT_EQ(calls->lastArgument("Share"), "");
    EXPECT_EQ(s.app->settings().getInt("rated"), 1);
}

TEST(SettingsMenuHost, AFailedRateStoresNothing) {
    LocalisationScene s;
    auto host = std::make_unique<platform::RecordingHostTransport>();
    // Must be set before the move, after which host no longer holds the transport.
    host->failing = {"Rate", "Share"};
    s.app->setHost(std::move(host));
    LogCapture log;
    s.settings->Rate();
    s.settings->Share();
    EXPECT_FALSE(s.app->settings().hasKey("rated"));
    EXPECT_TRUE(log.containsSubstring("Rate failed"));
}

TEST(SettingsMenuAddresses, PrivacyPolicyAndOwnAddresses) {
    LocalisationScene s;
    // The list of opened addresses is static and may already hold entries from other tests, so the
    // checks count from its present size.
    const std::size_t before = platform::System::openedUrls().size();
    s.settings->OpenPrivacyPolicy();
    s.settings->OpenUrl("https://example.org/more");
    s.settings->OpenUrl("file:///etc/passwd");  // only web addresses are opened
    const auto& opened = platform::System::openedUrls();
    // Three requests add two entries. ASSERT stops the test here on a mismatch, before the
    // indexing below could run past the end.
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], "https://example.org/privacy");
    EXPECT_EQ(opened[before + 1], "https://example.org/more");
}

TEST(SettingsMenuOperations, AreBoundByName) {
    LocalisationScene s;
    for (const char* op : {"MusicToggle", "SwitchLngIcon", "Rate", "Share", "MoreGames", "OpenPrivacyPolicy",
                           "OpenUrl", "InitDropdownSoundIcons"})
        EXPECT_TRUE(s.settings->hasOperation(op)) << op;
    // Calling by name must also pass the argument on: marker 3 shows only if the 3 arrives.
    s.settings->call("SwitchLngIcon", 3);
    EXPECT_EQ(s.shownMarker(), 3);
}

}  // namespace
