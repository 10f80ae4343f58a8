// Rewarded-video offers: the story view's video button that fills into view for a few
// seconds when a video is ready, the shop with its own video button, the request and the
// reward of 2 gems for a video watched to the end.
//
// One offer in the story view: the button grows for 1 s, stays full for 5 s, shrinks for
// 1 s and vanishes; a new offer can start 5 s after that, at the next passage.

#include <algorithm>

#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "host/native_ad_control.h"
#include "menu/main_menu_script.h"
#include "platform/application.h"
#include "platform/time.h"

namespace menu {

using host::AdManager;
using host::HostBridge;
using host::NativeADControl;

namespace {
constexpr double kFullFor = 5;
constexpr double kCoolDown = 5;
constexpr double kAwardAfter = 1.2;
constexpr double kGemAfterAward = 0.75;
constexpr double kShopButtonAfter = 0.2;
constexpr int kVideoReward = 2;
}  // namespace

void MainMenuScript::CheckForVideo() {
    if (!AdManager::isVideoAvailable)
        HostBridge::Ask("CheckIfVideoAvailable", AdManager::CheckIfVideoAvailable);
}

void MainMenuScript::CheckForVideoAndActivateButton() {
    if (!AdManager::isVideoAvailable) {
        HostBridge::Ask("CheckIfVideoAvailable", AdManager::CheckIfVideoAvailable);
        return;
    }
    if (wasButtonActive || showing(videoFinished)) return;
    wasButtonActive = true;
    setShown(videoButtonGO, true);
    startRoutine(ShowVideoButton());
}

platform::Routine MainMenuScript::ShowVideoButton() {
    while (watchVideoButton && watchVideoButton->fillAmount < 1 && showing(videoButtonGO)) {
        watchVideoButton->fillAmount =
            std::min(1.f, watchVideoButton->fillAmount + platform::Time::deltaTime());
        co_await oneFrame;
    }
    if (showing(videoButtonGO)) invoke(&MainMenuScript::HideVideoButtonDelay, kFullFor);
}

void MainMenuScript::HideVideoButtonDelay() {
    if (showing(videoButtonGO)) startRoutine(HideVideoButton());
}

platform::Routine MainMenuScript::HideVideoButton() {
    while (watchVideoButton && watchVideoButton->fillAmount > 0 && showing(videoButtonGO)) {
        watchVideoButton->fillAmount =
            std::max(0.f, watchVideoButton->fillAmount - platform::Time::deltaTime());
        co_await oneFrame;
    }
    if (showing(videoButtonGO)) invoke(&MainMenuScript::EnableVideoButtonAgain, kCoolDown);
    setShown(videoButtonGO, false);
}

void MainMenuScript::EnableVideoButtonAgain() {
    wasButtonActive = false;
}

void MainMenuScript::DeactivateWatchVideoButtonAndStopAnims() {
    setShown(videoButtonGO, false);
    if (watchVideoButton) watchVideoButton->fillAmount = 0;
    wasButtonActive = true;
    invoke(&MainMenuScript::EnableVideoButtonAgain, kCoolDown);
}

void MainMenuScript::AskToWatchViedeo() {
    setShown(askToWatchVideo, true);
}

void MainMenuScript::ShowVideo() {
    setShown(askToWatchVideo, false);
    HostBridge::Ask("ShowRewardVideo", AdManager::ShowRewardVideo);
    setShown(watchVideoButtonShop, false);
    setShown(videoButtonGO, false);
    invoke(&MainMenuScript::AwardPlayerAfterVideo, kAwardAfter);
}

void MainMenuScript::AwardPlayerAfterVideo() {
    if (AdManager::didFinishWatchingVideo) {
        setShown(videoFinished, true);
        setShown(videoNotFinished, false);
        addGems(kVideoReward);
        invoke(&MainMenuScript::AnimateGem, kGemAfterAward);
        storeAndShowWallet();
    } else {
        setShown(videoFinished, false);
        setShown(videoNotFinished, true);
    }
    DeactivateWatchVideoButtonAndStopAnims();
    if (showing(shopPanel)) ActivateShopVideoButton();
}

// ---- shop ----

void MainMenuScript::ShowShopPanel() {
    CheckForVideo();
    HostBridge::Ask("HideBanner", AdManager::HideBanner);
    // The shop is on top: the panels under it show no ad slot while it is open (it decides
    // its own in a moment).
    NativeADControl::HideAllNativeAds();
    invoke(&MainMenuScript::ActivateShopVideoButton, kShopButtonAfter);
    setShown(flareEffect, false);
    setShown(mainMenuEffect, false);
    setShown(shopPanel, true);
}

void MainMenuScript::ActivateShopVideoButton() {
    if (AdManager::isVideoAvailable) {
        setShown(watchVideoButtonShop, true);
        NativeADControl::HideShopMenuNativeAd();
    } else {
        setShown(watchVideoButtonShop, false);
        HostBridge::Ask("ShowShopMenuNativeAD", NativeADControl::ShowShopMenuNativeAD);
    }
}

void MainMenuScript::CloseShopPanel() {
    // Over the bare main menu the menu's effects, banner and ad come back.
    if (!showing(gameMenu) && !showing(settingsMenu) && !showing(chapterMenu) && !showing(chapterDoneMenu)) {
        setShown(flareEffect, true);
        setShown(mainMenuEffect, true);
        HostBridge::Ask("ShowBanner", AdManager::ShowBanner);
        HostBridge::Ask("ShowMainMenuNativeAD", NativeADControl::ShowMainMenuNativeAD);
    } else if (!showing(gameMenu) && showing(settingsMenu)) {
        // The panel under the shop shows its own slot again.
        HostBridge::Ask("ShowSettingsMenuNativeAD", NativeADControl::ShowSettingsMenuNativeAD);
    } else if (!showing(gameMenu) && showing(chapterMenu)) {
        HostBridge::Ask("ShowChapNativeAD", NativeADControl::ShowChapNativeAD);
    }
    setShown(watchVideoButtonShop, false);
    setShown(shopPanel, false);
}

}  // namespace menu
