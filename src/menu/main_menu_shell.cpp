// The menu shell: start-up, the back key, the switches between the menus and the story
// view, the splash overlay and the scene-change transition, the rate and exit prompts,
// the music on entry and the debug tools.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "changeroom/game_control.h"
#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "host/native_ad_control.h"
#include "localisation/settings_menu_script.h"
#include "localisation/text_manager.h"
#include "menu/daily_challange_script.h"
#include "menu/main_menu_script.h"
#include "model/progress.h"
#include "model/wallet.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/host_transport.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/system.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

namespace menu {

using audio::AudioManager;
using changeroom::GameControl;
using host::AdManager;
using host::HostBridge;
using host::NativeADControl;
using localisation::SettingsMenuScript;
using localisation::TextManager;
using stage::RefScript;
using stage::SceneChangeCover;
using story::ChapterControl;
using story::ChapterScript;
using story::PassagScript;
using story::StoryMenus;

using platform::Ref;
using platform::SceneObject;

namespace {

// Puts the class-wide state back to its initial values. Clearing firstEntry back to true matters
// most for behaviour: checkMusic applies the stored sound setting only while that flag is true, so
// without this the next entry would skip it.
platform::StaticState::Registration reset([] {
    MainMenuScript::Instance = nullptr;
    SceneChangeCover::Instance.reset();
    StoryMenus::Instance.reset();
    MainMenuScript::isDebug = false;
    MainMenuScript::firstEntry = true;
    MainMenuScript::showingAd = false;
    MainMenuScript::fiveHours = {};
});

// The splash states and how long each splash stays up.
constexpr const char* kSplashIn = "LogoDemoStart";
// The out animation serves two paths: the second half of the scene-change transition, and the
// splash shown on going home.
constexpr const char* kSplashOut = "LogoDemoEnd";
constexpr double kSplashSeconds = 1.5;
constexpr double kAdAfter = 1.4;

// An empty reference or an object without an Animator is passed over silently, so the settings
// menu still opens and closes when the layout has no animation for it.
void playAnimator(const Ref<SceneObject>& o, const char* state) {
    if (!o) return;
    if (auto* a = o->get<platform::Animator>()) a->play(state);
}

}  // namespace

// ---- lifecycle ----

void MainMenuScript::onCreate() {
    // The same object is published three times: as the menu itself, as the cover for scene changes
    // and as the menus the story sees. Code that holds only one of the two interfaces reaches
    // these methods without knowing this class.
    Instance = this;
    SceneChangeCover::Instance.set(*this);
    StoryMenus::Instance.set(*this);
    // A purchase made anywhere (a priced choice in the story) shows on the wallet, and the
    // video offer looks again.
    model::Wallet::followPurchases(*this, [this] {
        // The callback captures this, and the menu is also passed as the owner of the
        // subscription. The balance is redrawn here because a purchase can happen outside any
        // method of the menu.
        showWallet();
        CheckForVideo();
    });
    // Copies the per-object setting into the static flag, which is the one ShowPassageInDebug
    // tests. Changing _isDebug after this point has no effect on it.
    isDebug = _isDebug;
    setShown(debugMenu, isDebug);
}

void MainMenuScript::onStart() {
    // The layout must provide these; a missing one is named once and its steps skipped.
    std::string missing;
    // Collects all the gaps before logging, so one start gives one line. With gemDisplay and
    // shopPanel unset the list reads "gemDisplay, shopPanel"; the separator is left out while the
    // string is still empty. Start-up carries on either way, which is why later code keeps testing
    // these references.
    for (auto& [name, set] :
         std::initializer_list<std::pair<const char*, bool>>{{"mainMenu", bool(mainMenu)},
                                                             {"settingsMenu", bool(settingsMenu)},
                                                             {"chapterMenu", bool(chapterMenu)},
                                                             {"gameMenu", bool(gameMenu)},
                                                             {"gemDisplay", bool(gemDisplay)},
                                                             {"shopPanel", bool(shopPanel)},
                                                             {"timerPanel", bool(timerPanel)},
                                                             {"splashAnimator", bool(splashAnimator)},
                                                             {"watchVideoButton", bool(watchVideoButton)},
                                                             {"Chapterholdeer", bool(Chapterholdeer)}})
        if (!set) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) platform::Log::write("main menu: missing scene references: " + missing);

