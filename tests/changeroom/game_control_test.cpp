// The change room: the saved picks at start, picking and continuing, going home, the
// passage after the room, the tabs, the lips names.

#include <gtest/gtest.h>

#include "changeroom/room_fixture.h"
#include "platform/audio_channel.h"
#include "platform/image.h"
#include "platform/settings_store.h"
#include "story/passag_script.h"
#include "support/log_capture.h"

using audio::AudioManager;
using changeroom::GameControl;
using stage::RefScript;
using story::PassagScript;

using namespace platform;

namespace character_art = game::character_art;

namespace {

// A passage object standing for PassagScript.Instance (never active, so it runs nothing).
void currentSpeaker(RoomScene& s, const std::string& speaker) {
    // The scene owns this object, so the speaker set here lasts only as long as the RoomScene
    // passed in; call it after that scene is built and before the step that asks who is speaking.
    SceneObject& o = s.app->scene().createRoot("Passage");
    // Switched off before the script is added, so there is no moment at which an active object
    // carries it.
    o.setActive(false);
    PassagScript& p = o.add<PassagScript>();
    p.charName = speaker;
    PassagScript::Instance = &p;
}

// Checks one rig item by item: outfit and eyes by the name of the sprite drawn, hair and lips by
// which object of the set is switched on. It serves the preview and the stage Duza alike, and
// `who` tells them apart when a check fails.
void expectDressed(const character_art::DuzaRig& rig, int outfit, int hair, int lips, int eyes,
                   const char* who) {
    EXPECT_EQ(RoomScene::bodyOf(rig), "Characters/Duza/outfit" + std::to_string(outfit) + "_body_NORMAL")
        << who;
    // The arm has a renderer of its own, so an outfit change that reached only the body would pass
    // the check above and fail here.
    EXPECT_EQ(RoomScene::spriteName(rig.actor->clothesRends.armRRend.get()),
              "Characters/Duza/outfit" + std::to_string(outfit) + "_armR_NORMAL")
        << who;
    // shown() gives -1 when no style or more than one is on, so this also proves that the style
    // worn before was switched off.
    EXPECT_EQ(RoomScene::shown(rig.hairs), hair) << who;
    EXPECT_EQ(RoomScene::shown(rig.lips), lips) << who;
    // Crossed: the left renderer shows the pair's right eye.
    EXPECT_EQ(RoomScene::spriteName(rig.eyeL), "Characters/Duza/eyes" + std::to_string(eyes) + "_R") << who;
    // For eyes 1 the left renderer must hold eyes1_R and this one eyes1_L.
    EXPECT_EQ(RoomScene::spriteName(rig.eyeR), "Characters/Duza/eyes" + std::to_string(eyes) + "_L") << who;
}

}  // namespace

TEST(ChangeRoom, FirstRunWithAnEmptyStoreDressesInTheFirstOfEverythingWithSoundOn) {
    RoomScene s;
    EXPECT_EQ(GameControl::Instance.get(), s.room);
    EXPECT_FALSE(s.panel().activeSelf()) << "the start closes the room";
    // The sum is only a quick look at the four ids; the two expectDressed calls below pin each
    // item by itself.
    EXPECT_EQ(s.room->outfitID + s.room->hairID + s.room->lipsID + s.room->eyesID, 0);
    expectDressed(s.preview, 0, 0, 0, 0, "preview");
    expectDressed(s.duza, 0, 0, 0, 0, "Duza");
    EXPECT_TRUE(AudioManager::Instance->audioOn());
}

TEST(ChangeRoom, AReturningPlayerIsDressedInTheSavedPicksAndASilencedGameStaysSilent) {
    // The lambda fills the store before the scene is built, so the start steps in the
    // constructor's first frame already find these values.
    RoomScene s([](SettingsStore& st) {
        st.setInt("lastUsedOutfit", 2);
        st.setInt("lastUsedHair", 3);
        st.setInt("lastUsedLips", 1);
        st.setInt("lastUsedEyes", 1);
        // A stored 1 silences the game: audioOn() is false below, while the empty store of the
        // first-run test gives true.
        st.setInt("musicOn", 1);
    });
    expectDressed(s.preview, 2, 3, 1, 1, "preview");
    expectDressed(s.duza, 2, 3, 1, 1, "Duza");
    EXPECT_FALSE(AudioManager::Instance->audioOn());
}