    // 1, 2.
    oneSecond = platform::WaitForSeconds{1.0};
    // Awaited by the fill and shrink routines of the video button, so it has to be set before the
    // first offer can start.
    oneFrame = platform::WaitForEndOfFrame{};
    fiveHours = platform::TimeSpan::fromHms(5, 0, 0);
    // 3 to 6.
    HostBridge::Ask("ShowInterstitial", AdManager::ShowInterstitial);
    // The wallet is loaded before showWallet draws it further down; the other way round the
    // display would show the balance from before loading.
    loadWallet();
    TextManager::Init();
    showWallet();
    // 7.
    setShown(rateMenu, false);
    // From here the menus are forced into a known state, whatever was left active in the scene
    // layout: the main menu with its flare, and the panels closed. The rate prompt and the daily
    // reward are opened later, so they must stay below this block or they would be hidden again.
    setShown(settingsMenu, false);
    setShown(mainMenu, true);
    setShown(chapterMenu, false);
    setShown(gameMenu, false);
    setShown(flareEffect, true);
    for (auto* o : {&optionsPanel, &shopPanel, &chapterDoneMenu, &videoFinished, &videoNotFinished,
                    &timerPanel, &askToWatchVideo})
        setShown(*o, false);
    if (SceneObject* s = splashOverlay()) s->setActive(false);
    setShown(dropdownMenu, false);
    setShown(infoMenu, false);
    // 8.
    if (settingsMenu)
        if (auto* s = settingsMenu->get<SettingsMenuScript>()) s->InitDropdownSoundIcons();
    // 9. The rate prompt on every third start until the player rated or declined for good.
    model::Progress progress = model::progress();
    // The stored count runs 0, 1, 2. With 0 it becomes 1, with 1 it becomes 2, and with 2 the sum
    // is 3, so the count returns to 0 and the prompt opens. Once the player is marked as rated the
    // count is no longer touched.
    if (!progress.rated()) {
        int n = progress.numberOfStarts();
        if (n + 1 < 3) {
            progress.setNumberOfStarts(n + 1);
        } else {
            progress.setNumberOfStarts(0);
            setShown(rateMenu, true);
            // The flare is hidden while the prompt is open. Both ways of closing it here, the back
            // key and DontRateEverEverEverAgain, turn it on again.
            setShown(flareEffect, false);
        }
    }
    progress.save();
    // 10.
    videoButtonGO = watchVideoButton ? Ref<SceneObject>(&watchVideoButton->object()) : Ref<SceneObject>();
    // Needs videoButtonGO from the line above. Besides hiding the button it marks an offer as
    // active and queues the release, so no offer can appear in the first 5 s after start-up.
    DeactivateWatchVideoButtonAndStopAnims();
    CheckForVideo();
    // 11. The passage nodes do not take taps while one of these overlays shows.
    PassagScript::oneFrame = platform::WaitForEndOfFrame{};
    // These are copies taken once. If a panel reference of the menu is replaced later, the
    // passages keep the old one until it is assigned here again.
    PassagScript::shopPanel = shopPanel;
    PassagScript::videoFinished = videoFinished;
    PassagScript::videoNotFinished = videoNotFinished;
    PassagScript::askTowatchVideo = askToWatchVideo;
    PassagScript::dropDownMenu = dropdownMenu;
    // Without a GameControl at this moment the passages get an empty reference, and it is not
    // looked up again here.
    PassagScript::changeroom = GameControl::Instance ? GameControl::Instance->changeRoom : Ref<SceneObject>();
    // 12.
    setShown(facebookGemIndicator, !progress.socialPaid(model::Social::Facebook));
    // The gem mark is a promise of a reward, so it shows only while the reward for that network
    // has not been paid.
    setShown(instaGemIndicator, !progress.socialPaid(model::Social::Instagram));
    // 13, 14.
    HostBridge::Ask("ShowMainMenuNativeAD", NativeADControl::ShowMainMenuNativeAD);
    setShown(dailyRewardPanel, true);

    // The main menu is on screen now: this is its first showing, when the stored music
    // setting is applied (once per entry into the scene).
    checkMusic();
}

void MainMenuScript::onUpdate() {
    if (platform::Input::backPressed()) backKey();
}

// The first rule that matches closes one thing; then the click sounds.
void MainMenuScript::backKey() {
    // The order of the tests follows what lies on top: small pop-ups first, then the shop, the
    // story view and the full menus, with the exit prompt last. A new overlay has to be placed
    // before whatever it covers, or the back key would close the thing beneath it.
    if (showing(dropdownMenu)) {
        setShown(dropdownMenu, false);
    } else if (showing(askToWatchVideo)) {
        setShown(askToWatchVideo, false);
    } else if (SceneObject* daily = dailyRewardPanel.get(); daily && !daily->isDestroyed()) {
        // This rule tests that the panel exists, not that it is showing. As long as the object has
        // not been destroyed, the back key collects the reward and the rules below are not
        // reached.
        if (auto* d = daily->get<DailyChallangeScript>()) d->CollectReward();
    } else if (showing(afterRateOrLikeReward)) {
        setShown(afterRateOrLikeReward, false);
    } else if (showing(gemsBoughtPopup)) {
        setShown(gemsBoughtPopup, false);
    } else if (showing(timerPanel)) {
        setShown(timerPanel, false);
    } else if (showing(videoFinished)) {
        setShown(videoFinished, false);
    } else if (showing(videoNotFinished)) {
        setShown(videoNotFinished, false);
    } else if (showing(chapterDoneMenu)) {
        setShown(chapterDoneMenu, false);
    } else if (showing(shopPanel)) {
        // Goes through the closing method because hiding the panel alone would leave the effects,
        // banner and ad slot of the menu underneath switched off.
        CloseShopPanel();
    } else if (showing(gameMenu)) {
        // The change room opens inside the story view, so leaving takes two presses: the first
        // returns to the story and brings its button back, the second goes home.
        GameControl* room = GameControl::Instance.get();
        if (room && showing(room->changeRoom)) {
            room->ContinueStory();
            setShown(changeroomButton, true);
        } else {
            GoHome();
        }
    } else if (showing(optionsPanel)) {
        setShown(optionsPanel, false);
    } else if (showing(settingsMenu)) {
        // The language and info panels belong to the settings menu. They close first, one per
        // press, and only then the settings menu itself.
        if (showing(languagesMenu))
            setShown(languagesMenu, false);
        else if (showing(infoMenu))
            setShown(infoMenu, false);
        else
            CloseSettingsMenu();
    } else if (showing(chapterMenu)) {
        setShown(chapterMenu, false);
        setShown(mainMenuEffect, true);
        setShown(flareEffect, true);
        // Called for the native ad as well: it asks for the main menu's slot again, which hiding
        // the panel would not do.
        CloseChaptersMenu();
    } else if (showing(rateMenu)) {
        setShown(rateMenu, false);
        setShown(flareEffect, true);
    } else {
        // The last rule is a toggle, so with nothing else open one press shows the exit prompt and
        // the next one hides it.
        setShown(exitMenu, !showing(exitMenu));
    }
    PlayClickAudio();
}

// ---- the story view and home ----

void MainMenuScript::StartStory() {
    // The story runs without a banner; GoHome asks for it again at its end.
    HostBridge::Ask("HideBanner", AdManager::HideBanner);
    setShown(gameMenu, true);
    for (auto* o : {&chapterMenu, &mainMenu, &settingsMenu, &shopPanel, &optionsPanel, &chapterDoneMenu})
        setShown(*o, false);
    // Starts the 5 s pause before a video offer, so the button does not carry over a fill level
    // from an earlier chapter.
    DeactivateWatchVideoButtonAndStopAnims();
    CheckForVideo();
}