// The eyes tab marks the pair she wears: the saved one when the room opens, then each pick.
TEST(ChangeRoom, TheChosenEyeSwatchIsMarked) {
    RoomScene s([](SettingsStore& st) { st.setInt("lastUsedEyes", 1); });
    s.room->ShowChangeRoom();
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_eyes"));
    s.app->runFrames(1);
    auto marked = [&](int i) {
        return s.app->scene()
            .findPath("MenuCanvas/ChangeRoom/Page_eyes/Eyes" + std::to_string(i) + "/Chosen")
            ->activeInScene();
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));
    // No frame runs between this click and the checks, so the mark has to move within the click
    // itself.
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_eyes/Eyes0"));
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
}

TEST(ChangeRoom, SavedIdsOutsideTheArraysAreClampedToTheNearestItem) {
    // Set up ahead of the scene because the clamping messages are logged while the RoomScene
    // constructor runs its first frame; a capture made after it would miss them.
    LogCapture log;
    RoomScene s([](SettingsStore& st) {
        st.setInt("lastUsedOutfit", -3);
        st.setInt("lastUsedHair", 9);
        st.setInt("lastUsedLips", 4);
        st.setInt("lastUsedEyes", 5);
    });
    // Each id goes to the nearest end of its own set: outfit -3 to 0, hair 9 to 4 (five styles),
    // lips 4 to 3 and eyes 5 to 1.
    expectDressed(s.duza, 0, 4, 3, 1, "Duza");
    // The id itself is corrected, not only what she wears, so later steps that read it start from
    // a valid index.
    EXPECT_EQ(s.room->hairID, 4);
    EXPECT_TRUE(log.contains("GameControl: lastUsedHair 9 is outside the 5 hair styles; using 4"));
    EXPECT_TRUE(log.contains("GameControl: lastUsedOutfit -3 is outside the 5 outfits; using 0"));
}

TEST(ChangeRoom, PickingAndContinuingSavesDressesDuzaAndPutsTheStageBack) {
    RoomScene s;
    RefScript& reg = *s.parts.registry;
    reg.ActivateItem("Duza");
    // Places chosen for this test, for her and for the camera, so that the checks after continuing
    // can tell a real return from a reset to some default.
    reg.duzaChar->setLocalPosition({-2.5f, -2.6f, 0});
    reg.mainCam->setWorldPosition({1, 0, -10});
    // The flag is static and outlives each test's scene, so it is set here instead of relying on
    // what an earlier test left in it.
    GameControl::isDuzaActive = false;

    s.room->ShowChangeRoom();
    GameControl::isDuzaActive = true;  // as the change-room passage does
    EXPECT_TRUE(s.panel().activeSelf());
    EXPECT_EQ(AudioManager::Instance->musicAsrc->clip(), AudioManager::Instance->changeroomBgMusic);
    s.app->runFrames(1);

    // Outfit: three taps on the carousel. Lips: the tab, then two taps. Eyes: the tab, then
    // the second colour.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_outfit/Carousel"));
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_lips"));
    s.app->runFrames(1);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_lips/Carousel"));
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Tab_eyes"));
    s.app->runFrames(1);
    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Page_eyes/Eyes1"));
    // From 0, three carousel taps lead to outfit 3 and two to lips 2; eyes come from the swatch
    // tapped and hair was never touched. Until the room is left, the picks show on the preview
    // alone.
    expectDressed(s.preview, 3, 0, 2, 1, "preview");
    expectDressed(s.duza, 0, 0, 0, 0, "Duza before continuing");
    // hasKey() tells a store that was never written from one that holds outfit 0.
    EXPECT_FALSE(settings().hasKey("lastUsedOutfit"));

    ASSERT_TRUE(s.app->click("MenuCanvas/ChangeRoom/Continue"));
    EXPECT_EQ(settings().getInt("lastUsedOutfit"), 3);
    EXPECT_EQ(settings().getInt("lastUsedLips"), 2);
    EXPECT_EQ(settings().getInt("lastUsedHair"), 0);
    EXPECT_EQ(settings().getInt("lastUsedEyes"), 1);
    expectDressed(s.duza, 3, 0, 2, 1, "Duza");
    EXPECT_FALSE(s.panel().activeSelf());
    EXPECT_TRUE(reg.duzaChar->activeSelf());
    EXPECT_EQ(reg.duzaChar->localPosition(), Vec3(-2.5f, -2.6f, 0));
    EXPECT_EQ(reg.mainCam->worldPosition(), Vec3(1, 0, -10));
    EXPECT_EQ(AudioManager::Instance->effectsAsrc->lastOneShot(), AudioManager::Instance->clickSound);
    // The room was opened by a direct call and not by a passage, so there is no node to go on
    // from.
    EXPECT_FALSE(s.room->nodeToContinueFromAfterChange);

    // The lips on carry the name the talking animation looks for; the others do not.
    for (std::size_t i = 0; i < s.duza.lips.size(); ++i) {
        EXPECT_EQ(s.duza.lips[i]->name(), i == 2 ? "Usta" : "Unused");
        EXPECT_EQ(s.duza.lips[i]->activeSelf(), i == 2);
    }
}