void MainMenuScript::GoHome() {
    // Going home ends on the chapter list, with the main menu active behind it. That is why the
    // main menu's effects are switched off below even though the menu itself is shown;
    // CloseChaptersMenu turns them on when the list closes.
    DeactivateWatchVideoButtonAndStopAnims();
    setShown(chapterMenu, true);
    CheckUnlockedChapters();
    setShown(gameMenu, false);
    setShown(mainMenu, true);
    for (auto* o : {&settingsMenu, &mainMenuEffect, &flareEffect, &shopPanel, &chapterDoneMenu})
        setShown(*o, false);
    // The drop-down's Home leaves it open; shown again over the next chapter, it would hold
    // back every tap on the story.
    setShown(dropdownMenu, false);
    if (GameControl::Instance) GameControl::Instance->HideChangeRoom();
    if (ChapterControl::Instance) ChapterControl::Instance->CloseChapter();
    if (AudioManager::Instance) AudioManager::Instance->PlayMainMenuMusic();
    // A later background request is never taken for the one already shown.
    RefScript::currentActiveBg = std::string();
    model::progress().save();
    setShown(optionsPanel, false);
    // The argument false plays only the out animation, so the splash covers the menus at once and
    // then uncovers them. The call also cancels a scene change that is still running.
    ShowSplash(false);
    CheckForVideo();
    if (platform::Scene* s = object().scene())
        if (platform::Camera* cam = s->mainCamera()) cam->object().setWorldPosition({0, 0, -10});
    if (RefScript::Instance) RefScript::Instance->DeactivateAll();
    HostBridge::Ask("ShowBanner", AdManager::ShowBanner);
}

// ---- splash overlay and the scene-change transition ----

SceneObject* MainMenuScript::splashOverlay() const {
    // The animator sits on the overlay object itself, so one reference gives both. The result is
    // null when the layout has no splash, and callers have to test it.
    return splashAnimator ? &splashAnimator->object() : nullptr;
}

void MainMenuScript::ShowSplash(bool fromStart) {
    // The home splash ends a transition that is still running: otherwise its steps would
    // change the background and music on the menus and, at its end, show a passage of
    // whatever chapter is open by then.
    cancelInvoke(&MainMenuScript::ShowAd);
    cancelInvoke(&MainMenuScript::HideSplashForAd);
    cancelInvoke(&MainMenuScript::DeactivateSplash);
    if (SceneObject* s = splashOverlay()) s->setActive(true);
    if (splashAnimator) splashAnimator->play(fromStart ? kSplashIn : kSplashOut, 0);
    // Queued again after the cancel above, so exactly one closing step is pending. It is also what
    // clears showingAd when a transition was cut short.
    invoke(&MainMenuScript::DeactivateSplash, kSplashSeconds);
}

// The common end of the home splash and of the scene-change transition.
void MainMenuScript::DeactivateSplash() {
    showingAd = false;
    // Show the passage that follows the current one; any missing piece skips this step.
    try {
        // The first link counts as the next passage. The empty test comes before the index, since
        // a passage without links would otherwise be read out of range.
        if (PassagScript* p = ChapterScript::currentPassage.get(); p && !p->linkRefs.empty())
            if (SceneObject* next = p->linkRefs[0].get()) next->setActive(true);
    } catch (const std::exception& e) {
        // The exception is logged and goes no further, so the line below still takes the overlay
        // down; otherwise the splash would stay over the screen.
        platform::Log::write(std::string("DeactivateSplash: ") + e.what());
    }
    if (SceneObject* s = splashOverlay()) s->setActive(false);
}

// Runs a scene change on timers. At 0 s the current passage is hidden and the splash comes in, at
// 1.4 s the interstitial is asked for, at 1.5 s the background changes and the splash starts to
// leave, and at 3.0 s the next passage appears and the overlay goes. showingAd stays true for the
// whole 3 s.
void MainMenuScript::ShowSplashForAd() {
    showingAd = true;
    if (PassagScript* p = ChapterScript::currentPassage.get()) p->object().setActive(false);
    if (SceneObject* s = splashOverlay()) s->setActive(true);
    if (splashAnimator) splashAnimator->play(kSplashIn, 0);
    invoke(&MainMenuScript::ShowAd, kAdAfter);
    invoke(&MainMenuScript::HideSplashForAd, kSplashSeconds);
}

void MainMenuScript::ShowAd() {
    HostBridge::Ask("ShowInterstitial", AdManager::ShowInterstitial);
}

void MainMenuScript::HideSplashForAd() {
    // The pending change is made before the out animation starts, so the player does not see the
    // old scene being replaced.
    RefScript::DoChange();
    if (splashAnimator) splashAnimator->play(kSplashOut, 0);
    invoke(&MainMenuScript::DeactivateSplash, kSplashSeconds);
}

// ---- menu switches ----

void MainMenuScript::ShowChaptersMenu() {
    setShown(chapterMenu, true);
    HostBridge::Ask("ShowChapNativeAD", NativeADControl::ShowChapNativeAD);
    // The effects are hidden while the list is open; CloseChaptersMenu has to undo exactly these
    // two.
    setShown(flareEffect, false);
    setShown(mainMenuEffect, false);
    // The entries are refreshed when the player goes home; until the first time after a
    // start they still show their build-time look, so the first showing refreshes them.
    if (!catalogueRefreshed) CheckUnlockedChapters();
}

void MainMenuScript::CloseChaptersMenu() {
    setShown(chapterMenu, false);
    setShown(flareEffect, true);
    setShown(mainMenuEffect, true);
    HostBridge::Ask("ShowMainMenuNativeAD", NativeADControl::ShowMainMenuNativeAD);
}

void MainMenuScript::ShowSettingsMenu() {
    setShown(settingsMenu, true);
    // The main menu stays active under the settings, and only its animator state changes. Closing
    // plays "Normal" on both to undo this.
    playAnimator(mainMenu, "Main");
    playAnimator(settingsMenu, "Main");
    setShown(GemDisplayHolder, false);
    setShown(flareEffect, false);
    setShown(mainMenuEffect, false);
    HostBridge::Ask("HideBanner", AdManager::HideBanner);
    HostBridge::Ask("ShowSettingsMenuNativeAD", NativeADControl::ShowSettingsMenuNativeAD);
}

void MainMenuScript::CloseSettingsMenu() {
    // The animators are told to play before settingsMenu is hidden below, while its object is
    // still active.
    playAnimator(settingsMenu, "Normal");
    playAnimator(mainMenu, "Normal");
    setShown(GemDisplayHolder, true);
    setShown(settingsMenu, false);
    setShown(flareEffect, true);
    setShown(mainMenuEffect, true);
    HostBridge::Ask("ShowMainMenuNativeAD", NativeADControl::ShowMainMenuNativeAD);
    // Matches the HideBanner in ShowSettingsMenu; a new way out of the settings needs it too.
    HostBridge::Ask("ShowBanner", AdManager::ShowBanner);
}

void MainMenuScript::ToggleDropdownMenu() {
    setShown(dropdownMenu, !showing(dropdownMenu));
}

void MainMenuScript::PlayClickAudio() {
    if (AudioManager::Instance) AudioManager::Instance->PlayClickSound();
}

void MainMenuScript::ShowPassageInDebug(const std::string& passage) {
    if (isDebug && debugText) debugText->text = passage;
}

void MainMenuScript::OfferContinue(const platform::SpriteRef* icon) {
    // A null icon keeps the picture from the previous call, and the panel opens all the same.
    if (icon && chapIconDisplay) chapIconDisplay->sprite = *icon;
    setShown(optionsPanel, true);
}

void MainMenuScript::ShowChangeRoomFromStory() {
    // Closed before the test for a room, so the drop-down goes away even when there is no room to
    // show.
    setShown(dropdownMenu, false);
    GameControl* room = GameControl::Instance.get();
    if (!room) return;
    // Not a change-room passage: when the room closes the story stays on the passage that
    // is showing, instead of continuing from the last change-room passage.
    room->nodeToContinueFromAfterChange = nullptr;
    room->ShowChangeRoom();
}