TEST(ChangeRoom, WhileOpenDuzaStandsBesideTheLeftPlaceAndTheCameraIsRemembered) {
    RoomScene s;
    RefScript& reg = *s.parts.registry;
    // With an offset of 2 she must stand 2 to the right of the left place, at the same height, as
    // the check on her world position spells out.
    reg.camOffset = 2;
    reg.mainCam->setWorldPosition({0.5f, 0, -10});
    s.room->ShowChangeRoom();
    EXPECT_TRUE(reg.duzaChar->activeSelf());
    Vec3 left = reg.leftCharPos->worldPosition();
    EXPECT_EQ(reg.duzaChar->worldPosition(), Vec3(left.x + 2, left.y, -10));
    EXPECT_EQ(s.room->tmpposCam, Vec3(0.5f, 0, -10));
    // The flag does not follow activeSelf(): the open room has her switched on while the flag
    // stays false, so the two must not be used for one another.
    EXPECT_FALSE(GameControl::isDuzaActive) << "she was off stage when the room opened";
}

TEST(ChangeRoom, GoingHomeSavesNothingAndTheNextChapterStartPutsTheSavedPicksBack) {
    RoomScene s([](SettingsStore& st) { st.setInt("lastUsedHair", 1); });
    s.room->ShowChangeRoom();
    s.room->ChangeHair(3);
    s.room->ChangeOutfit(4);
    s.room->HideChangeRoom();
    EXPECT_FALSE(s.panel().activeSelf());
    EXPECT_EQ(settings().getInt("lastUsedHair"), 1);
    EXPECT_FALSE(settings().hasKey("lastUsedOutfit"));
    // Closing leaves the preview in the abandoned hair 3; the picks go only when
    // EquipDefaultClothes() runs.
    EXPECT_EQ(RoomScene::shown(s.preview.hairs), 3);

    // Goes back to the store: hair has a saved 1, while outfit has no key and so falls back to 0.
    // Both rigs are dressed again, not just the preview.
    s.room->EquipDefaultClothes();
    EXPECT_EQ(s.room->hairID, 1);
    EXPECT_EQ(s.room->outfitID, 0);
    expectDressed(s.preview, 0, 1, 0, 0, "preview");
    expectDressed(s.duza, 0, 1, 0, 0, "Duza");
}

TEST(ChangeRoom, ANarratedPassageAfterTheRoomHidesDuza) {
    struct Case {
        const char* speaker;
        bool duzaShown;
        bool logged;
    } cases[] = {{"Narrator", false, true}, {"Chloe", true, false}};
    for (const Case& c : cases) {
        // A new scene and a new log for each speaker, so the second case can't see the first one's
        // message or the state it left Duza in.
        RoomScene s;
        LogCapture log;
        s.room->ShowChangeRoom();
        // Set in both cases, which leaves the speaker as the only difference between Duza hidden
        // and Duza shown.
        GameControl::isDuzaActive = true;
        currentSpeaker(s, c.speaker);
        s.room->ContinueStory();
        EXPECT_EQ(s.parts.registry->duzaChar->activeSelf(), c.duzaShown) << c.speaker;
        EXPECT_EQ(log.contains("Ugasi karaktera!!!!True"), c.logged) << c.speaker;
    }
}