void MainMenuScript::Quit() {
    platform::System::quit();
}

// ---- rate prompt, music, network ----

void MainMenuScript::DontRateEverEverEverAgain() {
    model::Progress progress = model::progress();
    // Stored for good: onStart reads this mark and then neither counts starts nor opens the
    // prompt.
    progress.setRated();
    progress.save();
    setShown(rateMenu, false);
    setShown(flareEffect, true);
}

void MainMenuScript::checkMusic() {
    if (!firstEntry) return;
    // Cleared before the audio manager is looked up. If there is none, this entry is still used up
    // and later calls return at the first line.
    firstEntry = false;
    AudioManager* audio = AudioManager::Instance.get();
    if (!audio) return;
    if (model::progress().soundOff()) {
        audio->MuteAudio();
    } else {
        // Sound is enabled before the music is started. In the muted case no music is started here
        // at all.
        audio->EnableAudio();
        audio->PlayMainMenuMusic();
    }
}

void MainMenuScript::CheckInternet() {
    // The result goes to the log only; nothing on screen or in the menu's state changes.
    platform::Log::write(platform::System::networkReachable() ? "U have internet connection!"
                                                              : "Error. Check internet connection!");
}

// ---- debug ----

void MainMenuScript::AddGemsSpecialyForMorvel() {
    addGems(100);
    showWallet();
}

void MainMenuScript::FinishChapter() {
    try {
        platform::Scene* scene = object().scene();
        // Having no scene and having no chapter in it end the same way: root is null, the throw
        // below is caught in this method, and the caller sees only a log line.
        ChapterScript* root = scene ? scene->findComponent<ChapterScript>() : nullptr;
        if (!root) throw std::runtime_error("no chapter is playing");
        SceneObject& o = root->object();
        // Looks at direct children only and activates the first one with the exact name. If none
        // matches, the method ends without a log line.
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            if (o.child(i)->name() == "chapterend") {
                o.child(i)->setActive(true);
                return;
            }
        }
    } catch (const std::exception& e) {
        platform::Log::write(std::string("FinishChapter: ") + e.what());
    }
}

// ---- operations by name, references ----

const platform::OperationTable* MainMenuScript::operations() const {
    using M = MainMenuScript;
    // Built on the first call and then shared by all instances, since it holds member pointers and
    // no object. The text is the key and is separate from the method's name: renaming a method
    // does not rename its entry, and callers using the text depend on it staying the same.
    static const platform::OperationTable table =
        platform::OperationTable::Builder<M>()
            // shell
            .add("StartStory", &M::StartStory)
            .add("GoHome", &M::GoHome)
            .add("ShowSplashForAd", &M::ShowSplashForAd)
            .add("ShowAd", &M::ShowAd)
            .add("HideSplashForAd", &M::HideSplashForAd)
            .add("ShowSplash", &M::ShowSplash)
            .add("DeactivateSplash", &M::DeactivateSplash)
            .add("ShowChaptersMenu", &M::ShowChaptersMenu)
            .add("CloseChaptersMenu", &M::CloseChaptersMenu)
            .add("ShowSettingsMenu", &M::ShowSettingsMenu)
            .add("CloseSettingsMenu", &M::CloseSettingsMenu)
            .add("ToggleDropdownMenu", &M::ToggleDropdownMenu)
            .add("PlayClickAudio", &M::PlayClickAudio)
            .add("checkMusic", &M::checkMusic)
            .add("CheckInternet", &M::CheckInternet)
            .add("DontRateEverEverEverAgain", &M::DontRateEverEverEverAgain)
            .add("Quit", &M::Quit)
            .add("AddGemsSpecialyForMorvel", &M::AddGemsSpecialyForMorvel)
            .add("FinishChapter", &M::FinishChapter)
            .add("ShowChangeRoomFromStory", &M::ShowChangeRoomFromStory)
            // wallet
            .add("RefreshGemDisplay", &M::RefreshGemDisplay)
            .add("ShowChapterDoneMenu", &M::ShowChapterDoneMenu)
            .add("ShowChapterDoneDelay", &M::ShowChapterDoneDelay)
            .add("ShowGemsBoughtPopup", &M::ShowGemsBoughtPopup)
            .add("AnimateGem", &M::AnimateGem)
            // catalogue
            .add("CheckUnlockedChapters", &M::CheckUnlockedChapters)
            .add("ProcessChapterIndex", &M::ProcessChapterIndex)
            .add("TapChapterEntry", &M::TapChapterEntry)
            .add("SetChapterUnlockTime", &M::SetChapterUnlockTime)
            .add("ShowTimerPanel", &M::ShowTimerPanel)
            .add("BuyChapter", &M::BuyChapter)
            .add("NextChapter", &M::NextChapter)
            .add("PreviousChapter", &M::PreviousChapter)
            .add("MoveLeft", &M::MoveLeft)
            .add("MoveRight", &M::MoveRight)
            .add("ChapterRowSwiped", &M::ChapterRowSwiped)
            // video offers
            .add("CheckForVideo", &M::CheckForVideo)
            .add("CheckForVideoAndActivateButton", &M::CheckForVideoAndActivateButton)
            .add("DeactivateWatchVideoButtonAndStopAnims", &M::DeactivateWatchVideoButtonAndStopAnims)
            .add("AskToWatchViedeo", &M::AskToWatchViedeo)
            .add("ShowVideo", &M::ShowVideo)
            .add("AwardPlayerAfterVideo", &M::AwardPlayerAfterVideo)
            .add("HideVideoButtonDelay", &M::HideVideoButtonDelay)
            .add("EnableVideoButtonAgain", &M::EnableVideoButtonAgain)
            .add("ShowShopPanel", &M::ShowShopPanel)
            .add("ActivateShopVideoButton", &M::ActivateShopVideoButton)
            .add("CloseShopPanel", &M::CloseShopPanel)
            // community
            .add("OpenFacebook", &M::OpenFacebook)
            .add("OpenInstagram", &M::OpenInstagram)
            .add("ShowAfterLikeOrRateReward", &M::ShowAfterLikeOrRateReward)
            .add("ShowAfterInstaReward", &M::ShowAfterInstaReward)
            .build();
    // The table is static, so the pointer stays valid after the call and the caller must not free
    // it.
    return &table;
}

// References are handed over one by one without names. A new reference field is not picked up by
// itself; it has to be added to this list.
void MainMenuScript::visitRefs(platform::RefVisitor& v) {
    v(debugMenu);
    v(debugText);
    v(mainMenu);
    v(settingsMenu);
    v(chapterMenu);
    v(gameMenu);
    v(rateMenu);
    v(optionsPanel);
    v(shopPanel);
    v(exitMenu);
    v(gemDisplay);
    v(GemDisplayHolder);
    v(watchVideoButtonShop);
    v(videoFinished);
    v(videoNotFinished);
    v(chapterDoneMenu);
    v(timerPanel);
    v(timerPanelChapterDisplay);
    v(chapterPriceDisplay);
    v(chapterUnlockTimeDisplay);
    v(chapIconDisplay);
    v(dailyRewardPanel);
    v(facebookGemIndicator);
    v(instaGemIndicator);
    v(afterRateOrLikeReward);
    v(dropdownMenu);
    v(languagesMenu);
    v(infoMenu);
    v(changeroomButton);
    v(mainMenuEffect);
    v(flareEffect);
    v(splashAnimator);
    v(chapterButtons);
    v(animatedGem);
    v(askToWatchVideo);
    v(Chapterholdeer);
    v(timerDisplayToUpdate);
    v(watchVideoButton);
    // Unlike its neighbours this one is derived: onStart fills it from watchVideoButton, so before
    // that it does not yet hold the button's object.
    v(videoButtonGO);
    v(gemsBoughtPopup);
    v(amountBoughtDisplay);
    v(rowSnap);
    v(previousArrow);
    v(nextArrow);
}

}  // namespace menu