TEST(ChangeRoom, EveryOpeningStartsOnTheFirstTab) {
    RoomScene s;
    s.room->ShowChangeRoom();
    s.room->SwapItemTabs(2);
    EXPECT_EQ(s.room->buttons[2]->sprite, s.room->activeButton);
    EXPECT_TRUE(s.room->tabs[2]->activeSelf());
    s.room->HideChangeRoom();
    s.room->ShowChangeRoom();
    // After the second opening every button and page is checked, so tab 2 must have been closed as
    // well as tab 0 opened.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.room->buttons[i]->sprite, i == 0 ? s.room->activeButton : s.room->inactiveButton) << i;
        EXPECT_EQ(s.room->tabs[i]->activeSelf(), i == 0) << i;
    }
    LogCapture log;
    s.room->SwapItemTabs(7);  // no such tab: every page closed, no crash
    EXPECT_TRUE(log.contains("GameControl: no tab 7"));
}

TEST(ChangeRoom, ContinuingWithoutAPassageStillAppliesSavesAndCloses) {
    RoomScene s;
    s.room->ShowChangeRoom();
    s.room->ChangeHair(2);
    s.room->ContinueStory();
    EXPECT_EQ(settings().getInt("lastUsedHair"), 2);
    EXPECT_EQ(RoomScene::shown(s.duza.hairs), 2);
    EXPECT_FALSE(s.panel().activeSelf());
}

TEST(ChangeRoom, VibrateCallsTheHostWithAnEmptyString) {
    RoomScene s;
    s.room->Vibrate();  // no host: skipped
    auto host = std::make_unique<RecordingHostTransport>();
    // The application takes over the transport below, so this plain pointer is kept to read the
    // recorded calls; it is good only while the application holds the host.
    RecordingHostTransport* h = host.get();
    s.app->setHost(std::move(host));
    s.room->Vibrate();
    EXPECT_EQ(h->count("Vibrate"), 1);
    EXPECT_EQ(h->lastArgument("Vibrate"), std::optional<std::string>(""));
    h->failing.push_back("Vibrate");
    // A failing host call is not swallowed: the error comes out of Vibrate() to its caller.
    EXPECT_THROW(s.room->Vibrate(), HostCallError);
}

TEST(ChangeRoom, OpeningRequestsTheBannerAndContinuingAnInterstitialFourEventsInOrderAndNoBanner) {
    RoomScene s;
    auto host = std::make_unique<RecordingHostTransport>();
    RecordingHostTransport* h = host.get();
    // The host is set once the scene has started, so the record begins with the opening of the
    // room.
    s.app->setHost(std::move(host));
    s.room->ShowChangeRoom();
    EXPECT_EQ(h->methods(), (std::vector<std::string>{"ShowBanner"}));
    s.room->ChangeOutfit(3);
    s.room->ChangeLips(2);
    s.room->ChangeHair(4);
    s.room->ChangeEyes(1);
    s.room->ContinueStory();
    // One ShowBanner, one Ruzader_Reklame, four callFlurry and one HideBanner make 7. It is an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(h->calls.size(), 7u);
    EXPECT_EQ(h->calls[1].method, "Ruzader_Reklame") << "the interstitial comes before the events";
    EXPECT_EQ(h->calls[6].method, "HideBanner") << "the story view shows no banner";
    std::vector<std::string> events;
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(h->calls[i].method, "callFlurry");
        events.push_back(h->calls[i].argument.value_or("<none>"));
    }
    // Each event is a label followed by the index picked, so ChangeOutfit(3) gives "Dress:***3".
    EXPECT_EQ(events, (std::vector<std::string>{"Dress:***3", "Lips:***2", "Hair:***4", "Eyes:***1"}));
}
